// The process console: rows and their formats, the log and its page, ending and starting
// processes, and the computer the actions reach.
#include "AdminConsoleFixture.h"

#include "consoles/CreateProcess.h"
#include "consoles/ProcessManagerNow.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/WmiClass.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using consoles::CreateProcess;
using consoles::ProcessManagerNow;

namespace {

// explorer has an owner; the idle process has none (GetOwner fails) and null path and date;
// the third has a size that is not a whole number of kilobytes and 100 hours of CPU.
const QString kExplorer = QStringLiteral(
    R"({"Name": "explorer.exe", "ProcessId": 1234, "Handle": "1234",
        "ExecutablePath": "C:\\Windows\\explorer.exe", "CreationDate": "20240131123456.000000+060",
        "WorkingSetSize": "4096000", "KernelModeTime": "36000000000", "UserModeTime": "9000000000",
        "HandleCount": 412, "$owner": "LAB\\admin"})");
const QString kIdle = QStringLiteral(
    R"({"Name": "System Idle Process", "ProcessId": 0, "Handle": "0", "ExecutablePath": null,
        "CreationDate": null, "WorkingSetSize": "4096", "KernelModeTime": "6000000",
        "UserModeTime": "6000000", "HandleCount": 0})");
const QString kSql = QStringLiteral(
    R"({"Name": "sql, server.exe", "ProcessId": 2344, "Handle": "2344",
        "ExecutablePath": "C:\\Program Files\\SQL\\sqlservr.exe",
        "CreationDate": "20240105070809.500000-300", "WorkingSetSize": "4097000",
        "KernelModeTime": "3600000000000", "UserModeTime": "0", "HandleCount": 88,
        "$owner": "NT AUTHORITY\\SYSTEM"})");

QString processes(const QStringList& items) {
    return QStringLiteral(R"({"Win32_Process": [%1]})").arg(items.join(QStringLiteral(",")));
}

} // namespace

class TestProcessManager : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminConsoleFixture> m_fx;
    QPointer<ProcessManagerNow> m_w;

    QString panel(int i) { return AdminConsoleFixture::panel(m_w, i); }
    // Finds the list row whose column 2 holds the pid. Rows count from 1 and 0 means no row, which
    // the kill test uses to show a process has gone.
    int rowOfPid(const QString& pid) { return AdminConsoleFixture::rowOf(m_w->list(), pid, 2); }
    // This is the simulated SRV01's own process table, so a test can check what an action changed
    // on the computer and not only in the list.
    simnet::WmiClass* modelProcesses() {
        return AdminConsoleFixture::srv01()->findClass("", u"Win32_Process");
    }
    // The log name is the server followed by the date from the fixture's clock, so each listing of
    // that server on that day reads and writes this one file.
    QByteArray log(const QString& server) {
        return m_fx->folder().readFile("Inventory/Process/" + server + "-12112011Processes.log");
    }
    // A listing that fails from now on: what the action wrote in panel 3 stays visible.
    void failFurtherListings() {
        simnet::Fault f;
        f.at = simnet::Fault::At::Query;
        f.className = QStringLiteral("Win32_Process");
        // A fault stays on the computer for the rest of the test, so every Win32_Process query
        // after this one fails.
        AdminConsoleFixture::srv01()->info().faults << f;
    }

