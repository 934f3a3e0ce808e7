// The four graph windows, driven as a person would: pick a log, choose, print, capture, close.
#include "graphs/GraphWindows.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/Formats.h"
#include "support/PrivateMounts.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/PictureBox.h"
#include "ui/RunPump.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace graphs;

namespace {
// Sends the pending deleteLater deletions now, so windows unloaded or closed are really destroyed
// before a QPointer is checked or the folder removed.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A line of the agent's log: date, time, domain, column 4, column 5, column 6, mode, alarm.
QString logLine(const QString& time, const QString& four, const QString& five, const QString& six) {
    // Fields are joined by single spaces; the date, domain LAB and the last two columns are the
    // same for every line, only time and columns four to six vary.
    return QStringLiteral("1/2/2024 %1 LAB %2 %3 %4 Auto No").arg(time, four, five, six);
}

// Lines at one-minute steps for one object on one server, one per state.
QStringList lines(const QStringList& states, const QString& four = QStringLiteral("SRV01"),
                  const QString& five = QStringLiteral("svchost")) {
    // The minute is the index padded to two digits, so the first state is at 08:00:00 and the
    // second at 08:01:00.
    QStringList out;
    for (int i = 0; i < states.size(); ++i)
        out << logLine(QStringLiteral("08:%1:00").arg(i, 2, 10, QLatin1Char('0')), four, five,
                       states[i]);
    return out;
}

struct WindowKind {
    QString name;
    QString word; // in the log's name
};

// Maps an objectName to the form type to open; any other name opens PrinterGraph. The result may
// be null when the window does not stay open, which missingDatabaseClosesTheWindow and
// busyDatabaseAsksThenCloses check.
ui::Form* openWindow(const QString& name) {
    if (name == QLatin1String("ProcessGraph")) return ui::Forms::open<ProcessGraph>();
    if (name == QLatin1String("Perfmongraph")) return ui::Forms::open<Perfmongraph>();
    if (name == QLatin1String("WinsockGraph")) return ui::Forms::open<WinsockGraph>();
    return ui::Forms::open<PrinterGraph>();
}

// The word each window uses in its log and database file names; like openWindow, any other name
// falls to Printer.
QString wordOf(const QString& window) {
    if (window == QLatin1String("ProcessGraph")) return QStringLiteral("Process");
    if (window == QLatin1String("Perfmongraph")) return QStringLiteral("Perfmon");
    if (window == QLatin1String("WinsockGraph")) return QStringLiteral("Winsock");
    return QStringLiteral("Printer");
}
} // namespace

class TestGraphWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void edgeCases_data();
    void edgeCases();
    void emptyTableAtLoading_data();
    void emptyTableAtLoading();
    void awkwardNamesAreValues_data();
    void awkwardNamesAreValues();
    void failedDrawShowsNoOldFigures();
    void manyRowsDraw();
    void blankLinesAreNoRecords_data();
    void blankLinesAreNoRecords();
    void closeDuringImportWaitsForItsEnd_data();
    void closeDuringImportWaitsForItsEnd();
    void demoLogsOpenOnTheirFirstPair_data();
    void demoLogsOpenOnTheirFirstPair();
    void cancelledPickKeepsTheTable();
    void pickedFileIsRead();
    void refusedRowShowsOneBoxAndKeepsRows();
    void closeEmptiesTheTable();
    void missingDatabaseClosesTheWindow();
    void busyDatabaseAsksThenCloses();
    void missingTableKeepsTheWindow();
    void printing();
    void failedPrintShowsOneBox();
    void capture();
    void failedCaptureShowsNoSuccess();
    void pictureFollowsTheWindow();
    void resizeOfEmptyPrinterWindow();
    void readOnlyFolderIsShown_data();
    void readOnlyFolderIsShown();
    void pickedFileNotStored_data();
    void pickedFileNotStored();
    void storeFailureSaysWhy_data();
    void storeFailureSaysWhy();

private:
    QString writeLog(const QString& window, const QStringList& content,
                     const QString& date = QStringLiteral("01022024"));
    ui::Form* openAndImport(const QString& window, const QStringList& content);
    QString panel(ui::Form* w, int n) const;
    QString label(ui::Form* w, const QString& name) const;
    qint64 exportRows(const QString& word) const;

    // A fresh scratch program folder for each test, made in init and removed in cleanup.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Records every box shown and feeds queued answers to file pickers and message boxes;
    // printFolder receives print jobs.
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    QString m_readOnly; // a folder made read-only (or full) for the test
};

// Each test gets its own folder and the four databases built from their .sql schemas, dialogs that
// print into Captures, and a clock pinned to a fixed moment so printed titles can be compared.
void TestGraphWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    // The four graph databases only: each database made costs the disk a sync.
    for (const char* word : {"Perfmon", "Process", "Winsock", "Printer"}) {
        const QString base = QStringLiteral("Databases/database") + QLatin1String(word);
        db::SchemaInstaller::createDatabase(
            m_folder->file(base + QStringLiteral(".sqlite")),
            QString::fromUtf8(m_folder->readFile(base + QStringLiteral(".sql"))));
    }
    m_dialogs = std::make_unique<ScriptedInteraction>();
    m_dialogs->printFolder = m_folder->file(QStringLiteral("Captures"));
    Clock::setNow(QDateTime(QDate(2024, 1, 3), QTime(9, 30, 0)));
}

// Windows are unloaded and deleted first, then the read-only or full mount is undone, and only
// then is the folder removed, so nothing of the test still uses the files being removed; the clock
// is unpinned last.
void TestGraphWindows::cleanup() {
    ui::Forms::unloadAll();
    flushDeletes();
    if (!m_readOnly.isEmpty()) PrivateMounts::unmount(m_readOnly);
    m_readOnly.clear();
    m_dialogs.reset();
    m_folder.reset();
    Clock::setNow(QDateTime());
}

