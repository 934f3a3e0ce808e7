// The scheduled-job inventory: each job's values as the list shows them and as the table and
// the log store them (start times of every form, null and missing values, blanks and commas),
// every outcome (unreachable, no job, failing query and walk) with its marker words, the logs,
// the table emptied once per run, Disconnect, "No domain selected!" and the page.
#include "InventoryTestBase.h"

#include "inventory/FullInvSchedJob.h"
#include "inventory/ScheduledJobCollector.h"
#include "support/FakeDiscoveryDialog.h"

#include <QLabel>
#include <QtTest>

using inventory::FullInvSchedJob;
using invtest::logLines;
using Browser = fakes::FullInvSchedJob_Browser;

namespace {

// Builds one computer's JSON for the fake network; with no `faults` argument the list comes out as
// "faults": [], so the computer fails nowhere, and the jobs are joined with commas inside the
// Win32_ScheduledJob array.
QString computer(const QString& name, const QStringList& jobs, const QString& faults = {}) {
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "accounts": %2,
      "wmi": {"root\\cimv2": {"Win32_ScheduledJob": [%3]}}, "faults": [%4]})")
        .arg(name, InventoryTestBase::accounts(), jobs.join(QLatin1Char(',')), faults);
}

// Command and Description hold blanks and commas so the stored form's replacements show up:
// "backup.cmd a b, c" is stored as "backup.cmd_a_b/_c". The raw-string "LAB\\admin" is JSON for
// one backslash, matching kNightlyStored's C++ literal.
const QString kNightly = QStringLiteral(
    R"({"JobId": 1, "Name": "At1", "JobStatus": "Success", "Command": "backup.cmd a b, c",
        "Description": "Nightly, full", "Owner": "LAB\\admin",
        "StartTime": "********123000.000000+060", "Status": "OK"})");
// Every value null but the number.
const QString kNulls = QStringLiteral(
    R"({"JobId": 2, "Name": null, "JobStatus": null, "Command": null, "Description": null,
        "Owner": null, "StartTime": null, "Status": null})");
// A start time of another form; no Owner at all.
const QString kShort = QStringLiteral(
    R"({"JobId": 3, "Name": "At3", "JobStatus": "Failure", "Command": "x.exe",
        "Description": "", "StartTime": "0830", "Status": "Degraded"})");

// SRV01 three jobs; SRV02 does not answer; SRV03 has none; SRV04's enumeration fails; SRV05's
// walk fails after one job.
QByteArray fixtureNetwork() {
    // SRV04 still lists kNightly, but its query fault means nothing of it is stored; SRV05 keeps
    // the first job only, because its walk fails after one.
    return InventoryTestBase::network(
        {computer("SRV01", {kNightly, kNulls, kShort}), InventoryTestBase::unreachable("SRV02"),
         computer("SRV03", {}),
         computer("SRV04", {kNightly}, R"({"class": "Win32_ScheduledJob", "at": "query"})"),
         computer("SRV05", {kNightly, kShort},
                  R"({"class": "Win32_ScheduledJob", "at": "walk", "after": 1})")});
}

// Gives the expected table row for a server and its values, in the shared fixture's layout.
QStringList row(const QString& server, const QStringList& values) {
    return InventoryTestBase::row(server, values);
}

// Blanks become '_' and commas '/', the owner keeps its backslash, and the start time is cut to
// "1230".
const QStringList kNightlyStored{"At1",           "1",          "Success", "backup.cmd_a_b/_c",
                                 "Nightly/_full", "LAB\\admin", "1230",    "OK"};
// Each null value is stored as its own "No_" marker, and the JobId alone stays a number; the list
// shows the same markers with blanks in place of underscores.
const QStringList kNullsStored{"No_Job_Name",    "2",        "No_Job_Status", "No_Command",
                               "No_Description", "No_Owner", "No_Start_Time", "No_Status"};
// A missing Owner gets the same marker as a null one, while an empty Description stays empty
// instead of turning into a marker.
const QStringList kShortStored{"At3", "3", "Failure", "x.exe", "", "No_Owner", "0830", "Degraded"};

} // namespace

class TestSchedJobInventory : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvSchedJob> m_w;

