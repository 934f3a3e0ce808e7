// The alert catalogue over a fixture of rules: start-up, the filters, moving, details and
// deleting, and what it does without its database.
#include "AlertsFixture.h"

#include "alerts/AlertCursor.h"
#include "alerts/ViewAlerts.h"
#include "platform/db/LocalDatabase.h"
#include "shell/WindowTable.h"
#include "ui/ComboBox.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QtTest>

#include <memory>

using alerts::ViewAlerts;

namespace {

// One row for the Alert table. QMap keeps its keys sorted, so `store` walks the column names and
// the bound values in the same order.
struct Rule {
    QMap<QString, QVariant> values; // column -> value; an absent column stays NULL
};

// Builds a rule whose delivery fields and schedule fields are the same for every kind.
// `objectColumn` names the column that holds the watched object (Service, Process, Printer, Share
// or Counter). The schedule texts read as "Every month", "Every day", "Every hour" and "Every 15
// minutes" in the details test.
Rule rule(const QString& kind, const QString& server, const QString& objectColumn,
          const QString& object, const QString& status, const QString& mode) {
    Rule r;
    r.values = {{"Domains", "LAB"},
                {"Server", server},
                {objectColumn, object},
                {"Status", status},
                {"SystemControl", kind},
                {"ModeAlert", mode},
                {"ServerSMTP", "smtp.lab"},
                {"EmailSender", "ops@lab"},
                {"EmailRcpt", "boss@lab"},
                {"Subject", "alarm"},
                {"Year", "all"},
                {"Month", "all"},
                {"Day", "all"},
                {"Date", "all"},
                {"Hour", ""},
                {"Minute", "15,30,45,0,"}};
    // Only a null QString turns into an invalid QVariant, which `store` binds as NULL; an empty ""
    // server would stay an empty string.
    if (server.isNull()) r.values["Server"] = QVariant();
    return r;
}

// Eight rules: two equal process rules, a printer rule of "O'Brien" stored as
// "SystemPrinter", a kind that differs from "SystemService" in case only, a rule without a
// server; SRV01 has three rules and no socket rule exists.
QList<Rule> fixtureRules() {
    // The counter rule also carries a comparison in Rule and a threshold in PerfValue, and its
    // Status is removed. Its frame therefore shows three values instead of an object and a state.
    Rule counter = rule("PerfCounter", "SRV02", "Counter", "\\Processor(_Total)\\% Processor Time",
                        QString(), "SCRIPT");
    counter.values["Rule"] = ">";
    counter.values["PerfValue"] = "90";
    counter.values["Status"] = QVariant();
    Rule serverless =
        rule("PerfCounter", QString(), "Counter", "\\Memory\\Available MBytes", QString(), "LOG");
    // Tests count positions in this order. Record 2 is the first NETSEND process rule, the row
    // with rowid 1 is the Spooler rule, and `mid(0, 4)` stops after the mixed-case service rule.
    return {rule("SystemService", "SRV01", "Service", "Spooler", "Stopped", "SMTP"),
            rule("SystemProcess", "SRV01", "Process", "notepad", "Running", "NETSEND"),
            rule("SystemProcess", "SRV01", "Process", "notepad", "Running", "NETSEND"),
            rule("SystemPrinter", "O'Brien", "Printer", "HP", "Stopped", "LOG"),
            rule("Systemservice", "SRV03", "Service", "Other", "Paused", "LOG"),
            counter,
            rule("SystemShare", "SRV02", "Share", "Public", "Stopped", "SMTP"),
            serverless};
}

} // namespace