// Writes Log/<date><word>.log, such as 01022024Process.log, with CRLF line ends including one
// after the last line, and returns its full path for fileAnswers.
QString TestGraphWindows::writeLog(const QString& window, const QStringList& content,
                                   const QString& date) {
    const QString name = date + wordOf(window) + QStringLiteral(".log");
    m_folder->writeFile(QStringLiteral("Log/") + name,
                        (content.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return m_folder->file(QStringLiteral("Log/") + name);
}

// The log path is queued before SelectFile1 is clicked because the click opens the file picker,
// which takes the queued answer; if the window did not open, no log is written.
ui::Form* TestGraphWindows::openAndImport(const QString& window, const QStringList& content) {
    ui::Form* w = openWindow(window);
    if (!w) return nullptr;
    m_dialogs->fileAnswers << writeLog(window, content);
    w->findChild<QPushButton*>(QStringLiteral("SelectFile1"))->click();
    return w;
}

// Text of status bar panel n, numbered 1 to 5 in these tests.
QString TestGraphWindows::panel(ui::Form* w, int n) const {
    return w->findChild<ui::StatusBar*>(QStringLiteral("BarStatus"))->panelText(n);
}

QString TestGraphWindows::label(ui::Form* w, const QString& name) const {
    const QLabel* l = w->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

// Counts the Export rows through a connection of its own, so the figure is what is stored, not
// what a window shows; -1 when the query yields no row.
qint64 TestGraphWindows::exportRows(const QString& word) const {
    db::LocalDatabase database;
    database.open(
        m_folder->file(QStringLiteral("Databases/database") + word + QStringLiteral(".sqlite")));
    QSqlQuery q(database.database());
    q.exec(QStringLiteral("SELECT count(*) FROM Export"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Counting rules pinned by the rows: for processes, Unreachable and UnKnown count as failed while
// Stopped does not, so "Running, Stopped, UnKnown, 4 Running, Stopped" gives 5 running, 2 stopped,
// 1 failed and 88 % (7 of 8); three Unreachable of eight give 62 % availability and 37 % outage.
// States written otherwise, such as Paused, UNKNOWN or lowercase true and idle, make the draw fail
// and leave panels 2 to 5 empty.
void TestGraphWindows::edgeCases_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("panels");   // 1 to 5
    QTest::addColumn<QStringList>("labels");   // count 1, count 2, outage
    QTest::addColumn<QStringList>("messages"); // the failing draws' boxes; none: "loaded..."
    const QStringList eight = {"Running",     "Running", "Unreachable", "Running",
                               "Unreachable", "Running", "Unreachable", "Running"};
    QTest::newRow("process, all running")
        << "ProcessGraph" << lines({"Running", "Running", "Running", "Running"})
        << QStringList{"Total Controls : 4", "Failed: 0", "Availability   : 100 %", "", ""}
        << QStringList{"4", "0", "Outage : 0 %"} << QStringList{};
    QTest::newRow("process, 3 of 8 unreachable")
        << "ProcessGraph" << lines(eight)
        << QStringList{"Total Controls : 8", "Failed: 3", "Availability   : 62 %", "", ""}
        << QStringList{"5", "0", "Outage : 37 %"} << QStringList{};
    QTest::newRow("process, 1 of 8")
        << "ProcessGraph"
        << lines({"Running", "Stopped", "UnKnown", "Running", "Running", "Running", "Running",
                  "Stopped"})
        << QStringList{"Total Controls : 8", "Failed: 1", "Availability   : 88 %", "", ""}
        << QStringList{"5", "2", "Outage : 12 %"} << QStringList{};
    QTest::newRow("process, Paused")
        << "ProcessGraph" << lines({"Running", "Paused"})
        << QStringList{"Total Controls : 2", "", "", "", ""} << QStringList{"", "", ""}
        << QStringList{"Graph error in Process"};
    QTest::newRow("process, UNKNOWN")
        << "ProcessGraph" << lines({"UNKNOWN"}) << QStringList{"Total Controls : 1", "", "", "", ""}
        << QStringList{"", "", ""} << QStringList{"Graph error in Process"};
    QTest::newRow("process, a draw that cannot complete")
        << "ProcessGraph" << lines({"910000000000000", "910000000000000"})
        << QStringList{"Total Controls : 2", "", "", "", ""} << QStringList{"0", "0", ""}
        << QStringList{"Graph error in Process"};
    QTest::newRow("process, numbers")
        << "ProcessGraph" << lines({"50", "12.5"})
        << QStringList{"Total Controls : 2", "Failed: 0", "Availability   : 100 %", "", ""}
        << QStringList{"0", "0", "Outage : 0 %"} << QStringList{};
    // Unknown counts as failed and is left out of the average: 10 and 20 give Average 15, Last
    // Value 20, and 2 of 3 good gives 67 %.
    QTest::newRow("perfmon, 10 Unknown 20")
        << "Perfmongraph" << lines({"10", "Unknown", "20"})
        << QStringList{"Controls: 3", "Failed: 1", "Availability: 67 %", "Last Value: 20",
                       "Average: 15"}
        << QStringList{"<none>", "<none>", "<none>"} << QStringList{};
    QTest::newRow("perfmon, all NotChecked")
        << "Perfmongraph" << lines({"NotChecked", "NotChecked"})
        << QStringList{"Controls: 2", "Failed: 2", "Availability: 0 %", "Last Value: NotChecked",
                       "Average: 0"}
        << QStringList{"<none>", "<none>", "<none>"} << QStringList{};
    QTest::newRow("perfmon, 1 and 2")
        << "Perfmongraph" << lines({"1", "2"})
        << QStringList{"Controls: 2", "Failed: 0", "Availability: 100 %", "Last Value: 2",
                       "Average: 1.5"}
        << QStringList{"<none>", "<none>", "<none>"} << QStringList{};
    QTest::newRow("perfmon, UnKnown is no word here")
        << "Perfmongraph" << lines({"1", "UnKnown"}) << QStringList{"Controls: 2", "", "", "", ""}
        << QStringList{"<none>", "<none>", "<none>"}
        << QStringList{QStringLiteral(" System Error N° 13\r\n") + QString(80, '-') +
                       QStringLiteral("\r\nError: Type mismatch\r\n\r\n")};
    // A value that is no number, as the agent wrote it in another locale or could not read it.
    for (const char* bad : {"12,5", "n/a"})
        QTest::addRow("perfmon, %s", bad)
            << "Perfmongraph" << lines({"10", QString::fromLatin1(bad), "20"})
            << QStringList{"Controls: 3", "", "", "", ""}
            << QStringList{"<none>", "<none>", "<none>"}
            << QStringList{QStringLiteral(" System Error N° 13\r\n") + QString(80, '-') +
                           QStringLiteral("\r\nError: Type mismatch\r\n\r\n")};
    // True and False are counted in the two labels and only Unreachable as failed: 6 of 8 gives 75
    // %.
    QTest::newRow("socket, 2 false 2 unreachable of 8")
        << "WinsockGraph"
        << lines({"True", "False", "Unreachable", "True", "False", "True", "Unreachable", "True"},
                 "host01", "445")
        << QStringList{"Total Controls : 8", "Failed: 2", "Availability   : 75 %", "", ""}
        << QStringList{"4", "2", "<none>"} << QStringList{};
    QTest::newRow("socket, true") << "WinsockGraph" << lines({"True", "true"}, "host01", "445")
                                  << QStringList{"Total Controls : 2", "", "", "", ""}
                                  << QStringList{"", "", "<none>"}
                                  << QStringList{"Graph error in socket"};
    QTest::newRow("socket, Running")
        << "WinsockGraph" << lines({"Running"}, "host01", "445")
        << QStringList{"Total Controls : 1", "", "", "", ""} << QStringList{"", "", "<none>"}
        << QStringList{"Graph error in socket"};
    // Idle counts as failed, Stopped does not, so three Stopped give 100 %.
    QTest::newRow("printer, 3 running 1 idle")
        << "PrinterGraph" << lines({"Running", "Idle", "Running", "Running"}, "SRV01", "HP4")
        << QStringList{"Controls: 4", "Failed: 1", "Availability: 75 %", "Running: 3", "Stopped: 0"}
        << QStringList{"<none>", "<none>", "<none>"} << QStringList{};
    QTest::newRow("printer, all stopped")
        << "PrinterGraph" << lines({"Stopped", "Stopped", "Stopped"}, "SRV01", "HP4")
        << QStringList{"Controls: 3", "Failed: 0", "Availability: 100 %", "Running: 0",
                       "Stopped: 3"}
        << QStringList{"<none>", "<none>", "<none>"} << QStringList{};
    QTest::newRow("printer, idle")
        << "PrinterGraph" << lines({"Running", "idle"}, "SRV01", "HP4")
        << QStringList{"Controls: 2", "", "", "", ""} << QStringList{"<none>", "<none>", "<none>"}
        << QStringList{"Graph error in Printer"};
}

// Checks the five panels, the two count labels and the outage label, then the boxes: "loaded..."
// appears only when no failing draw is expected, and every stored log line is in Export even when
// the draw fails.
void TestGraphWindows::edgeCases() {
    QFETCH(QString, window);
    QFETCH(QStringList, log);
    QFETCH(QStringList, panels);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, messages);
    ui::Form* w = openAndImport(window, log);
    QVERIFY(w);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(panel(w, n), panels[n - 1]);
    const auto* gw = static_cast<GraphWindow*>(w);
    const QString count1 = gw->config().counts == GraphWindowConfig::Counts::Labels
                               ? gw->config().countLabels[0]
                               : QStringLiteral("none1");
    const QString count2 = gw->config().counts == GraphWindowConfig::Counts::Labels
                               ? gw->config().countLabels[1]
                               : QStringLiteral("none2");
    QCOMPARE(label(w, count1), labels[0]);
    QCOMPARE(label(w, count2), labels[1]);
    QCOMPARE(gw->outageLabel ? gw->outageLabel->text() : QStringLiteral("<none>"), labels[2]);
    // The import ends with "loaded..." when its graph drew; a failing draw shows its box instead.
    QStringList shown = m_dialogs->messages();
    QCOMPARE(shown.contains(QStringLiteral("loaded...")), messages.isEmpty());
    shown.removeAll(QStringLiteral("loaded..."));
    for (const QString& m : messages)
        QVERIFY2(shown.contains(m), qPrintable(shown.join(QLatin1Char('|'))));
    if (messages.isEmpty()) QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(exportRows(wordOf(window)), log.size());
}

void TestGraphWindows::emptyTableAtLoading_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("none");
    QTest::addColumn<int>("panels");
    QTest::addColumn<QString>("text1");
    QTest::newRow("process") << "ProcessGraph"
                             << "None" << 3 << "";
    QTest::newRow("perfmon") << "Perfmongraph"
                             << "Néant" << 5 << "No selection...";
    QTest::newRow("socket") << "WinsockGraph"
                            << "None" << 3 << "";
    QTest::newRow("printer") << "PrinterGraph"
                             << "None" << 5 << "No selection...";
}

// With Export empty at open, the object list holds one disabled placeholder, the server list
// (where there is one) stays enabled on "None", and the first `panels` panels read " No entry !"
// while the rest are empty.
void TestGraphWindows::emptyTableAtLoading() {
    QFETCH(QString, window);
    QFETCH(QString, none);
    QFETCH(int, panels);
    auto* w = static_cast<GraphWindow*>(openWindow(window));
    QVERIFY(w);
    QCOMPARE(w->objectList->count(), 1);
    QCOMPARE(w->objectList->itemText(0), none);
    QVERIFY(!w->objectList->isEnabled());
    if (w->Combo_Server) {
        QCOMPARE(w->Combo_Server->itemText(0), QStringLiteral("None"));
        QVERIFY(w->Combo_Server->isEnabled());
    }
    QCOMPARE(w->List_Type->count(), 9);
    QCOMPARE(w->List_Type->itemText(8), QStringLiteral(" Sectors"));
    // The type list has 9 entries ending with " Sectors"; Perfmongraph starts on index 5, the
    // others on 4.
    QCOMPARE(w->List_Type->listIndex(), window == QLatin1String("Perfmongraph") ? 5 : 4);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(panel(w, n), n <= panels ? QStringLiteral(" No entry !") : QString());
    if (w->outageLabel) QCOMPARE(w->outageLabel->text(), QStringLiteral("Outage : 0 %"));
    for (QLabel* l : w->countLabels)
        if (l) QCOMPARE(l->text(), QString());
    QTEST(w->Text1->text(), "text1");
    QVERIFY(m_dialogs->messages().isEmpty());
    // The one-point graph was drawn: axes and the point on the white background.
    const QImage image = w->graphe->surface().image();
    // Counts pixels with a gray level below 128; more than 100 shows axes and a point were drawn
    // on the white background.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 100);
}

// Object names with quote characters, with a column's name, and one that reads like SQL text: each
// must be matched as a plain value.
void TestGraphWindows::awkwardNamesAreValues_data() {
    QTest::addColumn<QString>("object");
    QTest::newRow("double quote") << "a\"b";
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("Status") << "Status";
    QTest::newRow("or") << "x\"or\"1\"=\"1";
}

// The awkward name is expected as first item; selecting it must count exactly its two rows, one
// Running and one Stopped, with no graph error.
void TestGraphWindows::awkwardNamesAreValues() {
    QFETCH(QString, object);
    QStringList log = lines({"Running", "Stopped"}, QStringLiteral("SRV01"), object);
    log << lines({"Running", "Running", "Running"}, QStringLiteral("SRV01"), QStringLiteral("zz"));
    ui::Form* w = openAndImport(QStringLiteral("ProcessGraph"), log);
    QVERIFY(w);
    auto* list = w->findChild<ui::ComboBox*>(QStringLiteral("List_Process"));
    QCOMPARE(list->itemText(0), object);
    list->setListIndex(0);
    QCOMPARE(panel(w, 1), QStringLiteral("Total Controls : 2"));
    QCOMPARE(label(w, QStringLiteral("LabRunning")), QStringLiteral("1"));
    QCOMPARE(label(w, QStringLiteral("LabStopped")), QStringLiteral("1"));
    QVERIFY(!m_dialogs->messages().contains(QStringLiteral("Graph error in Process")));
}

// svchost is selected first: 1 Unreachable of 4 gives 25 % outage. Selecting "zz", whose state
// "Bogus" cannot be drawn, keeps only the control count and clears panels 2 and 3, the outage and
// the running label instead of leaving svchost's figures.
void TestGraphWindows::failedDrawShowsNoOldFigures() {
    QStringList log = lines({"Running", "Unreachable", "Running", "Running"});
    log << lines({"Running", "Bogus"}, QStringLiteral("SRV01"), QStringLiteral("zz"));
    auto* w = static_cast<GraphWindow*>(openAndImport(QStringLiteral("ProcessGraph"), log));
    QVERIFY(w);
    QCOMPARE(w->objectList->currentText(), QStringLiteral("svchost"));
    QCOMPARE(panel(w, 2), QStringLiteral("Failed: 1"));
    QCOMPARE(w->outageLabel->text(), QStringLiteral("Outage : 25 %"));
    w->objectList->setListIndex(1); // "zz": a state that is no number
    QCOMPARE(m_dialogs->messages().last(), QStringLiteral("Graph error in Process"));
    QCOMPARE(panel(w, 1), QStringLiteral("Total Controls : 2"));
    QCOMPARE(panel(w, 2), QString());
    QCOMPARE(panel(w, 3), QString());
    QCOMPARE(w->outageLabel->text(), QString());
    QCOMPARE(label(w, QStringLiteral("LabRunning")), QString());
}

// 40000 rows, every tenth Unreachable: 4000 failed, 36000 running, 90 %. Times come from i as
// hours, minutes and seconds, so the last row is 11:06:39 and all times differ.
void TestGraphWindows::manyRowsDraw() {
    QStringList states;
    for (int i = 0; i < 40000; ++i)
        states << (i % 10 == 0 ? QStringLiteral("Unreachable") : QStringLiteral("Running"));
    QStringList log;
    for (int i = 0; i < states.size(); ++i)
        log << logLine(QStringLiteral("%1:%2:%3")
                           .arg(i / 3600, 2, 10, QLatin1Char('0'))
                           .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(i % 60, 2, 10, QLatin1Char('0')),
                       QStringLiteral("SRV01"), QStringLiteral("svchost"), states[i]);
    ui::Form* w = openAndImport(QStringLiteral("ProcessGraph"), log);
    QVERIFY(w);
    QCOMPARE(panel(w, 1), QStringLiteral("Total Controls : 40000"));
    QCOMPARE(panel(w, 2), QStringLiteral("Failed: 4000"));
    QCOMPARE(panel(w, 3), QStringLiteral("Availability   : 90 %"));
    QCOMPARE(label(w, QStringLiteral("LabRunning")), QStringLiteral("36000"));
}

void TestGraphWindows::blankLinesAreNoRecords_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("four");
    QTest::addColumn<QString>("five");
    QTest::addColumn<QString>("six");
    QTest::newRow("process") << "ProcessGraph"
                             << "SRV01"
                             << "svchost"
                             << "Running";
    QTest::newRow("perfmon") << "Perfmongraph"
                             << "SRV01"
                             << "\\Memory\\Pages/sec"
                             << "12";
    QTest::newRow("socket") << "WinsockGraph"
                            << "host01"
                            << "445"
                            << "True";
    QTest::newRow("printer") << "PrinterGraph"
                             << "SRV01"
                             << "HP4"
                             << "Running";
}

// Blank lines, inside the log or doubling its last line end, store nothing and select nothing.
void TestGraphWindows::blankLinesAreNoRecords() {
    QFETCH(QString, window);
    QFETCH(QString, four);
    QFETCH(QString, five);
    QFETCH(QString, six);
    // Two equal records with a line of blanks and a tab between them, and an empty last entry that
    // writeLog turns into a doubled CRLF at the end.
    QStringList log = lines({six, six}, four, five);
    log.insert(1, QStringLiteral("       \t "));
    log << QString();
    auto* w = static_cast<GraphWindow*>(openAndImport(window, log));
    QVERIFY(w);
    // Only "loaded..." may be shown, two rows stored and drawn, and the record's object selected.
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("loaded...")});
    QCOMPARE(exportRows(wordOf(window)), 2);
    QCOMPARE(w->objectList->currentText(), five);
    QCOMPARE(w->graphRowCount(), 2);
}

