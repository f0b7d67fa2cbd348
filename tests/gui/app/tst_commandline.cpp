#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/DatabaseChoice.h"
#include "app/Startup.h"
#include "core/db/Database.h"
#include "gui/widgets/WindowPlacement.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TimeRecordingData.h"

Q_DECLARE_METATYPE(tk::RunMode)

using namespace tk;
using namespace tk::test;

namespace {

const QDate Monday(2024, 3, 4);

struct CommandResult
{
    int code = -1;
    QString out;
    QString err;
};

// Parses and runs as the program does once its application object exists.
CommandResult run(const QStringList &arguments)
{
    CommandResult result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code =
        runCommand(parseCommandLine(QStringList{QStringLiteral("taktora")} + arguments), out, err);
    out.flush();
    err.flush();
    return result;
}

// The program itself, next to the test programs' folder, without a display.
QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../taktora");
}

CommandResult runProgram(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // Qt would warn about it
    process.setProcessEnvironment(env);
    process.start(programPath(), arguments);
    CommandResult result;
    if (!process.waitForFinished(60000))
        return result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

bool hasColumn(const QString &table, const QString &column)
{
    return Database::connection().record(table).contains(column);
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dataFolderBesideProgram();
    void dataFolderBesideTheProgramOrTheUsers();
    void usersDatabaseIsMadeAtTheFirstStart();
    void validCommandLines_data();
    void validCommandLines();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void refusalPrintsUsage();
    void recalcRunsTheMonth();
    void recalcUpgradesTheSchemaFirst();
    void recalcReportsWhatFailed();
    void programIsStrictAndQuiet();
    void databaseIsChosenInOrder();
    void holidaysArePrintedInDateOrder();
};

void TestCommandLine::dataFolderBesideProgram()
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath()); // another directory than the program's
    const CommandLine commandLine = parseCommandLine({"taktora"});
    QDir::setCurrent(previous);
    QVERIFY(commandLine.isValid());
    QCOMPARE(commandLine.mode, RunMode::Windows);
    QCOMPARE(commandLine.dataFolder(),
             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Daten")));
}

void TestCommandLine::validCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RunMode>("mode");
    QTest::addColumn<QString>("dataDir"); // relative to the current directory
    QTest::addColumn<QString>("month");   // as month/year; empty when none
    QTest::addColumn<int>("employee");    // -1 for all

    QTest::newRow("window start") << QStringList{"--data-dir", "/srv/zeit"} << RunMode::Windows
                                  << "/srv/zeit"
                                  << "" << -1;
    QTest::newRow("relative") << QStringList{"--data-dir", "x/../Firma"} << RunMode::Windows
                              << "Firma"
                              << "" << -1;
    QTest::newRow("Qt's window options")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse"} << RunMode::Windows
        << ""
        << "" << -1;
    QTest::newRow("create with =") << QStringList{"--data-dir=/srv/a", "--create-database"}
                                   << RunMode::CreateDatabase << "/srv/a"
                                   << "" << -1;
    QTest::newRow("help") << QStringList{"-h"} << RunMode::Help << ""
                          << "" << -1;
    QTest::newRow("recalc") << QStringList{"--recalc", "2024-3", "--data-dir", "d"}
                            << RunMode::Recalc << "d"
                            << "3/2024" << -1;
    QTest::newRow("pdf one employee")
        << QStringList{"--pdf=Summen", "--month", "2024-03", "--employee", "7", "--output", "a.pdf"}
        << RunMode::ListPdf << ""
        << "3/2024" << 7;
    QTest::newRow("server address")
        << QStringList{"--database", "postgresql://zeit@server:5433/firma", "--recalc", "2024-03"}
        << RunMode::Recalc << ""
        << "3/2024" << -1;
    QTest::newRow("copy") << QStringList{"--copy-database", "sqlite:/srv/kopie.db"}
                          << RunMode::CopyDatabase << ""
                          << "" << -1;
    QTest::newRow("holidays") << QStringList{"--holidays", "by", "2026"} << RunMode::Holidays << ""
                              << "" << -1;
    QTest::newRow("fill holidays")
        << QStringList{"--fill-holidays", "2024-05"} << RunMode::FillHolidays << ""
        << "5/2024" << -1;
    QTest::newRow("account of one")
        << QStringList{"--account", "2024-03", "--employee", "7"} << RunMode::Account << ""
        << "3/2024" << 7;
    QTest::newRow("law check") << QStringList{"--check", "2024-03"} << RunMode::Check << ""
                               << "3/2024" << -1;
    QTest::newRow("missing days") << QStringList{"--missing", "2024-02"} << RunMode::Missing << ""
                                  << "2/2024" << -1;
    QTest::newRow("backup") << QStringList{"--backup", "s.db"} << RunMode::Backup << ""
                            << "" << -1;
    QTest::newRow("check database")
        << QStringList{"--check-database"} << RunMode::CheckDatabase << ""
        << "" << -1;
    QTest::newRow("import replacing")
        << QStringList{"--import-paradox", "alt", "--replace"} << RunMode::ImportParadox << ""
        << "" << -1;
    QTest::newRow("change log") << QStringList{"--changes", "--month", "2024-03", "--employee", "4"}
                                << RunMode::Changes << ""
                                << "3/2024" << 4;
    QTest::newRow("export") << QStringList{"--export", "lodas",    "--month",
                                           "2024-03",  "--output", "l.txt"}
                            << RunMode::Export << ""
                            << "3/2024" << -1;
    QTest::newRow("pdf register list")
        << QStringList{"--pdf", "personal", "--output", "a.pdf"} << RunMode::ListPdf << ""
        << "" << -1;
}