// Each slot stores rules in the fixture's database, opens the window through the form registry,
// and checks the status panels, the boxes, the dialogs it raised and the rows left in the table.
class TestViewAlerts : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;
    // A QPointer clears itself if the window deletes itself, which lets `deleteThatRemovesNothing`
    // tell a closed window from a dangling one.
    QPointer<ViewAlerts> m_w;

    // Writes the rules through a connection of its own, with one prepared INSERT per rule and
    // every column name in double quotes so that names such as Year or Date are taken as columns.
    void store(const QList<Rule>& rules) {
        const QString name = "view-alerts-writer";
        {
            // The connection and query live in this inner scope so both are destroyed before
            // `removeDatabase`. Qt warns about a connection still in use otherwise.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(m_fx->databasePath());
            QVERIFY(db.open());
            for (const Rule& r : rules) {
                QStringList columns;
                QStringList marks;
                for (auto it = r.values.cbegin(); it != r.values.cend(); ++it) {
                    columns << QString("\"%1\"").arg(it.key());
                    marks << "?";
                }
                QSqlQuery q(db);
                QVERIFY(q.prepare(QString("INSERT INTO Alert (%1) VALUES (%2)")
                                      .arg(columns.join(", "), marks.join(", "))));
                for (const QVariant& v : r.values)
                    q.addBindValue(v.isValid() ? v : QVariant(QMetaType(QMetaType::QString)));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Runs one statement against the file while the window keeps its own connection open, to
    // change the table behind the window's back.
    void sql(const QString& statement) {
        const QString name = "view-alerts-sql";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(m_fx->databasePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // The cast yields null when the opened form is not a ViewAlerts, so `QVERIFY(open())` fails
    // instead of crashing later.
    ViewAlerts* open() {
        m_w = qobject_cast<ViewAlerts*>(ui::Forms::openByName("ViewAlerts"));
        return m_w;
    }
    // Per the tests: panel 1 holds the alarm mode, 2 the record position, 3 the filter caption and
    // 4 the notice about empty sets.
    QString panel(int i) const { return m_w->BarStatus->panelText(i); }
    // Every box of the seven frames, in the frame table's order.
    QStringList shown() const {
        QStringList out;
        for (QLineEdit* e :
             {m_w->Text1, m_w->Text2, m_w->Text3, m_w->Text20, m_w->ReyTextBox1, m_w->ReyTextBox2,
              m_w->ReyTextBox3, m_w->ReyTextBox4, m_w->Text5, m_w->Text6, m_w->Text7, m_w->Text8,
              m_w->Text21, m_w->Text22, m_w->Text23})
            out << e->text();
        return out;
    }
    // Builds what `shown()` should read: Domains and the server, then 13 blanks, with frame k's
    // values written from index 2 + 2k. For example, frame 5 with three values fills indices 12 to
    // 14 (Text21 to Text23), and frame 0 fills 2 and 3 (Text3, Text20).
    static QStringList boxes(const QString& server, int frame, const QStringList& values) {
        QStringList out{"LAB", server};
        for (int i = 0; i < 13; ++i)
            out << QString();
        for (int i = 0; i < values.size(); ++i)
            out[2 + 2 * frame + i] = values[i];
        return out;
    }
    // The server combo's items in the order it holds them.
    QStringList servers() const {
        QStringList out;
        for (int i = 0; i < m_w->Cbo->count(); ++i)
            out << m_w->Cbo->itemText(i);
        return out;
    }

private slots:
    // Runs once before all tests so the forms can be opened by name.
    void initTestCase() { WindowTable::registerWindows(); }
    // Each test gets a new fixture. `startUpEmpty` shows it holds no rules until `store` runs.
    void init() { m_fx = std::make_unique<AlertsFixture>(); }
    void cleanup() { m_fx.reset(); }

    // At start the first stored rule is shown; its mode fills panel 1 and its kind sits in the
    // hidden `txtSystemControl`.
    void startUpFull() {
        store(fixtureRules());
        QVERIFY(open());
        QCOMPARE(m_w->windowTitle(), QString("View / Delete alerts"));
        QCOMPARE(panel(2), QString(" Record 1 of 8"));
        QCOMPARE(panel(1), QString("Mode alarm: SMTP"));
        QCOMPARE(panel(4), QString());
        QCOMPARE(shown(), boxes("SRV01", 0, {"Spooler", "Stopped"}));
        QCOMPARE(m_w->txtSystemControl->text(), QString("SystemService"));
        QVERIFY(!m_w->txtSystemControl->isVisibleTo(m_w));
        QVERIFY(m_w->Text1->isReadOnly());
        // Distinct servers in order, the rule without a server left out.
        QCOMPARE(servers(), (QStringList{"O'Brien", "SRV01", "SRV02", "SRV03"}));
        // No server is picked at start even though the list is filled.
        QCOMPARE(m_w->Cbo->listIndex(), -1);
        // Three groups: filters, actions and help. The caption and item checks pin where each
        // command sits for the `SideMenuClick` calls below.
        QCOMPARE(m_w->xpSideMenu1->groupCount(), 3);
        QCOMPARE(m_w->xpSideMenu1->groupCaption(1), QString("Sorting..."));
        QCOMPARE(m_w->xpSideMenu1->itemCaption(1, 6), QString("Printers"));
        QCOMPARE(m_w->xpSideMenu1->itemCaption(2, 3), QString("Delete this alert"));
        QCOMPARE(m_w->xpSideMenu1->itemCaption(3, 1), QString(" About WMI"));
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
    }

    // Nothing is stored here, so the window opens on an empty table.
    void startUpEmpty() {
        QVERIFY(open());
        QCOMPARE(panel(4), QString("No alert Created!"));
        QCOMPARE(panel(2), QString());
        QCOMPARE(shown(), QStringList(15, QString()));
        QCOMPARE(m_w->Cbo->count(), 0);
    }

    // Without its database, table or a column: the reason in a box and an empty catalogue
    // whose moves, filters and delete do nothing.
    void missingDatabase_data() {
        QTest::addColumn<QByteArray>("schema"); // empty: no file
        QTest::addColumn<QString>("reason");
        // For a missing file, the message only has to name the database file.
        QTest::newRow("no file") << QByteArray() << "Schedule.sqlite";
        QTest::newRow("no table") << QByteArray("CREATE TABLE Other (x TEXT);")
                                  << "no such table: Alert";
        QByteArray noStatus = AlertsFixture::shippedSchema();
        // Removes the Status column from the shipped schema so that reading the rules fails on it.
        noStatus.replace("\"Status\" TEXT COLLATE NOCASE,", "");
        QTest::newRow("no Status column") << noStatus << "no such column: Status";
    }
    void missingDatabase() {
        QFETCH(QByteArray, schema);
        QFETCH(QString, reason);
        // The file goes first; only rows with a schema create a new one.
        QFile::remove(m_fx->databasePath());
        if (!schema.isEmpty()) m_fx->createSchedule(schema);
        QVERIFY(open());
        const QStringList messages = m_fx->dialogs.scripted.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
        QCOMPARE(panel(4), QString("No alert Created!"));
        // Each move, filter and the delete run on the empty catalogue. The message count that
        // stays at 1 shows the delete asked no question.
        m_w->CmdNext->click();
        m_w->SideMenuClick(1, 1);
        m_w->SideMenuClick(2, 1);
        m_w->SideMenuClick(2, 3);
        QCOMPARE(m_fx->dialogs.scripted.messages().size(), 1); // no delete question
        QCOMPARE(panel(2), QString());
        QCOMPARE(panel(3), QString());
        QCOMPARE(panel(4), QString("No alert Created!"));
        // The error leaves the window open.
        QVERIFY(m_w->isLoaded());
    }

    void kindFilters_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("panel4");
        QTest::addColumn<QStringList>("boxes");
        // Two rules match: "SystemService" and "Systemservice", so the service filter ignores
        // case.
        QTest::newRow("services, the case-free match too")
            << 1 << "Only service alerts"
            << " Record 1 of 2"
            << "" << boxes("SRV01", 0, {"Spooler", "Stopped"});
        QTest::newRow("processes") << 2 << "Only Process alerts"
                                   << " Record 1 of 2"
                                   << "" << boxes("SRV01", 1, {"notepad", "Running"});
        QStringList counter =
            boxes("SRV02", 5, {"\\Processor(_Total)\\% Processor Time", ">", "90"});
        // The counter rule and the rule without a server are both PerfCounter, hence two.
        QTest::newRow("perfmons") << 3 << "Only perfmon alerts"
                                  << " Record 1 of 2"
                                  << "" << counter;
        // On an empty set the position reads -1 of 0 and panel 4 gets "No record!".
        QTest::newRow("no sockets") << 4 << "Only socket alerts"
                                    << " Record -1 of 0"
                                    << "No record!" << QStringList(15, QString());
        QTest::newRow("shares") << 5 << "Only share alerts"
                                << " Record 1 of 1"
                                << "before" << boxes("SRV02", 3, {"Public", "Stopped"});
        // The filter that is captioned for printers still finds the kind stored as
        // "SystemPrinter".
        QTest::newRow("printers find SystemPrinter")
            << 6 << "Only printer alerts"
            << " Record 1 of 1"
            << "" << boxes("O'Brien", 4, {"HP", "Stopped"});
    }
    void kindFilters() {
        QFETCH(int, item);
        QFETCH(QString, caption);
        QFETCH(QString, position);
        QFETCH(QString, panel4);
        QFETCH(QStringList, boxes);
        store(fixtureRules());
        QVERIFY(open());
        // Presets panel 4 so each row shows whether its filter clears that panel or keeps it.
        m_w->BarStatus->setPanelText(4, "before");
        m_w->xpSideMenu1->clickItem(1, item);
        QCOMPARE(panel(3), caption);
        QCOMPARE(panel(2), position);
        QCOMPARE(panel(4), panel4);
        QCOMPARE(shown(), boxes);
        // Each kind filter resets the server combo's text.
        QCOMPARE(m_w->Cbo->text(), QString("all Servers"));
        QVERIFY(m_fx->dialogs.boxes().isEmpty()); // setting the text is no pick
    }

    // A move on the empty socket set writes "No Record!" with a capital R. A second socket filter
    // writes "No record!", the share filter keeps it while showing 1 of 1, and the service filter
    // clears it.
    void sharesKeepNoRecord() {
        store(fixtureRules());
        QVERIFY(open());
        m_w->FilterSocketAlerts();
        m_w->CmdNext->click();
        QCOMPARE(panel(4), QString("No Record!"));
        m_w->FilterSocketAlerts();
        m_w->FilterShareAlerts();
        QCOMPARE(panel(4), QString("No record!"));
        QCOMPARE(panel(2), QString(" Record 1 of 1"));
        m_w->FilterServiceAlerts();
        QCOMPARE(panel(4), QString());
    }

    // A kind that matches none of the six words exactly shows every column it holds and no
    // state: the rule shown before lends it none.
    void unknownKindShowsNoState() {
        store(fixtureRules());
        QVERIFY(open());
        m_w->FilterServiceAlerts();
        QCOMPARE(m_w->Text20->text(), QString("Stopped"));
        // Stale text in a state box that the next rule must not inherit.
        m_w->ReyTextBox2->setText("left over");
        m_w->CmdNext->click();
        // Under the service filter, record 2 is the "Systemservice" rule, whose kind matches none
        // of the six words exactly.
        QCOMPARE(panel(2), QString(" Record 2 of 2"));
        QCOMPARE(m_w->Text3->text(), QString("Other"));
        QCOMPARE(m_w->Text2->text(), QString("SRV03"));
        // The second box of frames 0 to 4, each of which holds a state.
        for (QLineEdit* when :
             {m_w->Text20, m_w->ReyTextBox2, m_w->ReyTextBox4, m_w->Text6, m_w->Text8})
            QCOMPARE(when->text(), QString());
        QCOMPARE(panel(1), QString("Mode alarm: LOG"));
    }

    void serverFilter_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("object");
        QTest::newRow("three rules: the second") << "SRV01"
                                                 << " Record 2 of 3"
                                                 << "notepad";
        QTest::newRow("an apostrophe") << "O'Brien"
                                       << " Record 1 of 1"
                                       << "HP";
    }
    void serverFilter() {
        QFETCH(QString, server);
        QFETCH(QString, position);
        QFETCH(QString, object);
        store(fixtureRules());
        QVERIFY(open());
        m_w->BarStatus->setPanelText(4, "kept");
        // Picking through the list index counts as a user pick and raises one box with flags 64.
        m_w->Cbo->setListIndex(m_w->Cbo->findText(server));
        QCOMPARE(m_fx->dialogs.boxes(), (QList<std::pair<QString, int>>{
                                            {"Displaying alert(s) for server : " + server, 64}}));
        // Two spaces precede the server in the caption.
        QCOMPARE(panel(3), " Only alerts for  " + server);
        // For SRV01 the window settles on the second of its three rules, the first process rule.
        QCOMPARE(panel(2), position);
        // A server pick leaves panel 4 untouched.
        QCOMPARE(panel(4), QString("kept"));
        QCOMPARE(m_w->Text2->text(), server);
        QVERIFY(shown().contains(object));
    }

    // Previous on the first record wraps to the last, and Next on the last wraps to the first.
    void wraps() {
        store(fixtureRules());
        QVERIFY(open());
        m_w->CmdPrevious->click();
        QCOMPARE(panel(2), QString(" Record 8 of 8"));
        m_w->CmdNext->click();
        QCOMPARE(panel(2), QString(" Record 1 of 8"));
        m_w->CmdLast->click();
        QCOMPARE(panel(2), QString(" Record 8 of 8"));
        m_w->CmdFirst->click();
        m_w->CmdNext->click();
        QCOMPARE(panel(2), QString(" Record 2 of 8"));
        // Record 2 is the first process rule, whose mode is NETSEND.
        QCOMPARE(panel(1), QString("Mode alarm: NETSEND"));
    }

    void deleteOneOfTwoEqualRules() {
        store(fixtureRules());
        QVERIFY(open());
        m_w->FilterProcessAlerts();
        // The answers are used in turn: Yes to the question, OK to the notice.
        m_fx->dialogs.scripted.msgBoxAnswers = {ui::Vb::Yes, ui::Vb::OK};
        m_w->SideMenuClick(2, 3);
        // Flags 4 + 32 + 256 combine Yes/No buttons, a question icon and the second button as
        // default.
        QCOMPARE(m_fx->dialogs.boxes(),
                 (QList<std::pair<QString, int>>{
                     {"Are you sure you want to delete this alert ?", 4 + 32 + 256},
                     {" Selected record has been deleted!", 0}}));
        // Only one of the two identical rows goes; the survivor is shown as 1 of 1.
        QCOMPARE(panel(2), QString(" Record 1 of 1"));
        QCOMPARE(m_w->ReyTextBox1->text(), QString("notepad"));
        const QList<StoredRow> rows = m_fx->rows();
        QCOMPARE(rows.size(), 7);
        int processes = 0;
        for (const StoredRow& r : rows)
            processes += r.value("SystemControl").toString() == "SystemProcess";
        QCOMPARE(processes, 1);
    }

    void deleteLastOfFour() {
        QList<Rule> four = fixtureRules().mid(0, 4);
        store(four);
        QVERIFY(open());
        // Deleting the last of four records wraps the view to the first remaining record, the
        // Spooler rule, as 1 of 3.
        m_w->CmdLast->click();
        m_fx->dialogs.scripted.msgBoxAnswers = {ui::Vb::Yes, ui::Vb::OK};
        m_w->DeleteCurrentAlert();
        QCOMPARE(panel(2), QString(" Record 1 of 3"));
        QCOMPARE(m_w->Text3->text(), QString("Spooler"));
        QCOMPARE(m_fx->rows().size(), 3);
    }

    void deleteOnlyRule() {
        store(fixtureRules());
        QVERIFY(open());
        // Leaves a set of exactly one rule, the share rule.
        m_w->FilterShareAlerts();
        m_fx->dialogs.scripted.msgBoxAnswers = {ui::Vb::Yes, ui::Vb::OK};
        m_w->DeleteCurrentAlert();
        QCOMPARE(shown(), QStringList(15, QString()));
        QCOMPARE(panel(1), QString());
        QCOMPARE(panel(2), QString());
        QCOMPARE(panel(4), QString("No record!"));
        QVERIFY(servers().contains("SRV02")); // the list is not refreshed
        QCOMPARE(m_fx->rows().size(), 7);
    }

    void answerNo() {
        store(fixtureRules());
        QVERIFY(open());
        m_w->CmdNext->click();
        // After a No the window raises nothing more and keeps record 2, and all eight rows stay.
        m_fx->dialogs.scripted.msgBoxAnswers = {ui::Vb::No};
        m_w->DeleteCurrentAlert();
        QCOMPARE(m_fx->dialogs.scripted.messages().size(), 1);
        QCOMPARE(panel(2), QString(" Record 2 of 8"));
        QCOMPARE(m_w->ReyTextBox1->text(), QString("notepad"));
        QCOMPARE(m_fx->rows().size(), 8);
    }

    // A rule gone from the table before the delete: the closing path, never the success
    // message.
    void deleteThatRemovesNothing() {
        store(fixtureRules());
        QVERIFY(open());
        // Removes the row shown, the Spooler rule, behind the window's back.
        sql("DELETE FROM Alert WHERE rowid = 1");
        m_fx->dialogs.scripted.msgBoxAnswers = {ui::Vb::Yes};
        m_w->DeleteCurrentAlert();
        QCOMPARE(m_fx->dialogs.scripted.messages(),
                 QStringList{"Are you sure you want to delete this alert ?"});
        // The window either deleted itself or is no longer loaded.
        QVERIFY(!m_w || !m_w->isLoaded());
        QCOMPARE(m_fx->rows().size(), 7);
    }

    void viewAllOnAnEmptyTable() {
        store(fixtureRules().mid(0, 1));
        QVERIFY(open());
        // Empties the table after the window has read its rules.
        sql("DELETE FROM Alert");
        m_w->BarStatus->setPanelText(4, "x");
        // Showing all on the now-empty table still shows the rule read at start, as 1 of 1, and
        // clears panel 4.
        m_w->ShowAllAlerts();
        QCOMPARE(panel(4), QString());
        QCOMPARE(panel(3), QString("All alerts"));
        QCOMPARE(panel(2), QString(" Record 1 of 1"));
        QCOMPARE(panel(1), QString("Mode alarm: SMTP"));
        QCOMPARE(m_w->Text3->text(), QString("Spooler"));
    }

    // A snapshot: a rule appended meanwhile shows once the set is opened again.
    void snapshot() {
        store(fixtureRules().mid(0, 1));
        QVERIFY(open());
        // Appends a rule while the window is open.
        store(fixtureRules().mid(1, 1));
        // Moving still sees only the one rule read at opening, so Next wraps to 1 of 1.
        m_w->CmdNext->click();
        QCOMPARE(panel(2), QString(" Record 1 of 1"));
        m_w->ShowAllAlerts();
        QCOMPARE(panel(2), QString(" Record 1 of 2"));
    }

    // Maps a stored schedule text to the words shown. "all" and "" read as every month or every
    // hour, but a case differing from "all" is kept as stored. An hour list is recognised only in
    // its exact stored form: "0,12" becomes "Every 12 hours" while "0,12," stays raw. Minute lists
    // carry a trailing comma, "0," alone reads "None", and minute "all" or "" pass through
    // unchanged.
    void detailsWording_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("words");
        using alerts::ScheduleBox;
        const int month = int(ScheduleBox::Month), day = int(ScheduleBox::Day),
                  hour = int(ScheduleBox::Hour), minute = int(ScheduleBox::Minute);
        QTest::newRow("month all") << month << "all"
                                   << "Every month";
        QTest::newRow("month empty") << month << ""
                                     << "Every month";
        QTest::newRow("months listed") << month << "January,March,"
                                       << "January,March,";
        QTest::newRow("day all") << day << "all"
                                 << "Every day";
        QTest::newRow("days listed") << day << "Monday,friday,"
                                     << "Monday,friday,";
        QTest::newRow("hour empty") << hour << ""
                                    << "Every hour";
        QTest::newRow("hour all") << hour << "all"
                                  << "Every hour";
        QTest::newRow("12 hours") << hour << "0,12"
                                  << "Every 12 hours";
        QTest::newRow("12 hours with comma") << hour << "0,12,"
                                             << "0,12,";
        QTest::newRow("6 hours") << hour << "0,6,12,18,"
                                 << "Every 6 hours";
        QTest::newRow("3 hours") << hour << "0,3,6,9,12,15,18,21,"
                                 << "Every 3 hours";
        QTest::newRow("5 minutes") << minute << "5,10,15,20,25,30,35,40,45,50,55,0,"
                                   << "Every 5 minutes";
        QTest::newRow("15 minutes") << minute << "15,30,45,0,"
                                    << "Every 15 minutes";
        QTest::newRow("30 minutes") << minute << "30,0,"
                                    << "Every 30 minutes";
        QTest::newRow("none") << minute << "0,"
                              << "None";
        QTest::newRow("minute all") << minute << "all"
                                    << "all";
        QTest::newRow("minute empty") << minute << ""
                                      << "";
        QTest::newRow("case counts") << month << "ALL"
                                     << "ALL";
    }
    // Calls the wording function directly, without any window.
    void detailsWording() {
        QFETCH(int, box);
        QFETCH(QString, stored);
        QFETCH(QString, words);
        QCOMPARE(alerts::scheduleWords(alerts::ScheduleBox(box), stored), words);
    }

    void details() {
        QList<Rule> rules = fixtureRules();
        const QString subject = "Spooler stopped on SRV01: restart it and tell the on-call team";
        // A subject longer than its box.
        rules[0].values["Subject"] = subject;
        store(rules);
        QVERIFY(open());
        // Opens the details of the current rule in a separate form named "Parameter".
        m_w->SideMenuClick(2, 2);
        ui::Form* p = ui::Forms::findByName("Parameter");
        QVERIFY(p);
        auto text = [p](const char* box) { return p->findChild<QLineEdit*>(box)->text(); };
        QCOMPARE(text("Text5"), QString("smtp.lab"));
        QCOMPARE(text("Text6"), QString("ops@lab"));
        QCOMPARE(text("Text7"), QString("boss@lab"));
        QCOMPARE(text("Text8"), subject);
        // Longer than its box, the subject shows from its start.
        for (const char* box : {"Text5", "Text6", "Text7", "Text8", "Text12", "Text19", "Text16",
                                "Text17"})
            QCOMPARE(p->findChild<QLineEdit*>(box)->cursorPosition(), 0);
        QCOMPARE(text("Text12"), QString("Every month"));
        QCOMPARE(text("Text19"), QString("Every day"));
        QCOMPARE(text("Text16"), QString("Every hour"));
        QCOMPARE(text("Text17"), QString("Every 15 minutes"));
        m_w->CmdNext->click();
        // The details form keeps showing the earlier rule until the details are asked for again.
        QCOMPARE(text("Text5"), QString("smtp.lab")); // not refreshed by a move
        m_w->ShowAlertDetails();
        // Asking again reloads the form for the NETSEND rule, whose first box reads a different
        // text than the SMTP server.
        QCOMPARE(text("Text5"), QString("Vastelin Station")); // a NETSEND rule
        // Closing the catalogue leaves the details form open.
        m_w->CmdClose->click();
        QVERIFY(!ui::Forms::find<ViewAlerts>());
        QVERIFY(ui::Forms::findByName("Parameter")); // stays open
    }

    void detailsOfNothing() {
        store(fixtureRules());
        QVERIFY(open());
        // Leaves the current set empty.
        m_w->FilterSocketAlerts();
        m_w->ShowAlertDetails();
        // Asking for details then raises only this box, with flags 5, and opens no form.
        QCOMPARE(m_fx->dialogs.boxes(),
                 (QList<std::pair<QString, int>>{
                     {" No alert available, you must create a alert first! ", 5}}));
        QVERIFY(!ui::Forms::findByName("Parameter"));
    }

    // The cursor's positions off the rules and after a delete.
    void cursorPositions() {
        store(fixtureRules().mid(0, 3));
        db::LocalDatabase base;
        base.open(m_fx->databasePath());
        alerts::AlertCursor c;
        // Lowercase "srv01" matches the three SRV01 rows. Positions start at 1.
        c.open(base.database(), "Alert", "Server", "srv01");
        QCOMPARE(c.count(), 3);
        QCOMPARE(c.position(), 1);
        // Moving before the first record sets BOF and a position constant instead of 0.
        c.movePrevious();
        QVERIFY(c.bof());
        QCOMPARE(c.position(), alerts::AlertCursor::kPositionBof);
        c.moveLast();
        // Moving past the last record sets EOF and its own constant.
        c.moveNext();
        QVERIFY(c.eof());
        QCOMPARE(c.position(), alerts::AlertCursor::kPositionEof);
        c.moveFirst();
        c.moveNext();
        // Column names are matched regardless of case here.
        QCOMPARE(c.value("process"), QString("notepad"));
        QCOMPARE(c.value("Counter"), QString()); // NULL reads as ""
        // Deletes record 2, the first of the two equal process rules.
        c.deleteCurrent(base.database());
        QCOMPARE(c.count(), 2);
        c.moveNext();
        // The next move lands on position 2, the remaining process rule.
        QCOMPARE(c.position(), 2);
        QCOMPARE(c.value("Process"), QString("notepad"));
        // Reopening on a value no row holds leaves the position unknown, with both BOF and EOF
        // set.
        c.open(base.database(), "Alert", "SystemControl", "nothing");
        QCOMPARE(c.position(), alerts::AlertCursor::kPositionUnknown);
        QVERIFY(c.bof() && c.eof());
    }
};

// Builds the application object and runs every private slot of the test class, with `init` and
// `cleanup` around each one.
QTEST_MAIN(TestViewAlerts)
#include "tst_viewalerts.moc"