// A close asked while a log is read (the event loop turns meanwhile), from the frame or with the
// Close button, stops the reading; the window closes once the pick is over, with nothing stored
// and no box.
void TestGraphWindows::closeDuringImportWaitsForItsEnd_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("frame") << false;
    QTest::newRow("Close button") << true;
}

void TestGraphWindows::closeDuringImportWaitsForItsEnd() {
    QFETCH(bool, byButton);
    auto* w = static_cast<GraphWindow*>(openWindow(QStringLiteral("ProcessGraph")));
    QVERIFY(w);
    QStringList log;
    // Fifty records, one per server SRV0 to SRV49, so the read takes enough steps for the event
    // loop to turn during it.
    for (int i = 0; i < 50; ++i)
        log << lines({"Running"}, QStringLiteral("SRV%1").arg(i));
    m_dialogs->fileAnswers << writeLog(QStringLiteral("ProcessGraph"), log);
    m_dialogs->asked.clear();
    // A zero budget lets the timer below fire while the log is read; the default is restored right
    // after the click, before any check can return early.
    ui::RunPump::setBudgetMs(0);
    bool turned = false;
    bool loadedDuringTurn = true;
    // Fires only when the event loop turns inside the import; it records that the window is loaded
    // both before and after the close request, so the close is held until the pick is over.
    QTimer::singleShot(0, w, [&] {
        turned = true;
        loadedDuringTurn = w->isLoaded();
        if (byButton)
            w->closeButton->click();
        else
            w->close();
        loadedDuringTurn = loadedDuringTurn && w->isLoaded();
    });
    // Watches the window's deletion, proven after flushDeletes at the end.
    QPointer<GraphWindow> alive(w);
    w->SelectFile1->click();
    ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
    QVERIFY(turned);
    QVERIFY(loadedDuringTurn);
    QCOMPARE(ui::Forms::findByName(QStringLiteral("ProcessGraph")), nullptr);
    QVERIFY(m_dialogs->messages().isEmpty());
    // The stopped read stores no row.
    QCOMPARE(exportRows(QStringLiteral("Process")), 0);
    flushDeletes();
    QVERIFY(!alive);
}