void TestCommandLine::validCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(RunMode, mode);
    QFETCH(QString, dataDir);
    QFETCH(QString, month);
    QFETCH(int, employee);
    const CommandLine commandLine = parseCommandLine(QStringList{"taktora"} + arguments);
    QVERIFY2(commandLine.isValid(), qPrintable(commandLine.error));
    QCOMPARE(commandLine.mode, mode);
    QCOMPARE(commandLine.dataDir,
             dataDir.isEmpty() ? QString()
                               : QDir::cleanPath(QDir::current().absoluteFilePath(dataDir)));
    const QString parsedMonth = commandLine.month == 0
        ? QString()
        : QStringLiteral("%1/%2").arg(QString::number(commandLine.month),
                                      QString::number(commandLine.year));
    QCOMPARE(parsedMonth, month);
    QCOMPARE(commandLine.oneEmployee ? commandLine.employee : -1, employee);
    if (mode == RunMode::ListPdf)
        QCOMPARE(commandLine.output, QDir::current().absoluteFilePath("a.pdf"));
    if (mode == RunMode::ImportParadox) {
        QCOMPARE(commandLine.output, QDir::current().absoluteFilePath("alt"));
        QVERIFY(commandLine.replace);
    }
}

void TestCommandLine::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown option")
        << QStringList{"--recalc", "2024-03", "--bogus"} << "Unbekannte Option: --bogus";
    QTest::newRow("unknown with =") << QStringList{"--datadir=x"} << "Unbekannte Option: --datadir";
    QTest::newRow("two modes") << QStringList{"--recalc", "2024-03",  "--pdf",
                                              "personal", "--output", "a.pdf"}
                               << "Nur eine Betriebsart je Aufruf: --recalc, --pdf.";
    QTest::newRow("create and recalc")
        << QStringList{"--create-database", "--recalc", "2024-03"} << "Nur eine Betriebsart";
    QTest::newRow("recalc without month") << QStringList{"--recalc"} << "Nach --recalc fehlt";
    QTest::newRow("recalc before an option")
        << QStringList{"--recalc", "--data-dir", "x"} << "Nach --recalc fehlt der Wert.";
    QTest::newRow("recalc bad month")
        << QStringList{"--recalc", "2024-13"} << "Ungültiger Monat \"2024-13\"";
    QTest::newRow("recalc year only") << QStringList{"--recalc", "2024"} << "Ungültiger Monat";
    QTest::newRow("recalc before 1900") << QStringList{"--recalc", "1899-12"} << "Ungültiger Monat";
    QTest::newRow("recalc twice") << QStringList{"--recalc", "2024-01", "--recalc", "2024-02"}
                                  << "--recalc ist mehrfach angegeben.";
    QTest::newRow("address of no known kind")
        << QStringList{"--database", "mysql://h/db"} << "Die Datenbankadresse \"mysql://h/db\"";
    QTest::newRow("folder and address")
        << QStringList{"--data-dir", "x", "--database", "sqlite:y.db"}
        << "--data-dir und --database schließen einander aus.";
    QTest::newRow("copy without target")
        << QStringList{"--copy-database", "--recalc", "2024-03"} << "Nach --copy-database fehlt";
    QTest::newRow("copy to a bad address")
        << QStringList{"--copy-database", "postgresql://h"} << "Die Datenbankadresse";
    QTest::newRow("holidays of no state")
        << QStringList{"--holidays", "XX", "2026"} << "Unbekanntes Bundesland \"XX\"";
    QTest::newRow("holidays without year")
        << QStringList{"--holidays", "BY"} << "Nach --holidays BY fehlt das Jahr";
    QTest::newRow("holidays too early")
        << QStringList{"--holidays", "BY", "1989"} << "Nach --holidays BY fehlt das Jahr";
    QTest::newRow("holidays with two years")
        << QStringList{"--holidays", "BY", "2026", "2027"} << "Unerwartete Angabe: 2027";
    QTest::newRow("fill holidays bad month")
        << QStringList{"--fill-holidays", "2024-13"} << "Ungültiger Monat \"2024-13\"";
    QTest::newRow("check of no number")
        << QStringList{"--check", "2024-03", "--employee", "x"} << "Ungültige Personal-Nr. \"x\"";
    QTest::newRow("export of no format")
        << QStringList{"--export", "xls", "--month", "2024-03", "--output", "x"}
        << "Unbekanntes Exportformat \"xls\"";
    QTest::newRow("reopen without reason")
        << QStringList{"--reopen-month", "2024-03", "--employee", "1"}
        << "--reopen-month braucht --employee NR und --reason TEXT.";
    QTest::newRow("replace without import") << QStringList{"--restore", "s.db", "--replace"}
                                            << "--replace gilt nur zusammen mit --import-paradox.";
    QTest::newRow("missing days of one")
        << QStringList{"--missing", "2024-03", "--employee", "1"} << "--employee gilt nur";
    QTest::newRow("employee for a recalc")
        << QStringList{"--recalc", "2024-03", "--employee", "1"} << "--employee gilt nur";
    QTest::newRow("data dir without value") << QStringList{"--data-dir"} << "Nach --data-dir fehlt";
    QTest::newRow("data dir empty") << QStringList{"--data-dir="} << "Nach --data-dir fehlt";
    QTest::newRow("flag with value")
        << QStringList{"--create-database=ja"} << "--create-database nimmt keinen Wert.";
    QTest::newRow("stray word") << QStringList{"2024-03"} << "Unerwartete Angabe: 2024-03";
    QTest::newRow("month without pdf") << QStringList{"--recalc", "2024-03", "--month", "2024-03"}
                                       << "--month gilt nur zusammen mit --pdf.";
    QTest::newRow("unknown list") << QStringList{"--pdf", "wochen", "--output", "a.pdf"}
                                  << "Unbekannte Liste \"wochen\".";
    QTest::newRow("sheet without month")
        << QStringList{"--pdf", "summen", "--output", "a.pdf"} << "Ungültiger Monat";
    QTest::newRow("pdf without output")
        << QStringList{"--pdf", "summen", "--month", "2024-03"} << "Die Ausgabedatei fehlt";
    QTest::newRow("employee for a register list")
        << QStringList{"--pdf",      "bruttolohn", "--month",  "2024-03",
                       "--employee", "1",          "--output", "a.pdf"}
        << "--employee gilt nur für die Listen summen, detail und protokoll.";
    QTest::newRow("employee not a number")
        << QStringList{"--pdf",      "summen", "--month",  "2024-03",
                       "--employee", "x",      "--output", "a.pdf"}
        << "Ungültige Personal-Nr. \"x\".";
}