private slots:
    // The three fake dialogs are registered once, before any test opens a window that could show
    // one.
    void initTestCase() {
        registerFakeDialog<fakes::FullInvSchedJob_Choice>();
        registerFakeDialog<fakes::FullInvSchedJob_Browser>();
        registerFakeDialog<fakes::FullInvSchedJob_IPBrowser>();
    }
    // Every test gets a new fixture and window, so each starts from the five computers of
    // fixtureNetwork and an empty SchedJob table. The domain "LAB" matches the domain every
    // fixture computer declares.
    void init() {
        m_fx = std::make_unique<InventoryTestBase>("SchedJob");
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvSchedJob>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() { m_fx.reset(); }

    // Each row pairs a raw StartTime with the cut jobStartTime must return. The 25-character form
    // yields its four digits "1230", nine characters "********1" yield "***1", and four, three or
    // no characters come back unchanged.
    void startTime_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cut");
        QTest::newRow("AT form") << "********123000.000000+060"
                                 << "1230";
        QTest::newRow("four characters") << "0830"
                                         << "0830";
        QTest::newRow("nine characters") << "********1"
                                         << "***1";
        QTest::newRow("three characters") << "123"
                                          << "123";
        QTest::newRow("empty") << ""
                               << "";
    }
    void startTime() {
        QFETCH(QString, value);
        QFETCH(QString, cut);
        QCOMPARE(inventory::jobStartTime(value), cut);
    }

    // With checkOneFile off, the computer writes its own SRV01 log and not the run-wide file.
    void jobsOfOneComputer() {
        m_w->checkOneFile()->setChecked(false);
        InventoryTestBase::inventory(m_w, "SRV01");
        QCOMPARE(m_fx->rows("SchedJob"),
                 (QList<QStringList>{row("SRV01", kNightlyStored), row("SRV01", kNullsStored),
                                     row("SRV01", kShortStored)}));
        QCOMPARE(m_fx->kindFile("SRV01-12112011SchedJobs.log"),
                 logLines("SRV01", {kNightlyStored, kNullsStored, kShortStored}));
        const QList<QStringList> list{
            {"At1", "1", "Success", "backup.cmd a b, c", "Nightly, full", "LAB\\admin", "1230",
             "OK"},
            {"No Job Name", "2", "No Job Status", "No Command", "No Description", "No Owner",
             "No Staet Time", "No Status"},
            {"At3", "3", "Failure", "x.exe", "", "No Owner", "0830", "Degraded"}};
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), list);
        // Unlike the list rows of other kinds, job rows carry no icon.
        for (const auto& r : m_w->list()->listModel()->rows())
            QVERIFY(r.icon.isNull());
        // The bar's maximum is the job count, here 3, and it ends full.
        QCOMPARE(m_w->progressBar()->maximum(), 3);
        QCOMPARE(m_w->progressBar()->value(), 3);
    }

    // One run over every kind of computer, into the run-wide log; the table emptied once.
    void runOverEveryKindOfComputer() {
        // The stale OLD row must be gone afterwards, which shows the table is emptied at the run's
        // start. The second run over SRV03 alone shows it is emptied again on each run and that
        // the global log is rewritten.
        m_fx->exec("INSERT INTO SchedJob (Server) VALUES ('OLD')");
        InventoryTestBase::runOver<Browser>({"SRV01", "SRV02", "SRV03", "SRV04", "SRV05"});
        // The table says "No_Task_Info" both for SRV03, which has no job, and for SRV04, whose
        // query failed; the log writes "No_AT_Task_Info" for both instead.
        QCOMPARE(m_fx->rows("SchedJob"),
                 (QList<QStringList>{
                     row("SRV01", kNightlyStored), row("SRV01", kNullsStored),
                     row("SRV01", kShortStored), row("SRV02", QStringList(8, "No_Access")),
                     row("SRV03", QStringList(8, "No_Task_Info")),
                     row("SRV04", QStringList(8, "No_Task_Info")), row("SRV05", kNightlyStored)}));
        QCOMPARE(m_fx->kindFile("GlobalSchedJobs.log"),
                 logLines("SRV01", {kNightlyStored, kNullsStored, kShortStored}) +
                     logLines("SRV02", {QStringList(8, "No_Access")}) +
                     logLines("SRV03", {QStringList(8, "No_AT_Task_Info")}) +
                     logLines("SRV04", {QStringList(8, "No_AT_Task_Info")}) +
                     logLines("SRV05", {kNightlyStored}));
        // The dated per-run log gets only the unreachable computer's lines, with no line for the
        // others.
        QCOMPARE(m_fx->kindFile("12112011-InvSchedJobs.log"),
                 logLines("SRV02", {QStringList(8, "No_Access")}));

        InventoryTestBase::runOver<Browser>({"SRV03"});
        QCOMPARE(m_fx->rows("SchedJob"),
                 QList<QStringList>{row("SRV03", QStringList(8, "No_Task_Info"))});
        QCOMPARE(m_fx->kindFile("GlobalSchedJobs.log"),
                 logLines("SRV03", {QStringList(8, "No_AT_Task_Info")}));
    }

    void oneLogPerComputerWithoutTheGlobalFile() {
        m_w->checkOneFile()->setChecked(false);
        // Both computers come from the browser run, yet with checkOneFile off each gets its own
        // dated log and the global file is never created.
        InventoryTestBase::runOver<Browser>({"SRV02", "SRV03"});
        QCOMPARE(m_fx->kindFile("SRV02-12112011SchedJobs.log"),
                 logLines("SRV02", {QStringList(8, "No_Access")}));
        QCOMPARE(m_fx->kindFile("SRV03-12112011SchedJobs.log"),
                 logLines("SRV03", {QStringList(8, "No_AT_Task_Info")}));
        QVERIFY(!m_fx->kindFileExists("GlobalSchedJobs.log"));
    }

    void statusOfEachOutcome_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("label");
        const QString start = "Enumerating AT task(s)...";
        const QString empty = " Empty or Missing Class";
        QTest::newRow("jobs") << "SRV01" << invtest::statusTexts("SRV01", start, {"Completed"})
                              << "End enumerating...";
        QTest::newRow("no job") << "SRV03"
                                << invtest::statusTexts("SRV03", start, {empty, "Completed"})
                                << "End enumerating...";
        // A failing enumeration shows the empty-class words without "Completed", while the label
        // still ends normally.
        QTest::newRow("enumeration fails")
            << "SRV04" << invtest::statusTexts("SRV04", start, {empty}) << "End enumerating...";
        // A walk that fails part way adds no words after the start text, and the label carries the
        // failure text instead.
        QTest::newRow("walk fails")
            << "SRV05" << invtest::statusTexts("SRV05", start, {}) << "Generic failure";
        QTest::newRow("unreachable")
            << "SRV02" << invtest::unreachableTexts("SRV02") << "The RPC server is unavailable.";
    }
    void statusOfEachOutcome() {
        QFETCH(QString, server);
        QFETCH(QStringList, texts);
        QFETCH(QString, label);
        QCOMPARE(InventoryTestBase::statusShownFor(m_w, server), texts);
        QCOMPARE(m_w->progressLabel()->text(), label);
    }

    // With no server, nothing connects: panel 4 says why, panel 3 still reports the inventory
    // completed, and panel 1 stays "Disconnected".
    void emptyServerBoxConnectsNothing() {
        InventoryTestBase::inventory(m_w, QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No server selected!"));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
    }

    // Disconnect empties the list, panels 2 and 3 and the label; panel 4 stays.
    void disconnectKeepsPanel4() {
        // The status text "busy" is set first so the test can see Disconnect clear panel 2 and the
        // label.
        InventoryTestBase::inventory(m_w, "SRV01");
        m_w->ShowStatus2("busy");
        m_w->panel()->disconnectButton()->click();
        QCOMPARE(m_w->list()->count(), 0);
        QVERIFY(m_w->progressLabel()->text().isEmpty());
        QVERIFY(InventoryTestBase::panel(m_w, 2).isEmpty());
        QVERIFY(InventoryTestBase::panel(m_w, 3).isEmpty());
        // Panel 4 reads "Current session" after Disconnect.
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("Current session"));
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
    }

    void noDomainSelectedInPanel1() {
        m_w->panel()->comboDomaine()->setText(QString());
        // The queued script answers the choice dialog with Browse once it opens modally; it must
        // be queued before the click that shows it.
        m_fx->dialogs().modalScripts
            << [](QWidget* w) { qobject_cast<FakeChoiceDialog*>(w)->chooseBrowse(); };
        m_w->cmdDiscovery()->click();
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("No domain selected!"));
        QVERIFY(InventoryTestBase::panel(m_w, 4).isEmpty());
        // Even with no domain, the browser window still opens after the panel 1 message.
        QVERIFY(ui::Forms::find<fakes::FullInvSchedJob_Browser>());
    }

    void pageOfALog() {
        InventoryTestBase::runOver<Browser>({"SRV02"});
        // The file answer is queued before the click so that the export's file dialog picks the
        // global log this run wrote.
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/SchedJob/GlobalSchedJobs.log");
        m_w->cmdExportIE()->click();
        // The dialog is asked to filter on "*SchedJobs.log".
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName, QStringLiteral("*SchedJobs.log"));
        // The page has twelve columns, the four fixed ones and then the eight job values, and one
        // row, SRV02's eight "No_Access" markers.
        QCOMPARE(m_fx->kindFile("GlobalSchedJobs.htm"),
                 m_fx->expectedPage(
                     "scheduled jobs",
                     {"<th> Date </th>", "<th> Time </th>", "<th> Domain </th>",
                      "<th> Server </th>", "<th> Job_Name </th>", "<th> Job_ID </th>",
                      "<th> Job_Status </th>", "<th> Command </th>", "<th> Description </th>",
                      "<th> Owner </th>", "<th> Start_Time </th>", "<th> Status </th>"},
                     "GlobalSchedJobs",
                     {QStringList{"12/11/2011", "14:05:09", "LAB", "SRV02"} +
                      QStringList(8, "No_Access")}));
    }
};

QTEST_MAIN(TestSchedJobInventory)
#include "tst_schedjobinventory.moc"