// Four windows by three days: twelve rows, each a log expected in the program folder's Log
// directory.
void TestGraphWindows::demoLogsOpenOnTheirFirstPair_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    for (const char* window : {"ProcessGraph", "Perfmongraph", "WinsockGraph", "PrinterGraph"}) {
        for (const char* day : {"03042024", "03052024", "03062024"}) {
            const QString file =
                QLatin1String(day) + wordOf(QLatin1String(window)) + QStringLiteral(".log");
            QTest::newRow(qPrintable(file)) << QString::fromLatin1(window) << file;
        }
    }
}

// Every shipped agent log opens its window on a graph: the first object and server listed
// are a pair the log holds.
void TestGraphWindows::demoLogsOpenOnTheirFirstPair() {
    QFETCH(QString, window);
    QFETCH(QString, file);
    auto* w = static_cast<GraphWindow*>(openWindow(window));
    QVERIFY(w);
    m_dialogs->asked.clear();
    m_dialogs->fileAnswers << m_folder->file(QStringLiteral("Log/") + file);
    w->SelectFile1->click();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("loaded...")});
    QVERIFY(w->graphRowCount() > 0);
    for (int n = 1; n <= 3; ++n)
        QVERIFY2(panel(w, n) != QStringLiteral(" No entry !"), qPrintable(panel(w, n)));
}