void TestCommandLine::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandLine commandLine = parseCommandLine(QStringList{"taktora"} + arguments);
    QVERIFY(!commandLine.isValid());
    QVERIFY2(commandLine.error.startsWith(message), qPrintable(commandLine.error));
}

void TestCommandLine::refusalPrintsUsage()
{
    TempDataDir dir;
    const CommandResult result = run({"--data-dir", dir.path(), "--recalc", "2024-03", "--x"});
    QCOMPARE(result.code, int(ExitBadCall));
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, QStringLiteral("Unbekannte Option: --x\n") + commandLineUsage());
    QCOMPARE(countDayRecords(1), 0);

    const CommandResult help = run({"--help"});
    QCOMPARE(help.code, int(ExitOk));
    QCOMPARE(help.out, commandLineUsage());
}

void TestCommandLine::recalcRunsTheMonth()
{
    TempDataDir dir;
    addExampleShiftPlan(1);
    addEmployee(1, QStringLiteral("Hans"), QStringLiteral("Müller"), 1, 1);
    addDayRecord(1, Monday, 1, 0, 0);
    addExampleEntries(1, Monday);
    const CommandResult result = run({"--data-dir", dir.path(), "--recalc", "2024-03"});
    QCOMPARE(result.code, int(ExitOk));
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out,
             QStringLiteral("Personal-Nr. 1 (Hans Müller): 01.03.2024 bis 31.03.2024, "
                            "30 angelegt, 1 neu berechnet\n"));
    QCOMPARE(storedDay(1, Monday).summe, QVariant(615));
    QCOMPARE(storedDay(1, Monday).anwesend, QVariant(495));
}