private slots:
    // Each test starts from a new fixture holding the three processes above and a newly opened
    // console, so killed or created processes and added faults never carry over.
    void init() {
        m_fx = std::make_unique<AdminConsoleFixture>(processes({kExplorer, kIdle, kSql}));
        m_w = ui::Forms::open<ProcessManagerNow>();
    }
    void cleanup() { m_fx.reset(); }

    void rows_data() {
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QStringList>("cells");
        // Memory is 4096000 / 1024 = 4000 kb. CPU is kernel plus user time in 100 ns units:
        // 36000000000 + 9000000000 = 45000000000, which is 4500 s or 01:15:00. The date keeps the
        // clock time it is written with, and the +060 offset does not move it.
        QTest::newRow("owner, path, date, 4,000 kb, 01:15:00")
            << "1234"
            << QStringList{"explorer.exe", "1234", "LAB\\admin", "C:\\Windows\\explorer.exe",
                           "Wednesday Jan 31, 2024 at 12:34:56", "4,000 kb", "01:15:00", "412"};
        // GetOwner fails: no owner, not the previous row's; quotients added before rounding.
        QTest::newRow("no owner, nulls, 4 kb, 00:00:01")
            << "0"
            << QStringList{"System Idle Process", "0", "", "Not Available", "Not Available",
                           "4 kb", "00:00:01", "0"};
        // 4097000 / 1024 = 4000.98 shows as 4,000 kb, so the fraction of a kilobyte is dropped.
        // 3600000000000 × 100 ns = 360000 s, and the hours run past 24 to 100:00:00. The .5
        // seconds and the -300 offset leave 07:08:09 unchanged.
        QTest::newRow("part of a kilobyte, 100:00:00")
            << "2344"
            << QStringList{"sql, server.exe", "2344", "NT AUTHORITY\\SYSTEM",
                           "C:\\Program Files\\SQL\\sqlservr.exe", "Friday Jan 5, 2024 at 07:08:09",
                           "4,000 kb", "100:00:00", "88"};
    }
    void rows() {
        QFETCH(QString, pid);
        QFETCH(QStringList, cells);
        // connectTo returns only after the listing has run, so the rows, the status panel and the
        // progress label can be checked at once.
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(m_w->list()->count(), 3);
        QCOMPARE(AdminConsoleFixture::row(m_w->list(), rowOfPid(pid)), cells);
        QCOMPARE(panel(3), QStringLiteral("Process listing done"));
        // A successful listing leaves the progress label at its End text.
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("End enumerating..."));
    }

    void logAndPageOfTwoProcesses() {
        // With only two processes, the log and the page hold exactly the explorer and idle rows.
        m_fx->setNetwork(processes({kExplorer, kIdle}));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // In the log, spaces inside a value become underscores and the date's comma becomes a
        // slash, while memory is written as 4.000_kb. The idle process's empty owner leaves two
        // spaces between its pid and Not_Available.
        QCOMPARE(log("SRV01"),
                 QByteArray("12/11/2011 14:05:09 LAB SRV01 explorer.exe 1234 LAB\\admin "
                            "C:\\Windows\\explorer.exe Wednesday_Jan_31/_2024_at_12:34:56 4.000_kb "
                            "01:15:00 412\r\n"
                            "12/11/2011 14:05:09 LAB SRV01 System_Idle_Process 0  Not_Available "
                            "Not_Available 4_kb 00:00:01 0\r\n"));

        const QString logPath = m_fx->folder().file("Inventory/Process/SRV01-12112011Processes.log");
        // This queued answer to the file dialog picks the log that the export turns into a page.
        m_fx->dialogs().fileAnswers << logPath;
        AdminConsoleFixture::menu(m_w, "ExportIE");
        // The first recorded dialog is the file picker, whose filter and starting folder are
        // checked before the page.
        const auto& request = m_fx->dialogs().asked.first().request;
        QCOMPARE(request.fileName, QStringLiteral("*Processes.log"));
        QCOMPARE(request.initialFolder, m_fx->folder().file("Inventory/Process/"));
        // The page is written beside the log, with .htm in place of .log. The empty owner appears
        // there as " Empty " rather than as nothing.
        QCOMPARE(m_fx->folder().readFile("Inventory/Process/SRV01-12112011Processes.htm"),
                 m_fx->expectedPage(
                     "processes",
                     {"Date", "Time", "Domain", "Server", "Process_Name", "Process_ID", "User", "Path",
                      "Process_Started_On", "Memory_Usage", "CPU_Time", "Handles"},
                     true, "SRV01-12112011Processes",
                     {{"12/11/2011", "14:05:09", "LAB", "SRV01", "explorer.exe", "1234", "LAB\\admin",
                       "C:\\Windows\\explorer.exe", "Wednesday_Jan_31/_2024_at_12:34:56", "4.000_kb",
                       "01:15:00", "412"},
                      {"12/11/2011", "14:05:09", "LAB", "SRV01", "System_Idle_Process", "0", " Empty ",
                       "Not_Available", "Not_Available", "4_kb", "00:00:01", "0"}}));
    }

    // A value that cannot be read leaves its cell and its log field empty for that process
    // only; it never repeats the process before.
    void unreadableValuesAreEmptyNotRepeated() {
        // odd.exe carries only a name, its ids and user time. It follows explorer, so a
        // carried-over value would show explorer's owner, path or date.
        m_fx->setNetwork(processes(
            {kExplorer, QStringLiteral(R"({"Name": "odd.exe", "ProcessId": 77, "Handle": "77",
                                          "UserModeTime": "0"})")}));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // The CPU cell is empty as well, because user time alone gives no value when kernel time
        // is missing.
        QCOMPARE(AdminConsoleFixture::row(m_w->list(), rowOfPid("77")),
                 QStringList({"odd.exe", "77", "", "", "", "", "", ""}));
        // Each of the six empty fields is still preceded by its separating space.
        QVERIFY(log("SRV01").endsWith("LAB SRV01 odd.exe 77      \r\n"));
    }

    void terminateEndsTheProcessAndRelists() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        m_w->list()->setSelected(rowOfPid("1234"), true);
        // The item ends the selected process on the computer and lists again, so the row, the list
        // count and the model all drop.
        AdminConsoleFixture::menu(m_w, "KillProcess");
        QCOMPARE(rowOfPid("1234"), 0);
        QCOMPARE(m_w->list()->count(), 2);
        QCOMPARE(modelProcesses()->count(), 2);
        QCOMPARE(panel(3), QStringLiteral("Process listing done"));

        // Once further listings fail, the kill's own message (with its trailing space) stays in
        // panel 3, and the failed relist leaves its reason in panel 2.
        failFurtherListings();
        m_w->list()->setSelected(rowOfPid("2344"), true);
        m_w->CmdKill_Load();
        QCOMPARE(panel(3), QStringLiteral("Process 2344 killed "));
        QVERIFY(!panel(2).isEmpty()); // the failed relist says why, and never "done"
    }

    void refusedTerminateKeepsTheList() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // The idle process, pid 0, is one the simulated computer refuses to end. No relist
        // follows, and all three rows remain.
        m_w->list()->setSelected(rowOfPid("0"), true);
        m_w->CmdKill_Load();
        QCOMPARE(panel(3), QStringLiteral("Failed to stop process 0 . "));
        QCOMPARE(m_w->list()->count(), 3);
    }

    void createStartsAProcessAndRelists() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // The menu item only opens the CreateProcess dialog. Create runs on the computer only when
        // butCreate is clicked.
        AdminConsoleFixture::menu(m_w, "CreateProcess");
        QPointer<CreateProcess> dialog = ui::Forms::find<CreateProcess>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->TextBox1()->text(), QString()); // nothing started yet
        QVERIFY(AdminConsoleFixture::srv01()->methodCalls(u"Win32_Process", u"Create").isEmpty());

        dialog->TextBox1()->setText(QStringLiteral("explorer.exe /n,/e"));
        dialog->findChild<QPushButton*>("butCreate")->click();
        const auto calls = AdminConsoleFixture::srv01()->methodCalls(u"Win32_Process", u"Create");
        QCOMPARE(calls.size(), 1);
        // The command line reaches Create unchanged, with its comma and switches.
        QCOMPARE(calls.first().in.value("CommandLine").toString(), QStringLiteral("explorer.exe /n,/e"));
        // The new id 2348 is four above the largest pid, 2344, as the rows of
        // createdIdAndFailedCreate also show.
        QVERIFY(rowOfPid("2348") > 0);
        QCOMPARE(panel(3), QStringLiteral("Process listing done"));
        // After a successful create the dialog is hidden and its text box cleared, but the dialog
        // is not deleted.
        QVERIFY(dialog && !dialog->isVisible());
        QCOMPARE(dialog->TextBox1()->text(), QString());
    }

    void createdIdAndFailedCreate_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("biggestPid");
        QTest::addColumn<QString>("panel3");
        QTest::newRow("created") << "explorer.exe" << "2344" << "Process created with ID: 2348";
        // The next id passes 0x7FFFFFFF and arrives negative: shown unsigned.
        QTest::newRow("negative id") << "explorer.exe" << "2147483644"
                                     << "Process created with ID: 2147483648";
        // An unknown program returns no id, so only the failure text is shown.
        QTest::newRow("unknown program: no id") << "nothere.exe" << "2344" << "Failed to start Process";
    }
    void createdIdAndFailedCreate() {
        QFETCH(QString, command);
        QFETCH(QString, biggestPid);
        QFETCH(QString, panel3);
        // This is kSql with every "2344" (pid and handle) replaced, so the largest pid on the
        // computer is the one the row is testing.
        QString big = kSql;
        big.replace("2344", biggestPid);
        m_fx->setNetwork(processes({kExplorer, big}));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // Listings fail from here on, so the creation message in panel 3 is not overwritten by
        // "Process listing done".
        failFurtherListings();
        // NewProcess takes its command from the open dialog's text box, so the dialog is opened
        // and filled before the call.
        ui::Forms::open<CreateProcess>()->TextBox1()->setText(command);
        m_w->NewProcess();
        QCOMPARE(panel(3), panel3);
        if (panel3.startsWith("Failed"))
            QCOMPARE(panel(2), QString()); // no "Starting Process..." left behind
        // The text box is cleared in every row, whether the create worked or failed.
        QCOMPARE(ui::Forms::find<CreateProcess>()->TextBox1()->text(), QString());
    }

    void actionsWhileDisconnected() {
        m_w->CmdKill_Load();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        // Panel 1 is cleared between the two actions, so the second check proves that the create
        // also reported the disconnection.
        m_w->statusBar()->setPanelText(1, QString());
        ui::Forms::open<CreateProcess>()->TextBox1()->setText(QStringLiteral("explorer.exe"));
        ui::Forms::find<CreateProcess>()->findChild<QPushButton*>("butCreate")->click();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QVERIFY(!ui::Forms::find<CreateProcess>()); // unloaded
    }

    // Editing the server box after connecting retargets nothing: the actions and the log
    // stay with the computer connected to.
    void actionsStayWithTheConnectedComputer() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // Only the server box changes here; the connection made to SRV01 stays in use.
        m_w->panel()->comboServer()->setText(QStringLiteral("SRV03"));
        m_w->list()->setSelected(rowOfPid("1234"), true);
        m_w->CmdKill_Load();
        QCOMPARE(modelProcesses()->count(), 2);
        // The relist after the kill rewrote SRV01's log with the two remaining processes rather
        // than adding to its three lines.
        QCOMPARE(log("SRV01").count("\r\n"), 2);
        QVERIFY(!QFile::exists(m_fx->folder().file("Inventory/Process/SRV03-12112011Processes.log")));
    }

    void emptyServerBox() {
        // An empty server name leaves the console disconnected and puts the reason in panel 4.
        AdminConsoleFixture::connectTo(m_w, "");
        QCOMPARE(panel(4), QStringLiteral("No server selected!"));
        QVERIFY(!m_w->isConnected());
    }
};

QTEST_MAIN(TestProcessManager)
#include "tst_processmanager.moc"