// The second pick gets no queued answer and so is cancelled: Text1 shows the "*Winsock.log"
// pattern, panel 4 and one box report it, and the picker was opened on that pattern in the Log
// folder.
void TestGraphWindows::cancelledPickKeepsTheTable() {
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("WinsockGraph"), lines({"True", "False"}, "host01", "445")));
    QVERIFY(w);
    m_dialogs->asked.clear();
    w->SelectFile1->click(); // nothing queued: the dialog is cancelled
    QCOMPARE(w->Text1->text(), QStringLiteral("*Winsock.log"));
    QCOMPARE(panel(w, 4), QStringLiteral("No file selected!"));
    QStringList shown = m_dialogs->messages();
    QCOMPARE(shown, QStringList{QStringLiteral(" No log file selected... ")});
    QCOMPARE(m_dialogs->asked[0].request.fileName, QStringLiteral("*Winsock.log"));
    // Compared as canonical paths so links or relative parts in either path cannot make equal
    // folders differ.
    QCOMPARE(QDir(m_dialogs->asked[0].request.initialFolder).canonicalPath(),
             QDir(m_folder->file(QStringLiteral("Log"))).canonicalPath());
    // The two rows of the first import stay and the lists are refilled from them.
    QCOMPARE(exportRows(QStringLiteral("Winsock")), 2);
    QCOMPARE(w->Combo_Server->itemText(0), QStringLiteral("host01")); // refilled, same rows
    QCOMPARE(panel(w, 1), QStringLiteral("Total Controls : 2"));
}

void TestGraphWindows::pickedFileIsRead() {
    auto* w = static_cast<GraphWindow*>(openWindow(QStringLiteral("ProcessGraph")));
    QVERIFY(w);
    // A file of the same name in the Log folder holds other rows: the picked one is read.
    writeLog(QStringLiteral("ProcessGraph"), lines({"Running"}, "SRV09", "other"));
    // The picked file lies in another folder and uses LF line ends only; its two Stopped rows, not
    // the one Running row in Log, must be shown.
    m_folder->writeFile(QStringLiteral("elsewhere/01022024Process.log"),
                        lines({"Stopped", "Stopped"}).join(QStringLiteral("\n")).toUtf8());
    m_dialogs->fileAnswers << m_folder->file(QStringLiteral("elsewhere/01022024Process.log"));
    w->SelectFile1->click();
    QCOMPARE(w->Text1->text(), QStringLiteral("01022024Process.log"));
    QCOMPARE(w->graphLogName(), QStringLiteral("01022024Process.log"));
    QCOMPARE(w->objectList->currentText(), QStringLiteral("svchost"));
    QCOMPARE(label(w, QStringLiteral("LabStopped")), QStringLiteral("2"));
}

void TestGraphWindows::refusedRowShowsOneBoxAndKeepsRows() {
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("ProcessGraph"), lines({"Running", "Stopped"})));
    QVERIFY(w);
    {
        db::LocalDatabase database;
        database.open(m_folder->file(QStringLiteral("Databases/databaseProcess.sqlite")));
        QSqlQuery q(database.database());
        // The trigger aborts any insert whose Status is 'Bad'.
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Export WHEN "
                                      "NEW.Status = 'Bad' BEGIN SELECT RAISE(ABORT, 'no'); END")));
    }
    m_dialogs->asked.clear();
    m_dialogs->fileAnswers << writeLog(
        QStringLiteral("ProcessGraph"),
        lines({"Running", "Running", "Bad", "Bad", "Running"}, "SRV01", "other"),
        QStringLiteral("01032024"));
    w->SelectFile1->click();
    // One exclamation box, and Export back at the first import's 2 rows, so none of the second
    // log's rows stay, not even the two before the first Bad.
    QCOMPARE(
        m_dialogs->messages(),
        QStringList{QStringLiteral("Database field error, missing data or corrupted database")});
    QCOMPARE(m_dialogs->asked.last().style, int(ui::Vb::Exclamation));
    QCOMPARE(exportRows(QStringLiteral("Process")), 2);
    QCOMPARE(w->objectList->itemText(0), QStringLiteral("svchost"));
}

void TestGraphWindows::closeEmptiesTheTable() {
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("PrinterGraph"), lines({"Running"}, "SRV01", "HP4")));
    QVERIFY(w);
    QCOMPARE(exportRows(QStringLiteral("Printer")), 1);
    // Kept before the close, as the panels are read after the window has left the form list.
    ui::StatusBar* bar = w->BarStatus;
    QPointer<GraphWindow> alive(w);
    // Closing empties Export (1 row to 0) and clears all five panels before the window is removed.
    w->closeButton->click();
    QCOMPARE(ui::Forms::findByName(QStringLiteral("PrinterGraph")), nullptr);
    QCOMPARE(exportRows(QStringLiteral("Printer")), 0);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(bar->panelText(n), QString());
    flushDeletes();
    QVERIFY(!alive);
}