// A data folder from before the evaluation period's first day existed: the command adds
// the field as a window start does, and every employee gets the calendar month.
void TestCommandLine::recalcUpgradesTheSchemaFirst()
{
    TempDataDir dir;
    addExampleShiftPlan(1);
    addEmployee(1, QStringLiteral("Hans"), QStringLiteral("Müller"), 1, 16);
    TempDataDir::dropChangeLog();
    TempDataDir::exec(QStringLiteral("ALTER TABLE Personal DROP COLUMN AuswertBegin"));
    TempDataDir::exec(QStringLiteral("PRAGMA user_version = 0"));
    QVERIFY(!hasColumn(QStringLiteral("Personal"), QStringLiteral("AuswertBegin")));
    Database::disconnect();

    const CommandResult result = run({"--data-dir", dir.path(), "--recalc", "2024-03"});
    QVERIFY2(result.code == ExitOk, qPrintable(result.out + result.err));
    QVERIFY(result.out.startsWith(QStringLiteral("Personal-Nr. 1 (Hans Müller): 01.03.2024 bis "
                                                 "31.03.2024, 31 angelegt")));
    QVERIFY(hasColumn(QStringLiteral("Personal"), QStringLiteral("AuswertBegin")));
    QCOMPARE(countDayRecords(1), 31);
}

void TestCommandLine::recalcReportsWhatFailed()
{
    TempDataDir dir;
    addExampleShiftPlan(1);
    addEmployee(1, QStringLiteral("Hans"), QStringLiteral("Müller"), 1, 1);
    addEmployee(2, QStringLiteral("Eva"), QStringLiteral("Schmidt"), 1, 0);
    CommandResult result = run({"--data-dir", dir.path(), "--recalc", "2024-03"});
    QCOMPARE(result.code, int(ExitFailed));
    QVERIFY(result.out.contains(QStringLiteral("Personal-Nr. 2 (Eva Schmidt): Ungültiges")));
    QCOMPARE(result.err, QStringLiteral("Nicht berechnet: 1 Mitarbeiter.\n"));
    QCOMPARE(countDayRecords(1), 31);

    result = run({"--data-dir", dir.filePath(QStringLiteral("fehlt")), "--recalc", "2024-03"});
    QCOMPARE(result.code, int(ExitFailed));
    QVERIFY2(result.err.contains(QStringLiteral("nicht vorhanden")), qPrintable(result.err));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
    QCOMPARE(result.out, QString());
}

// The program as a shell runs it: a wrong call changes nothing, and the terminal shows only
// the program's own German lines, no Qt warning.
void TestCommandLine::programIsStrictAndQuiet()
{
    if (!QFileInfo(programPath()).isExecutable())
        QSKIP("the program itself is not built");
    TempDataDir dir;
    addExampleShiftPlan(1);
    addEmployee(1, QStringLiteral("Hans"), QStringLiteral("Müller"), 1, 1);
    Database::disconnect();

    CommandResult result = runProgram({"--data-dir", dir.path(), "--recalc", "2024-03", "--bogus"});
    QCOMPARE(result.code, int(ExitBadCall));
    QVERIFY2(result.err.startsWith(QStringLiteral("Unbekannte Option: --bogus\nAufruf: taktora")),
             qPrintable(result.err));
    result = runProgram({"--data-dir", dir.path(), "--recalc", "2024-03", "--pdf", "personal",
                         "--output", dir.filePath("p.pdf")});
    QCOMPARE(result.code, int(ExitBadCall));
    QVERIFY(result.err.startsWith(QStringLiteral("Nur eine Betriebsart")));
    QCOMPARE(countDayRecords(1), 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("p.pdf")));

    result = runProgram(
        {"--data-dir", dir.path(), "--pdf", "personal", "--output", dir.filePath("p.pdf")});
    QCOMPARE(result.code, int(ExitOk));
    QCOMPARE(result.err, QString());
    result = runProgram(
        {"--data-dir", dir.path(), "--pdf", "personal", "--output", dir.filePath("fehlt/p.pdf")});
    QCOMPARE(result.code, int(ExitFailed));
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    QVERIFY(result.err.startsWith(QStringLiteral("Die Datei")));
    result = runProgram({"--data-dir", dir.path(), "--recalc", "2024-03"});
    QCOMPARE(result.code, int(ExitOk));
    QCOMPARE(result.err, QString());
    QCOMPARE(countDayRecords(1), 31);
}

