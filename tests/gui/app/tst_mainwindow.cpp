#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "app/DatabaseChoice.h"
#include "app/FormMain.h"
#include "app/HelpLayer.h"
#include "app/Version.h"
#include "core/common/ClockText.h"
#include "core/db/Database.h"
#include "core/settings/FirmSettings.h"
#include "gui/database/DlgDatenbank.h"
#include "gui/masterdata/FormPers.h"
#include "gui/masterdata/FormSchicht.h"
#include "gui/recording/FormAuswert.h"
#include "gui/settings/DlgEinstellungen.h"
#include "gui/widgets/DigitalClock.h"
#include "gui/widgets/MdiChildren.h"
#include "gui/widgets/WaitCursor.h"
#include "gui/widgets/WindowPlacement.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempDataDir.h"

using namespace tk;

namespace {

// A child window that may refuse to close, as one with an edit it cannot store.
class RefusingForm : public QWidget
{
public:
    bool refuse = true;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        if (refuse)
            event->ignore();
    }
};

QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *a : actions)
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

QMenu *menuNamed(QMenuBar *bar, const QString &title)
{
    for (QAction *a : bar->actions()) {
        if (a->text() == title)
            return a->menu();
    }
    return nullptr;
}

QAction *actionNamed(QMenu *menu, const QString &text)
{
    for (QAction *a : menu ? menu->actions() : QList<QAction *>()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

int framesOf(QMdiArea *area, const char *className)
{
    int count = 0;
    for (QMdiSubWindow *frame : area->subWindowList())
        count += frame->widget() && frame->widget()->inherits(className) ? 1 : 0;
    return count;
}

// Saturation of the most colourful pixel of a picture.
int maxSaturation(const QImage &image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                most = qMax(most, QColor(image.pixel(x, y)).hsvSaturation());
    return most;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_configDir;
    std::unique_ptr<test::TempDataDir> m_data;
    std::unique_ptr<TFormMain> m_main;
    test::ModalGuard m_guard; // a child window's unexpected message box fails, never hangs

    QMdiArea *area() const { return m_main->mdiArea(); }

private Q_SLOTS:
    void initTestCase()
    {
        WindowPlacement::setFilePath(m_configDir.filePath(QStringLiteral("taktora.INI")));
        Version::initialize();
    }

    void init()
    {
        m_data = std::make_unique<test::TempDataDir>();
        // One employee, so that the time recording window can form an evaluation period.
        test::TempDataDir::exec(QStringLiteral("INSERT INTO Personal (PersonalNummer, Name, "
                                               "Vorname, Schicht, AuswertBegin) "
                                               "VALUES (1, 'Berger', 'Anna', 1, 1)"));
        m_main = std::make_unique<TFormMain>();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        m_data.reset();
        QFile::remove(WindowPlacement::filePath());
        const QStringList unexpected = m_guard.unexpected();
        m_guard.clear();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
    }

    // A clerk opens every enabled entry of a menu with one letter: no two share it.
    void menuAccessKeysAreDistinct()
    {
        for (QAction *bar : m_main->menuBar()->actions()) {
            QMap<QChar, QString> taken;
            for (QAction *a : bar->menu()->actions()) {
                const int at = a->text().indexOf(QLatin1Char('&'));
                if (!a->isEnabled() || a->isSeparator() || at < 0)
                    continue;
                const QChar key = a->text().at(at + 1).toLower();
                QVERIFY2(!taken.contains(key),
                         qPrintable(QStringLiteral("%1: %2 und %3")
                                        .arg(bar->text(), taken.value(key), a->text())));
                taken.insert(key, a->text());
            }
        }
    }

    // Each menu item runs its command; the print items stay disabled.
    void menuItemsRunTheirCommands()
    {
        QMenuBar *bar = m_main->menuBar();
        const struct
        {
            const char *menu;
            const char *item;
            const char *window;
        } items[] = {{"&Stammdaten", "&Personal", "tk::TFormPers"},
                     {"&Stammdaten", "&Schichtplan", "tk::TFormSchicht"},
                     {"&Bearbeiten", "&Zeiterfassung", "tk::TFormAuswert"},
                     {"&Bearbeiten", "&Monatsübersicht", "tk::MonthOverviewWindow"}};
        for (const auto &item : items) {
            QAction *action = actionNamed(menuNamed(bar, item.menu), item.item);
            QVERIFY2(action, item.item);
            action->trigger();
            QCOMPARE(framesOf(area(), item.window), 1);
        }
        QAction *contents = actionNamed(menuNamed(bar, "&Hilfe"), "&Inhalt");
        QVERIFY(contents);
        contents->trigger();
        QVERIFY(m_main->helpLayer()->helpWindow());

        QMenu *datei = menuNamed(bar, "&Datei");
        QVERIFY(!actionNamed(datei, "&Drucken...")->isEnabled());
        QVERIFY(!actionNamed(datei, "Drucker&einrichtung...")->isEnabled());
        QSignalSpy closed(m_main.get(), &TFormMain::closed);
        actionNamed(datei, "&Beenden")->trigger();
        QCOMPARE(closed.count(), 1);
    }

    void toolBarButtons()
    {
        QStringList sections;
        QStringList visibleButtons;
        for (QToolBar *bar : m_main->findChildren<QToolBar *>()) {
            sections << bar->windowTitle();
            for (QAction *a : bar->actions()) {
                QVERIFY(a->isVisible());
                visibleButtons << a->toolTip();
                auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
                QVERIFY(button && button->autoRaise()); // flat
                const QIcon icon = a->icon();
                QCOMPARE(maxSaturation(icon.pixmap(24, 24, QIcon::Normal).toImage()), 0);
                QVERIFY(maxSaturation(icon.pixmap(24, 24, QIcon::Active).toImage()) > 80);
            }
        }
        QCOMPARE(sections, QStringList({"Datei", "Stammdaten", "Bearbeiten", "Fenster", "Hilfe"}));
        QCOMPARE(visibleButtons,
                 QStringList({"Programm beenden", "Personal", "Schichtplan", "Zeiterfassung",
                              "Monatsübersicht"}));
    }

    // A tool button and its menu item are one command: clicking the button triggers the
    // menu item, and a disabled command is disabled in both places.
    void toolButtonsAreTheirMenuItems()
    {
        QMenuBar *bar = m_main->menuBar();
        const struct
        {
            const char *button;
            const char *menu;
            const char *item;
        } pairs[] = {{"Programm beenden", "&Datei", "&Beenden"},
                     {"Personal", "&Stammdaten", "&Personal"},
                     {"Schichtplan", "&Stammdaten", "&Schichtplan"},
                     {"Zeiterfassung", "&Bearbeiten", "&Zeiterfassung"},
                     {"Monatsübersicht", "&Bearbeiten", "&Monatsübersicht"}};
        QHash<QString, QToolButton *> buttons;
        for (QToolBar *toolBar : m_main->findChildren<QToolBar *>()) {
            for (QAction *a : toolBar->actions())
                buttons.insert(a->toolTip(),
                               qobject_cast<QToolButton *>(toolBar->widgetForAction(a)));
        }
        for (const auto &pair : pairs) {
            QToolButton *button = buttons.value(QString::fromUtf8(pair.button));
            QAction *item = actionNamed(menuNamed(bar, pair.menu), pair.item);
            QVERIFY2(button && item, pair.button);
            QCOMPARE(button->defaultAction(), item);
        }

        QAction *shiftPlans = actionNamed(menuNamed(bar, "&Stammdaten"), "&Schichtplan");
        QToolButton *shiftPlanButton = buttons.value(QStringLiteral("Schichtplan"));
        QSignalSpy triggered(shiftPlans, &QAction::triggered);
        shiftPlanButton->click();
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(framesOf(area(), "tk::TFormSchicht"), 1);

        area()->closeAllSubWindows();
        QTRY_VERIFY(area()->subWindowList().isEmpty());
        m_main->mmiSchichtplan->setEnabled(false);
        QVERIFY(!shiftPlanButton->isEnabled());
        QVERIFY(!shiftPlans->isEnabled());
        shiftPlanButton->click();
        shiftPlans->trigger();
        QCOMPARE(triggered.count(), 1);
        QVERIFY(area()->subWindowList().isEmpty());

        m_main->mmiSchichtplan->setEnabled(true);
        QVERIFY(shiftPlanButton->isEnabled());
        QTest::mouseClick(shiftPlanButton, Qt::LeftButton);
        QCOMPARE(framesOf(area(), "tk::TFormSchicht"), 1);
    }

    void statusBarPanels()
    {
        QVERIFY(QRegularExpression(QStringLiteral("^V \\d+\\.\\d+\\.\\d+\\.\\d+ / "
                                                  "\\d\\d\\.\\d\\d\\.\\d{4}$"))
                    .match(m_main->paVersion->text())
                    .hasMatch());
        QCOMPARE(m_main->paDate->text(), ShortDateText(QDate::currentDate()));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(m_main->paClock->text())
                    .hasMatch());
    }

    // "Datenbank..." keeps the address typed for the next start, never its password; an
    // address that cannot be used is refused in the dialog; "Prüfen" says what is there.
    void databaseDialogKeepsTheAddressForTheNextStart()
    {
        QVERIFY(m_main->paDatenbank->text().startsWith(QStringLiteral("Datenbank: ")));
        QCOMPARE(m_main->paDatenbank->toolTip(), Database::displayName());
        TDlgDatenbank check(Database::displayName(), QString(), m_main.get());
        check.addressField()->setText(m_data->databaseUrl());
        const QList<QPushButton *> buttons = check.findChildren<QPushButton *>();
        const auto probe = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *button) {
            return button->text() == QStringLiteral("&Prüfen");
        });
        QVERIFY(probe != buttons.end());
        QTest::mouseClick(*probe, Qt::LeftButton);
        QVERIFY2(check.resultLabel()->text().contains(QStringLiteral("enthält die Tabellen")),
                 qPrintable(check.resultLabel()->text()));
        check.addressField()->setText(QStringLiteral("ftp://server/zeit"));
        auto refused = test::answerNextModal(test::clickButton(QMessageBox::Ok));
        check.accept();
        QVERIFY2(refused->answered(), qPrintable(refused->failure));
        QVERIFY(refused->text.contains(QStringLiteral("ungültig")));
        QCOMPARE(check.result(), int(QDialog::Rejected));

        std::shared_ptr<test::ModalAnswer> told;
        auto typed = test::answerNextModal([&told](QWidget *dialog) {
            auto *field = dialog->findChild<QLineEdit *>();
            field->setText(QStringLiteral("postgresql://zeit:geheim@server:5433/firma"));
            told = test::answerNextModal(test::clickButton(QMessageBox::Ok));
            QTest::keyClick(field, Qt::Key_Return);
        });
        actionNamed(menuNamed(m_main->menuBar(), "&Datei"), "Date&nbank...")->trigger();
        QVERIFY2(typed->answered(), qPrintable(typed->failure));
        QVERIFY2(told && told->answered(), told ? qPrintable(told->failure) : "keine Meldung");
        QCOMPARE(told->text, QStringLiteral("Die Einstellung gilt ab dem nächsten Start."));
        QCOMPARE(storedDatabaseSetting(), QStringLiteral("postgresql://zeit@server:5433/firma"));
    }

    // "Einstellungen..." shows the firm's state and stores the one chosen for all workstations.
    void settingsDialogStoresTheState()
    {
        FirmSettings::setValue(QStringLiteral("Bundesland"), QStringLiteral("SN"));
        auto chosen = test::answerNextModal([](QWidget *modal) {
            auto *dialog = qobject_cast<TDlgEinstellungen *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->edBundesland()->currentData().toString(), QStringLiteral("SN"));
            dialog->edBundesland()->setCurrentIndex(
                dialog->edBundesland()->findData(QStringLiteral("BY")));
            dialog->accept();
        });
        actionNamed(menuNamed(m_main->menuBar(), "&Datei"), "&Einstellungen...")->trigger();
        QVERIFY2(chosen->answered(), qPrintable(chosen->failure));
        QCOMPARE(FirmSettings::state(), QStringLiteral("BY"));
    }

    // Left running past midnight, the date panel changes at 00:00:10 and only then.
    void dateRefreshedAfterMidnight()
    {
        DigitalClock *clock = m_main->paClock;
        QSignalSpy alarms(clock, &DigitalClock::alarm);
        const QDate day(2024, 12, 31);
        clock->tick(QDateTime(day, QTime(23, 59, 58)));
        clock->tick(QDateTime(day.addDays(1), QTime(0, 0, 9)));
        QCOMPARE(alarms.count(), 0);
        clock->tick(QDateTime(day.addDays(1), QTime(0, 0, 10)));
        QCOMPARE(alarms.count(), 1);
        QCOMPARE(m_main->paDate->text(), QStringLiteral("01.01.2025"));
        QCOMPARE(clock->text(), QStringLiteral("00:00:10"));
        clock->tick(QDateTime(day.addDays(1), QTime(0, 0, 11)));
        clock->tick(QDateTime(day.addDays(1), QTime(12, 0, 0)));
        QCOMPARE(alarms.count(), 1);
        // A machine asleep over the alarm time still refreshes when it wakes.
        clock->tick(QDateTime(day.addDays(3), QTime(8, 0, 0)));
        QCOMPARE(alarms.count(), 2);
        QCOMPARE(m_main->paDate->text(), QStringLiteral("03.01.2025"));
    }

    void showOrCreateKeepsOneWindowPerClass()
    {
        m_main->mmiPersonalClick();
        QMdiSubWindow *first = area()->currentSubWindow();
        QVERIFY(first);
        QCOMPARE(first->widget()->windowTitle(), QStringLiteral("Personal"));
        m_main->mmiSchichtplanClick();
        m_main->mmiZeiterfassungClick();
        QCOMPARE(area()->currentSubWindow()->widget()->windowTitle(),
                 QStringLiteral("Zeiterfassung"));

        m_main->mmiPersonalClick();
        QCOMPARE(area()->subWindowList().size(), 3);
        QCOMPARE(framesOf(area(), "tk::TFormPers"), 1);
        QCOMPARE(framesOf(area(), "tk::TFormSchicht"), 1);
        QCOMPARE(framesOf(area(), "tk::TFormAuswert"), 1);
        QCOMPARE(area()->currentSubWindow(), first); // brought to the front
    }

    void showOrCreateRestoresMinimised()
    {
        m_main->mmiSchichtplanClick();
        QMdiSubWindow *frame = area()->currentSubWindow();
        frame->showMinimized();
        QVERIFY(frame->isMinimized());
        m_main->mmiPersonalClick();
        m_main->mmiSchichtplanClick();
        QCOMPARE(area()->subWindowList().size(), 2);
        QVERIFY(!frame->isMinimized());
        QVERIFY(frame->isVisible());
        QCOMPARE(area()->currentSubWindow(), frame);
    }

    void closedWindowIsCreatedAfresh()
    {
        m_main->mmiPersonalClick();
        QPointer<QWidget> form = area()->currentSubWindow()->widget();
        QVERIFY(area()->currentSubWindow()->close());
        QTRY_VERIFY(form.isNull()); // freed on close
        QVERIFY(area()->subWindowList().isEmpty());
        m_main->mmiPersonalClick();
        QCOMPARE(area()->subWindowList().size(), 1);
        QVERIFY(area()->currentSubWindow()->widget()->inherits("tk::TFormPers"));
    }

    // A window that cannot open its tables closes itself: its frame goes with it.
    void windowClosingItselfTakesItsFrame()
    {
        m_main->mmiZeiterfassungClick();
        QPointer<QMdiSubWindow> frame = area()->currentSubWindow();
        QPointer<QWidget> form = frame->widget();
        QMetaObject::invokeMethod(form, &QWidget::close, Qt::QueuedConnection);
        QTRY_VERIFY(frame.isNull());
        QVERIFY(form.isNull());
        QVERIFY(area()->subWindowList().isEmpty());

        // Also when the window frees itself at once on close.
        auto *selfFreeing = new QWidget;
        selfFreeing->setAttribute(Qt::WA_DeleteOnClose);
        frame = MdiChildren::adopt(area(), selfFreeing, QStringLiteral("Frei"));
        frame->show();
        QVERIFY(selfFreeing->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(frame.isNull());
    }

    void captionAndClassBothMatch()
    {
        auto *other = new TFormPers;
        MdiChildren::adopt(area(), other, QStringLiteral("Andere"));
        m_main->mmiPersonalClick();
        QCOMPARE(framesOf(area(), "tk::TFormPers"), 2); // the caption differs
        QVERIFY(MdiChildren::find(
            area(), [](QWidget *w) { return w->inherits("tk::TFormPers"); }, QString()));
        QVERIFY(!MdiChildren::find(
            area(), [](QWidget *w) { return w->inherits("tk::TFormPers"); },
            QStringLiteral("personal"))); // captions compare case-sensitively
    }

    void waitCursorNests()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        int depthInside = 0;
        Qt::CursorShape shapeInside = Qt::ArrowCursor;
        {
            WaitCursor outer;
            MdiChildren::showOrCreate(
                area(), [](QWidget *) { return false; },
                [&] {
                    depthInside = WaitCursor::depth();
                    shapeInside = QGuiApplication::overrideCursor()->shape();
                    return new QWidget;
                },
                QStringLiteral("Test"));
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QCOMPARE(WaitCursor::depth(), 1);
        }
        QCOMPARE(depthInside, 2);
        QCOMPARE(shapeInside, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void windowMenuListsChildWindows()
    {
        m_main->mmiPersonalClick();
        m_main->mmiZeiterfassungClick();
        emit m_main->mmiFenster->aboutToShow();
        const QStringList texts = actionTexts(m_main->mmiFenster->actions());
        QCOMPARE(
            texts,
            QStringList({"Neues &Fenster", "&Nebeneinander", "Ü&berlappend", "&Alle anordnen", "-",
                         "&Verbergen", "&Zeigen...", "-", "&1 Personal", "&2 Zeiterfassung"}));
        QList<QAction *> items = m_main->mmiFenster->actions();
        QVERIFY(items.last()->isChecked());
        items.at(8)->trigger();
        QCOMPARE(area()->currentSubWindow()->widget()->windowTitle(), QStringLiteral("Personal"));

        m_main->mmiVerbergen->trigger();
        QVERIFY(area()->subWindowList().first()->isHidden());
        m_main->mmiZeigen->trigger();
        QVERIFY(!area()->subWindowList().first()->isHidden());
    }

    void arrangeMinimisedWindows()
    {
        m_main->mmiPersonalClick();
        m_main->mmiSchichtplanClick();
        for (QMdiSubWindow *frame : area()->subWindowList()) {
            frame->showMinimized();
            frame->move(200, 10);
        }
        m_main->mmiAlleAnordnen->trigger();
        const QList<QMdiSubWindow *> frames = area()->subWindowList();
        const int bottom = area()->viewport()->height();
        QCOMPARE(frames.at(0)->geometry().bottom() + 1, bottom);
        QCOMPARE(frames.at(1)->geometry().bottom() + 1, bottom);
        QCOMPARE(frames.at(0)->x(), 0);
        QCOMPARE(frames.at(1)->x(), frames.at(0)->width());
    }

    void childPlacementPersists()
    {
        m_main->mmiPersonalClick();
        QMdiSubWindow *frame = area()->currentSubWindow();
        frame->setGeometry(30, 40, 320, 210);
        frame->close();
        QSettings ini(WindowPlacement::filePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("TFormPers/Width").toInt(), 320);
        QCOMPARE(ini.value("TFormPers/State").toString(), QStringLiteral("Normal"));

        m_main->mmiPersonalClick();
        QCOMPARE(area()->currentSubWindow()->geometry(), QRect(30, 40, 320, 210));

        // Minimised, it stores the size it returns to.
        area()->currentSubWindow()->showMinimized();
        area()->currentSubWindow()->close();
        ini.sync();
        QCOMPARE(ini.value("TFormPers/Width").toInt(), 320);
        QCOMPARE(ini.value("TFormPers/State").toString(), QStringLiteral("Minimized"));
    }

    void unusablePlacementIsIgnored()
    {
        {
            QSettings ini(WindowPlacement::filePath(), QSettings::IniFormat);
            ini.setValue("TFormSchicht/Left", "links");
            ini.setValue("TFormSchicht/Top", 5);
            ini.setValue("TFormSchicht/Width", 300);
            ini.setValue("TFormSchicht/Height", 200);
            ini.setValue("TFormAuswert/Left", 90000);
            ini.setValue("TFormAuswert/Top", 90000);
            ini.setValue("TFormAuswert/Width", 300);
            ini.setValue("TFormAuswert/Height", 200);
        }
        m_main->mmiSchichtplanClick();
        QVERIFY(area()->currentSubWindow()->width() != 300); // not applied
        m_main->mmiZeiterfassungClick();
        QCOMPARE(area()->currentSubWindow()->geometry(), QRect(0, 0, 300, 200)); // pulled back
    }

    void closingAsksEveryChildWindow()
    {
        auto *refusing = new RefusingForm;
        MdiChildren::adopt(area(), refusing, QStringLiteral("Offen"))->show();
        m_main->mmiPersonalClick();
        QSignalSpy closed(m_main.get(), &TFormMain::closed);

        QVERIFY(!m_main->close());
        QVERIFY(m_main->isVisible());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(refusing->closeRequests, 1);

        refusing->refuse = false;
        QVERIFY(m_main->close());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(refusing->closeRequests, 2);
        QSettings ini(WindowPlacement::filePath(), QSettings::IniFormat);
        QVERIFY(ini.contains("TFormMain/Width"));
        QVERIFY(ini.contains("TFormMain/ToolBars"));
        QVERIFY(ini.contains("TFormPers/Width"));
    }

    void f1OpensHelp()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        m_main->mmiPersonalClick();
        QTest::keyClick(area()->currentSubWindow()->widget(), Qt::Key_F1);
        QTextBrowser *help = m_main->helpLayer()->helpWindow();
        QVERIFY(help); // no Taktora.chm beside the test program: the own help text
        QVERIFY(help->isVisible());
        QVERIFY(help->toPlainText().contains(QStringLiteral("Zeiterfassung")));
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!m_main->helpLayer()->helpWindow()); // Escape closes it
        m_main->close();
        QTRY_VERIFY(!m_main->helpLayer()->helpWindow()); // closed with the main window
    }

    void childWindowsOpenAtTheirSizeAndTileInsideTheArea()
    {
        m_main->resize(1024, 700);
        QTest::qWait(20);
        m_main->mmiZeiterfassungClick();
        QWidget *times = area()->currentSubWindow()->widget();
        QVERIFY2(times->width() >= 800 && times->height() >= 500,
                 qPrintable(QStringLiteral("%1x%2").arg(times->width()).arg(times->height())));
        m_main->mmiPersonalClick();
        m_main->mmiSchichtplanClick();
        m_main->mmiNebeneinander->trigger();
        const QRect room = area()->viewport()->rect();
        QCOMPARE(area()->subWindowList().size(), 3);
        for (QMdiSubWindow *frame : area()->subWindowList())
            QVERIFY2(room.contains(frame->geometry()), qPrintable(frame->widget()->windowTitle()));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