// With the file removed, opening yields no window and exactly one box titled "Error" that starts
// with the header compared below.
void TestGraphWindows::missingDatabaseClosesTheWindow() {
    QFile::remove(m_folder->file(QStringLiteral("Databases/databaseProcess.sqlite")));
    QVERIFY(!openWindow(QStringLiteral("ProcessGraph")));
    QCOMPARE(ui::Forms::findByName(QStringLiteral("ProcessGraph")), nullptr);
    const QString missing = m_dialogs->messages().value(0);
    QVERIFY2(missing.startsWith(QStringLiteral(" System Error N° 3024\r\n") + QString(80, '-') +
                                QStringLiteral("\r\nWorkarround : Could not find file '")),
             qPrintable(missing));
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->asked[0].title, QStringLiteral("Error"));
    // Not a database: the same, with its own number; the program goes on all along.
    m_dialogs->asked.clear();
    // A file holding text that is no database: again no window and a box with another number,
    // while PrinterGraph's database, untouched, still opens.
    m_folder->writeFile(QStringLiteral("Databases/databaseProcess.sqlite"), "not a database");
    QVERIFY(!openWindow(QStringLiteral("ProcessGraph")));
    QVERIFY(m_dialogs->messages().value(0).startsWith(QStringLiteral(" System Error N° 3343")));
    QVERIFY(openWindow(QStringLiteral("PrinterGraph")));
}

void TestGraphWindows::busyDatabaseAsksThenCloses() {
    const QString file = m_folder->file(QStringLiteral("Databases/databasePerfmon.sqlite"));
    {
        // A second connection holds an exclusive transaction, so the window cannot open its
        // database.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // Queued answers: Retry first, then Cancel, which ends the attempt; hence two boxes and no
        // window.
        m_dialogs->msgBoxAnswers << ui::Vb::Retry << ui::Vb::Cancel;
        QVERIFY(!openWindow(QStringLiteral("Perfmongraph")));
        q.exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    // Removed only after the block, once `other` and its query are destroyed, since the connection
    // is still in use while they exist.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QStringList shown = m_dialogs->messages();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].startsWith(QStringLiteral("Database is already opened \r\nby a other "
                                               "Vastelin manager\r\n\r\nClose this manager")));
    QVERIFY(shown[0].endsWith(QStringLiteral("or [Cancel] to abort operation")));
    QCOMPARE(m_dialogs->asked[0].title, QStringLiteral("Ouverture de la Base"));
    // The box style is the sum of the Information icon and the RetryCancel buttons.
    QCOMPARE(m_dialogs->asked[0].style, int(ui::Vb::Information) + int(ui::Vb::RetryCancel));
    QCOMPARE(ui::Forms::findByName(QStringLiteral("Perfmongraph")), nullptr);
    // Free again: the window opens.
    m_dialogs->asked.clear();
    QVERIFY(openWindow(QStringLiteral("Perfmongraph")));
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestGraphWindows::missingTableKeepsTheWindow() {
    {
        db::LocalDatabase database;
        database.open(m_folder->file(QStringLiteral("Databases/databaseWinsock.sqlite")));
        QSqlQuery q(database.database());
        // Export is dropped before the window opens.
        QVERIFY(q.exec(QStringLiteral("DROP TABLE Export")));
    }
    auto* w = static_cast<GraphWindow*>(openWindow(QStringLiteral("WinsockGraph")));
    QVERIFY(w);
    // The window still opens; the same box is shown for each of the two lists, then the draw
    // fails.
    const QString box = QStringLiteral(" System Error N° 3078\r\n") + QString(80, '-') +
                        QStringLiteral("\r\nWorkarround : Cannot find the input table "
                                       "'Export'.\r\n\r\n");
    // Both lists fail, then the first draw.
    QCOMPARE(m_dialogs->messages(),
             (QStringList{box, box, QStringLiteral("Graph error in socket")}));
    QCOMPARE(w->objectList->itemText(0), QStringLiteral("None"));
    QCOMPARE(panel(w, 1), QStringLiteral(" No entry !"));
}

void TestGraphWindows::printing() {
    auto* w = static_cast<GraphWindow*>(openWindow(QStringLiteral("ProcessGraph")));
    QVERIFY(w);
    // Before any import the graph is empty: one box and no print job.
    w->CmdPrint->click();
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral(" Nothing to print, the graph is empty... ")});
    QVERIFY(m_dialogs->printJobs.isEmpty());

    m_dialogs->asked.clear();
    m_dialogs->fileAnswers << writeLog(QStringLiteral("ProcessGraph"), lines({"Running"}));
    w->SelectFile1->click();
    m_dialogs->asked.clear();
    w->CmdPrint->click();
    // The pinned clock, the report name and the log name make up the printed title.
    const QString title = QStringLiteral("1/3/2024 09:30:00 Vastelin Process report Graph "
                                         "01022024Process.log");
    QCOMPARE(m_dialogs->messages(),
             (QStringList{QStringLiteral("Printing on  ") + title,
                          QStringLiteral("Printing on your default Printer...")}));
    // One job file with content must have reached printFolder.
    QCOMPARE(m_dialogs->printJobs.size(), 1);
    QVERIFY(QFileInfo(m_dialogs->printJobs[0]).size() > 0);
}

void TestGraphWindows::failedPrintShowsOneBox() {
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("WinsockGraph"), lines({"True"}, "host01", "445")));
    QVERIFY(w);
    m_dialogs->printFolder.clear(); // no default printer
    m_dialogs->asked.clear();
    w->CmdPrint->click();
    const QStringList shown = m_dialogs->messages();
    // Exactly two boxes: the printing announcement, then one error, with no success box.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].startsWith(QStringLiteral("Printing on  ")));
    QVERIFY(shown[1].startsWith(QStringLiteral("System Error 482\r\nin  PrintGraph.")));
}

void TestGraphWindows::capture() {
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("PrinterGraph"), lines({"Running"}, "SRV01", "HP4")));
    QVERIFY(w);
    m_dialogs->asked.clear();
    // The capture is saved as <log name>.bmp in Captures, with the same size as the picture's
    // image.
    w->cmdSaveBmp->click();
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("01022024Printer.log.bmp Loaded in Captures folder")});
    const QImage saved(m_folder->file(QStringLiteral("Captures/01022024Printer.log.bmp")));
    QCOMPARE(saved.size(), w->graphe->surface().image().size());
}