// --database, then --data-dir, then the workstation's INI entry, then "Daten" beside the program;
// the INI entry never keeps a password.
void TestCommandLine::databaseIsChosenInOrder()
{
    QTemporaryDir dir;
    WindowPlacement::setFilePath(dir.filePath(QStringLiteral("taktora.INI")));
    const auto chosen = [](const QStringList &arguments) {
        return chosenDatabase(parseCommandLine(QStringList{"taktora"} + arguments)).displayText();
    };
    const QString beside = QStringLiteral("sqlite:")
        + QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Daten/taktora.db"));
    QCOMPARE(chosen({}), beside);
    storeDatabaseSetting(QStringLiteral("postgresql://zeit:geheim@server/firma"));
    QCOMPARE(storedDatabaseSetting(), QStringLiteral("postgresql://zeit@server/firma"));
    QFile ini(WindowPlacement::filePath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("geheim"));
    QCOMPARE(chosen({}), QStringLiteral("postgresql://zeit@server/firma"));
    QCOMPARE(chosen({"--data-dir", "/srv/zeit"}), QStringLiteral("sqlite:/srv/zeit/taktora.db"));
    QCOMPARE(chosen({"--database", "sqlite:/srv/a.db"}), QStringLiteral("sqlite:/srv/a.db"));
    storeDatabaseSetting(QString());
    QCOMPARE(chosen({}), beside);
    QVERIFY_THROWS_EXCEPTION(UserError, storeDatabaseSetting(QStringLiteral("ftp://x")));
    WindowPlacement::setFilePath(QString());
}

void TestCommandLine::holidaysArePrintedInDateOrder()
{
    const CommandResult result = run({"--holidays", "sn", "2024"});
    QCOMPARE(result.code, int(ExitOk));
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.first(), QStringLiteral("01.01.2024 Neujahr"));
    QVERIFY(lines.contains(QStringLiteral("31.10.2024 Reformationstag")));
    QCOMPARE(lines.at(8), QStringLiteral("20.11.2024 Buß- und Bettag"));
    QCOMPARE(lines.last(), QStringLiteral("26.12.2024 2. Weihnachtstag"));
    QCOMPARE(run({"--holidays", "DE", "2017"}).out.count(QStringLiteral("Reformationstag")), 1);
}

// Installed where it cannot write, the program keeps its data in the user's folder.
void TestCommandLine::dataFolderBesideTheProgramOrTheUsers()
{
    QTemporaryDir program;
    const QString users = QStringLiteral("/home/eva/.local/share/Taktora/Daten");
    QCOMPARE(defaultDataFolder(program.path(), users), program.path() + QStringLiteral("/Daten"));
    QCOMPARE(defaultDataFolder(QStringLiteral("/nicht/da/bin"), users), users);
    // whoever starts it, also root
    QCOMPARE(defaultDataFolder(QStringLiteral("/usr/bin"), users), users);
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Daten")));
    QCOMPARE(defaultDataFolder(program.path(), users), program.path() + QStringLiteral("/Daten"));
}

// The first windows start of an installed program makes its database in the user's folder and
// leaves one that is there as it is; any other missing database stays missing, to be reported.
void TestCommandLine::usersDatabaseIsMadeAtTheFirstStart()
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    WindowPlacement::setFilePath(home.filePath(QStringLiteral("taktora.INI")));
    const QString users = usersDataFolder();
    QVERIFY2(users.startsWith(home.path() + QLatin1Char('/')), qPrintable(users));

    const QString folder = home.filePath(QStringLiteral("Firma"));
    const QString file = home.filePath(QStringLiteral("firma.db"));
    createUsersDatabase(parseCommandLine({"taktora", "--data-dir", folder}));
    createUsersDatabase(parseCommandLine({"taktora", "--database", "sqlite:" + file}));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(file));

    // what the installed program chooses without --data-dir
    const QStringList installed{"--data-dir", users};
    const CommandLine start = parseCommandLine(QStringList{"taktora"} + installed);
    createUsersDatabase(start);
    QCOMPARE(run(installed + QStringList{"--check-database"}).code, int(ExitOk));
    openChosenDatabase(start);
    addEmployee(1, QStringLiteral("Hans"), QStringLiteral("Müller"), 1, 1);
    createUsersDatabase(start);
    QCOMPARE(sqlValue(QStringLiteral("SELECT COUNT(*) FROM Personal")).toInt(), 1);

    Database::disconnect();
    WindowPlacement::setFilePath(QString());
    qunsetenv("XDG_DATA_HOME");
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