void TestGraphWindows::failedCaptureShowsNoSuccess() {
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("ProcessGraph"), lines({"Running"})));
    QVERIFY(w);
    // Captures is removed so the save cannot find its folder.
    QDir(m_folder->file(QStringLiteral("Captures"))).removeRecursively();
    m_dialogs->asked.clear();
    w->cmdSaveBmp->click();
    const QStringList shown = m_dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith(QStringLiteral("System Error N° 76\r\nin SaveGraph.")));
    QVERIFY2(shown[0].endsWith(QStringLiteral("\r\nRoot cause : Path not found\r\n\r\n")),
             qPrintable(shown[0]));
    // The failed save leaves Captures absent.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Captures"))));
}

void TestGraphWindows::pictureFollowsTheWindow() {
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("Perfmongraph"), lines({"10", "20", "15"})));
    QVERIFY(w);
    const int before = w->graphe->widthTwips();
    const int height = w->graphe->heightTwips();
    // The picture is 1500 twips narrower than the window; widening the window by 1005 twips widens
    // the picture by as much and keeps its height.
    QCOMPARE(before, ui::pixelsToTwips(w->width()) - 1500);
    w->resize(w->width() + ui::twipsToPixels(1005), w->height());
    QCOMPARE(w->graphe->widthTwips(), before + 1005);
    QCOMPARE(w->graphe->heightTwips(), height);
    // Too low for the picture: its width follows, its height stays, nothing is reported.
    m_dialogs->asked.clear();
    // Narrower by 300 twips and only 3000 twips high: the width goes to before + 705 (1005 - 300)
    // while the height stays, with no box, and the redrawn image and panel 1 follow.
    w->resize(w->width() - ui::twipsToPixels(300), ui::twipsToPixels(3000));
    QCOMPARE(w->graphe->widthTwips(), before + 1005 - 300);
    QCOMPARE(w->graphe->heightTwips(), height);
    QVERIFY(m_dialogs->messages().isEmpty());
    QCOMPARE(w->graphe->surface().image().width(), ui::twipsToPixels(before + 705));
    QCOMPARE(panel(w, 1), QStringLiteral("Controls: 3"));
}

void TestGraphWindows::resizeOfEmptyPrinterWindow() {
    auto* w = static_cast<GraphWindow*>(openWindow(QStringLiteral("PrinterGraph")));
    QVERIFY(w);
    // After a resize the empty printer window shows Controls: 0 and Failed: 0 in panels 1 and 2,
    // where at open all five read " No entry !", and " No entry !" in 3 to 5.
    w->resize(w->width() + 40, w->height() + 40);
    QCOMPARE(panel(w, 1), QStringLiteral("Controls: 0"));
    QCOMPARE(panel(w, 2), QStringLiteral("Failed: 0"));
    for (int n = 3; n <= 5; ++n)
        QCOMPARE(panel(w, n), QStringLiteral(" No entry !"));
}

void TestGraphWindows::readOnlyFolderIsShown_data() {
    QTest::addColumn<bool>("rowInLog");
    QTest::addColumn<QString>("reason"); // why a picked log is not stored
    // With rowInLog the writing connection stays open after a fourth row, so that row has not yet
    // reached the database file.
    QTest::newRow("closed cleanly")
        << false << "unable to open database file (Read-only file system)";
    // Another program has the database open: its last row is still in the log beside it.
    QTest::newRow("a row in the log") << true << "attempt to write a readonly database";
}

// An archived program folder whose Databases folder is read-only: the window draws the rows
// stored, says in its caption that nothing can be written, and its writes fail as they would.
void TestGraphWindows::readOnlyFolderIsShown() {
    QFETCH(bool, rowInLog);
    QFETCH(QString, reason);
    REQUIRE_PRIVATE_MOUNTS();
    const QString writer = QStringLiteral("writer");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writer);
        other.setDatabaseName(m_folder->file(QStringLiteral("Databases/databaseProcess.sqlite")));
        QVERIFY(other.open());
        QSqlQuery q(other);
        // "Time" is quoted as an identifier; three rows for svchost on SRV01 are written before
        // the folder is made read-only.
        const QString insert = QStringLiteral("INSERT INTO Export (\"Time\", server, Process, "
                                              "Status) VALUES (?, 'SRV01', 'svchost', ?)");
        QVERIFY(q.prepare(insert));
        const QStringList states = {"Running", "Stopped", "Stopped"};
        for (int i = 0; i < states.size(); ++i) {
            q.addBindValue(QStringLiteral("08:0%1:00").arg(i));
            q.addBindValue(states[i]);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        if (!rowInLog) {
            q.finish();
            other.close();
        } else {
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Export (\"Time\", server, Process, Status) "
                                          "VALUES ('08:09:00', 'SRV01', 'svchost', 'Running')")));
        }
    }
    QString why;
    m_readOnly = m_folder->file(QStringLiteral("Databases"));
    // On failure m_readOnly is cleared so cleanup does not unmount, and why explains the failure.
    if (!PrivateMounts::bindReadOnly(m_readOnly, &why)) m_readOnly.clear();
    QVERIFY2(!m_readOnly.isEmpty(), qPrintable(why));

    auto* w = static_cast<GraphWindow*>(openWindow(QStringLiteral("ProcessGraph")));
    QVERIFY(w);
    // Opening must show no box and say in the caption that nothing can be written.
    QCOMPARE(m_dialogs->messages(), QStringList());
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Process report - Read-only database: nothing can be written"));
    QCOMPARE(w->objectList->currentText(), QStringLiteral("svchost"));
    // The fourth Running row, written by the open connection, must be counted too: 2 running and 4
    // controls instead of 1 and 3.
    QCOMPARE(label(w, QStringLiteral("LabRunning")), rowInLog ? QStringLiteral("2") : "1");
    QCOMPARE(label(w, QStringLiteral("LabStopped")), QStringLiteral("2"));
    QCOMPARE(panel(w, 1), QStringLiteral("Total Controls : %1").arg(rowInLog ? 4 : 3));
    // A log picked cannot be stored; the rows stay, and the box says both. With no "-shm" to
    // share the import's database does not open; with one, its first write fails.
    m_dialogs->fileAnswers << writeLog(QStringLiteral("ProcessGraph"), lines({"Running"}));
    w->SelectFile1->click();
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("01022024Process.log could not be stored: ") + reason +
                         QStringLiteral("; the graph shows the rows stored before.")});
    // Panel 4 reports it and the Stopped count of the stored rows stays.
    QCOMPARE(panel(w, 4), QStringLiteral("File not stored!"));
    QCOMPARE(label(w, QStringLiteral("LabStopped")), QStringLiteral("2"));
    // Nor can the table be emptied on close.
    m_dialogs->asked.clear();
    // Emptying the table on close fails with one box, yet the window closes.
    w->closeButton->click();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral(" Database cleanning aborted...")});
    QCOMPARE(ui::Forms::findByName(QStringLiteral("ProcessGraph")), nullptr);
    // The writer connection is closed and removed only after the window is gone.
    QSqlDatabase::database(writer, false).close();
    QSqlDatabase::removeDatabase(writer);
}

void TestGraphWindows::pickedFileNotStored_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("process") << "ProcessGraph" << lines({"Running", "Stopped"});
    QTest::newRow("perfmon") << "Perfmongraph" << lines({"10", "20"});
    QTest::newRow("socket") << "WinsockGraph" << lines({"True", "False"}, "host01", "445");
    QTest::newRow("printer") << "PrinterGraph" << lines({"Running", "Stopped"}, "SRV01", "HP4");
}

// A file picked that cannot be read is not "no file selected", nor "loaded...": the box names
// it as not stored and says the graph is of the rows stored before, which stay.
void TestGraphWindows::pickedFileNotStored() {
    QFETCH(QString, window);
    QFETCH(QStringList, log);
    auto* w = static_cast<GraphWindow*>(openAndImport(window, log));
    QVERIFY(w);
    const int drawn = w->objectList->count();
    m_dialogs->asked.clear();
    m_dialogs->fileAnswers << m_folder->file(QStringLiteral("Log/01092024") + wordOf(window) +
                                             QStringLiteral(".log"));
    w->SelectFile1->click();
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("01092024") + wordOf(window) +
                         QStringLiteral(".log could not be stored: File not found; the graph "
                                        "shows the rows stored before.")});
    QCOMPARE(exportRows(wordOf(window)), log.size());
    QCOMPARE(w->objectList->count(), drawn);
    QVERIFY(w->graphRowCount() > 0);
}

void TestGraphWindows::storeFailureSaysWhy_data() {
    QTest::addColumn<QString>("hold");   // what keeps the picked log's rows out
    QTest::addColumn<QString>("reason"); // the box's reason; none: the file is damaged
    QTest::newRow("locked by another program") << "locked" << "database is locked";
    QTest::newRow("folder made read-only while open")
        << "read-only" << "attempt to write a readonly database";
    QTest::newRow("disk full") << "full" << "database or disk is full";
    QTest::newRow("damaged file") << "damaged" << QString();
}

// A picked log the database does not take is named as not stored, with the reason; only a
// database that really is damaged gets the loader's "corrupted" box. The rows stay.
void TestGraphWindows::storeFailureSaysWhy() {
    QFETCH(QString, hold);
    QFETCH(QString, reason);
    const QString file = m_folder->file(QStringLiteral("Databases/databaseProcess.sqlite"));
    QString why;
    // The read-only and full cases need a private mount; "full" mounts here, before the window
    // opens, and is filled later, while "read-only" only records the folder and binds it later.
    if (hold == QLatin1String("read-only") || hold == QLatin1String("full")) {
        REQUIRE_PRIVATE_MOUNTS();
        // The disk fills after the window opened; the folder becomes read-only likewise.
        m_readOnly = m_folder->file(QStringLiteral("Databases"));
        if (hold == QLatin1String("full") && !PrivateMounts::mountFull(m_readOnly, &why, false))
            m_readOnly.clear();
        QVERIFY2(!m_readOnly.isEmpty(), qPrintable(why));
    }
    auto* w = static_cast<GraphWindow*>(
        openAndImport(QStringLiteral("ProcessGraph"), lines({"Running", "Stopped"})));
    QVERIFY(w);
    QCOMPARE(exportRows(QStringLiteral("Process")), 2);

    // A zero busy timeout makes a held lock fail at once; the guard restores it and drops the
    // "holder" connection on every exit, including the early return and any failed check.
    db::LocalDatabase::setBusyTimeoutMs(0); // the lock is not waited for
    const auto restore = qScopeGuard([] {
        db::LocalDatabase::setBusyTimeoutMs(db::LocalDatabase::kDefaultBusyTimeoutMs);
        QSqlDatabase::database(QStringLiteral("holder"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    });
    if (hold == QLatin1String("locked")) {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        holder.setDatabaseName(file);
        QVERIFY(holder.open());
        // BEGIN IMMEDIATE takes the write lock and keeps it while the import runs.
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
    } else if (hold == QLatin1String("read-only")) {
        QVERIFY2(PrivateMounts::bindReadOnly(m_readOnly, &why), qPrintable(why));
    } else if (hold == QLatin1String("full")) {
        QVERIFY2(PrivateMounts::fill(m_readOnly, &why), qPrintable(why));
    } else {
        // The damaged case writes 100 'x' bytes at the start of the file.
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        damaged.write(QByteArray(100, 'x')); // over the header
    }
    m_dialogs->asked.clear();
    m_dialogs->fileAnswers << writeLog(QStringLiteral("ProcessGraph"),
                                       lines({"Running", "Running", "Running"}),
                                       QStringLiteral("01032024"));
    w->SelectFile1->click();
    const QStringList shown = m_dialogs->messages();
    // Only the damaged file gets the loader's box, with no "stored" wording anywhere.
    if (reason.isEmpty()) {
        QCOMPARE(shown.value(0),
                 QStringLiteral("Database field error, missing data or corrupted database"));
        QVERIFY2(!shown.join('|').contains(QStringLiteral("stored")), qPrintable(shown.join('|')));
        return;
    }
    // The other cases give exactly one box naming the log and the reason, panel 4 reports it,
    // Export keeps 2 rows and the label keeps the first import's single Stopped.
    QCOMPARE(shown, QStringList{QStringLiteral("01032024Process.log could not be stored: ") +
                                reason +
                                QStringLiteral("; the graph shows the rows stored before.")});
    QCOMPARE(panel(w, 4), QStringLiteral("File not stored!"));
    QCOMPARE(exportRows(QStringLiteral("Process")), 2);
    QCOMPARE(label(w, QStringLiteral("LabStopped")), QStringLiteral("1"));
}

// Written by hand instead of QTEST_MAIN, so PrivateMounts::enter runs before QApplication is made;
// the application is a QApplication because the graph windows are widgets.
int main(int argc, char** argv) {
    PrivateMounts::enter(); // while the process has one thread
    QApplication app(argc, argv);
    TestGraphWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_graphwindows.moc"
