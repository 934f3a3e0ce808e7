/*
 * Drives the scanner window's verification sweep and directory listing from end to end. Scripted
 * echo replies, a fake inventory host and recorded dialogs all come through ScannerFixture. Each
 * test opens a window by name and fills the candidate list. It then clicks side-menu item (1, 4)
 * to verify or (1, 6) to list the directory. The click returns only after the pass has ended, so
 * every check follows it directly. ScriptedEcho records each address sent and can run a callback
 * per echo, which lets tests inspect or poke the window mid-pass; one test sends real ICMP over
 * loopback and skips itself where that is impossible.
 */
#include "ScannerFixture.h"

#include "platform/icmp/IcmpEcho.h"
#include "ui/RunPump.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using discovery::IPScanner;

namespace {

// Returns the text of every log row from the top down, so a comparison also catches lines a sweep
// failed to clear or added out of order.
QStringList logLines(IPScanner* s) {
    QStringList lines;
    for (int i = 0; i < s->ListLog->count(); ++i)
        lines << s->ListLog->item(i)->text();
    return lines;
}

// Reads cells 1 to 5 of responder row r. Rows and cells are counted from 1 here, so row(s, 2) is
// the second responder. Its cells are address, version, system, host name and the SQL column.
QStringList row(IPScanner* s, int r) {
    QStringList cells;
    for (int c = 1; c <= 5; ++c)
        cells << s->lstGoodIP->cellText(r, c);
    return cells;
}

// Paints of a widget, and whether the log list's newest line was the current one at each.
class PaintWatch final : public QObject {
public:
    // The filter sits on the viewport because that is the widget the list items are painted in; it
    // lasts until the watch is destroyed at the end of the test's scope.
    explicit PaintWatch(QListWidget* log) : m_log(log) { log->viewport()->installEventFilter(this); }
    int paints = 0;
    // Counts only paints that found a row other than the newest one current; a paint of an empty
    // list never counts here.
    int paintsBehind = 0;
    // Returns false so every event, paints included, still reaches the list and the counting never
    // changes what is drawn.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (m_log->count() > 0 && m_log->currentRow() != m_log->count() - 1) ++paintsBehind;
        }
        return false;
    }

private:
    QListWidget* m_log;
};

bool loopbackAnswers() {
    const icmp::EchoResult r =
        icmp::SendEcho(QStringLiteral("127.0.0.1"), "ping", icmp::IpOptionInformation{}, 278, 500);
    return r.replies == 1 && r.reply.status == icmp::IP_SUCCESS;
}

} // namespace

class TestScannerSweep : public QObject {
    Q_OBJECT

private slots:
    // A new fixture for every test function and every data row, so no window, host state or
    // written file carries over from one to the next.
    void init() { m_fx = std::make_unique<ScannerFixture>(); }
    // The paint budget is set through a static call that logLinesInOrderPaintedOnBudget changes.
    // It goes back to the default after every test, including one that failed part way.
    void cleanup() {
        m_fx.reset();
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
    }

    void versionOutcomes_data();
    void versionOutcomes();
    void sweepCountsAndLogs_data();
    void sweepCountsAndLogs();
    void logLinesInOrderPaintedOnBudget_data();
    void logLinesInOrderPaintedOnBudget();
    void nothingTicked();
    void columnsShowWholeTexts();
    void sqlDecisionPerRow();
    void passIgnoresCommandsAndRestoresMenus_data();
    void passIgnoresCommandsAndRestoresMenus();
    void closeMidSweep_data();
    void closeMidSweep();
    void ticksDuringASweep();
    void directoryListing_data();
    void directoryListing();
    void directoryRefusedOrEmpty();
    void closeMidDirectoryPass();
    void listingFitsTheCandidateColumn();
    void realEchoOverLoopback_data();
    void realEchoOverLoopback();

private:
    std::unique_ptr<ScannerFixture> m_fx;
};

// Each row gives the second candidate's address and the five cells its row must show. Which
// registry or name outcome an address gets is set up by the fixture for that address. The last
// cell is always "Desactivated" because SQL update is never switched on here.
void TestScannerSweep::versionOutcomes_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("readRegistry");
    QTest::addColumn<QStringList>("cells");

    const auto cells = [](const char* address, const char* version, const char* os,
                          const char* host) {
        return QStringList{address, version, os, host, "Desactivated"};
    };
    QTest::newRow("in the table") << "127.0.9.1" << true
                                  << cells("127.0.9.1", "5.2", "Microsoft Windows 2003 server",
                                           "srv01");
    QTest::newRow("not in the table")
        << "127.0.9.2" << true << cells("127.0.9.2", "6.1", "No Information", "SRV02");
    QTest::newRow("4.9 is UNIX") << "127.0.9.11" << true
                                 << cells("127.0.9.11", "4.9", "UNIX", "SRV11");
    QTest::newRow("cut at the NUL")
        << "127.0.9.8" << true << cells("127.0.9.8", "5.1", "Microsoft Windows XP", "SRV08");
    QTest::newRow("no version key")
        << "127.0.9.3" << true << cells("127.0.9.3", "No Information", "No Information", "SRV03");
    QTest::newRow("key denied to the own logon")
        << "127.0.9.7" << true << cells("127.0.9.7", "No Information", "No Information", "SRV07");
    QTest::newRow("value missing")
        << "127.0.9.4" << true << cells("127.0.9.4", "", "No Information", "SRV04");
    QTest::newRow("value not a string")
        << "127.0.9.5" << true << cells("127.0.9.5", "", "No Information", "SRV05");
    QTest::newRow("registry unreachable")
        << "127.0.9.6" << true << cells("127.0.9.6", "No Access", "No Information", "SRV06");
    QTest::newRow("unknown, unnamed responder")
        << "127.0.9.9" << true << cells("127.0.9.9", "No Access", "No Information", "No Hostname");
    QTest::newRow("name holding a line break")
        << "127.0.9.10" << true
        << cells("127.0.9.10", "No Access", "No Information", "No Hostname");
    // The same address as the first row with the registry left unread: version and system fall
    // back to "No Access" and "No Information" while the host name is still resolved.
    QTest::newRow("registry not asked")
        << "127.0.9.1" << false << cells("127.0.9.1", "No Access", "No Information", "srv01");
}

void TestScannerSweep::versionOutcomes() {
    QFETCH(QString, address);
    QFETCH(bool, readRegistry);
    QFETCH(QStringList, cells);

    ScriptedEcho echo;
    IPScanner* s = m_fx->open(QStringLiteral("FullInvDisk_IPbrowser"));
    // The row before is named, so a failed lookup would show if it lent its name.
    ScannerFixture::candidates(s, {"127.0.9.1", address});
    echo.answer(QStringLiteral("127.0.9.1"));
    echo.answer(address);
    s->CheckReadReg->setChecked(readRegistry);
    // The click runs the whole sweep before it returns, so both responders are already listed on
    // the next line.
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(s->lstGoodIP->count(), 2);
    QCOMPARE(row(s, 2), cells);
    // Unticked because without SQL update the sweep ticks no row.
    QVERIFY(!s->lstGoodIP->isChecked(2));
}

// The two windows take different echo data and timeouts, and differ in what they log. The full
// window logs each success and each error status. The copy logs only the failure line both share.
void TestScannerSweep::sweepCountsAndLogs_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QStringList>("log");

    const QStringList failures{"[127.0.9.3] failed with error 11010"};
    QTest::newRow("full") << "FullInvRSOP_IPbrowser" << QByteArray("ping") << 128
                          << (QStringList{"[127.0.9.1] Success -> completion time is 3ms."} +
                              failures +
                              QStringList{"Error -> [127.0.9.6] failed to complete, code = 11003"});
    QTest::newRow("copy") << "FullInvOS_IPBrowser" << QByteArray("Echo this string of data") << 200
                          << failures;
}

void TestScannerSweep::sweepCountsAndLogs() {
    QFETCH(QString, window);
    QFETCH(QByteArray, data);
    QFETCH(int, timeout);
    QFETCH(QStringList, log);

    ScriptedEcho echo;
    // Status 0 with a time of 3 gives "completion time is 3ms." in the full window's log.
    echo.answer(QStringLiteral("127.0.9.1"), 0, 3);
    echo.answer(QStringLiteral("127.0.9.6"), icmp::IP_DEST_HOST_UNREACHABLE);
    echo.answer(QStringLiteral("127.0.9.2")); // answers, but is not ticked
    IPScanner* s = m_fx->open(window);
    s->ListLog->addItem(QStringLiteral("an earlier sweep"));
    s->lstGoodIP->addItem(QStringLiteral("an earlier responder"));
    QStringList all;
    for (int i = 1; i <= 10; ++i)
        all << QStringLiteral("127.0.9.") + QString::number(i);
    ScannerFixture::candidates(s, all, false);
    for (int r : {1, 3, 6})
        s->lstPing->setChecked(r, true);
    QStringList panel2;
    // Runs at each echo sent. Only the first capture is checked, which shows panel 2 holds the
    // ticked count while the sweep is running.
    echo.onEcho = [&](const QString&) { panel2 << ScannerFixture::panel(s, 2); };

    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(echo.sent, (QStringList{"127.0.9.1", "127.0.9.3", "127.0.9.6"}));
    QCOMPARE(echo.lastData, data);
    QCOMPARE(echo.lastTimeout, timeout);
    QCOMPARE(panel2.value(0), QStringLiteral("Selected to verify: 3"));
    QCOMPARE(ScannerFixture::panel(s, 2), QStringLiteral("Found responding: 2"));
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("IP search completed"));
    // Panel 4 keeps the last address verified after the pass ends.
    QCOMPARE(ScannerFixture::panel(s, 4), QStringLiteral("Verifying: 127.0.9.6"));
    // The progress bar counts the 3 ticked rows, not the 10 candidates.
    QCOMPARE(s->ProgressScan->maximum(), 3);
    QCOMPARE(s->ProgressScan->value(), 3);
    // An answer with an error status is a responder too.
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 1), (QStringList{"127.0.9.1", "127.0.9.6"}));
    QCOMPARE(logLines(s), log);
    // The last log line is left current, so the list ends scrolled to its newest line.
    QCOMPARE(s->ListLog->currentRow(), log.size() - 1);
}

void TestScannerSweep::logLinesInOrderPaintedOnBudget_data() {
    QTest::addColumn<int>("budgetMs");
    QTest::addColumn<int>("rows");
    // An hour is never spent within one sweep, so 600 rows may paint at most once. A budget of 0
    // is spent at every row, so 40 rows must paint at least 40 times.
    QTest::newRow("budget not spent") << 3600 * 1000 << 600;
    QTest::newRow("budget spent at every row") << 0 << 40;
}

// Every line stays, in order, however many; the window paints per budget, not per line, and
// whenever the list paints its newest line is the current one.
void TestScannerSweep::logLinesInOrderPaintedOnBudget() {
    QFETCH(int, budgetMs);
    QFETCH(int, rows);

    ScriptedEcho echo;
    IPScanner* s = m_fx->open(QStringLiteral("FullInvRSOP_IPbrowser"));
    QStringList all;
    QStringList expected;
    for (int i = 0; i < rows; ++i) {
        const QString a = QStringLiteral("127.0.%1.%2").arg(9 + i / 254).arg(1 + i % 254);
        all << a;
        // Every third address answers with a time of i % 7 ms, so i = 9 gives 2ms; the rest get no
        // answer and log the failure line.
        if (i % 3 == 0) {
            echo.answer(a, 0, quint32(i % 7));
            expected << QLatin1Char('[') + a + QStringLiteral("] Success -> completion time is ") +
                            QString::number(i % 7) + QStringLiteral("ms.");
        } else {
            expected << QLatin1Char('[') + a + QStringLiteral("] failed with error 11010");
        }
    }
    ScannerFixture::candidates(s, all);
    // Waits until the window is shown and lets its first paints happen, so the watch created next
    // counts only paints caused by the sweep.
    QTRY_VERIFY(s->isVisible());
    QCoreApplication::processEvents();
    PaintWatch watch(s->ListLog);
    ui::RunPump::setBudgetMs(budgetMs);

    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(logLines(s), expected);
    QCOMPARE(s->ListLog->currentRow(), rows - 1);
    QCOMPARE(watch.paintsBehind, 0);
    if (budgetMs == 0)
        QVERIFY2(watch.paints >= rows, qPrintable(QString::number(watch.paints)));
    else
        QVERIFY2(watch.paints <= 1, qPrintable(QString::number(watch.paints)));
}

namespace {

// "" when every caption of the list is whole and so is every address in it; otherwise what is
// cut.
QString cutTexts(ui::ListView* list) {
    // A caption counts as cut when its column is narrower than the header's size hint for it.
    // columnText is called with c + 1 while the width calls take c.
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->columnWidth(c) < list->header()->sectionSizeHint(c))
            return QStringLiteral("caption ") + list->columnText(c + 1);
    }
    // An empty list has no addresses that could be cut.
    if (list->count() == 0) return QString();
    // What the first column needs, as the pass's own fitting measures it (with 8 to spare).
    const int shown = list->columnWidth(0);
    // Lets the list fit column 1 to its contents and reads that width. It then puts the shown
    // width back so the check does not widen the column itself. For example, shown 90 and fitted
    // 104 give needed 96, so the addresses count as cut.
    list->fitColumn(1);
    const int needed = list->columnWidth(0) - 8;
    list->setColumnWidth(0, shown);
    return shown < needed ? QStringLiteral("addresses") : QString();
}

} // namespace

// Captions are whole from the start, and addresses while the range is generated and while the
// sweep lists its responders, long before the pass fits the columns to them.
void TestScannerSweep::columnsShowWholeTexts() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSoftReg_IPbrowser"));
    QCOMPARE(cutTexts(s->lstPing), QString());
    QCOMPARE(cutTexts(s->lstGoodIP), QString());
    const QStringList first{"127", "0", "9", "1"};
    const QStringList last{"127", "0", "9", "120"};
    for (int i = 1; i <= 4; ++i) {
        s->ipStart(i)->setText(first[i - 1]);
        s->ipEnd(i)->setText(last[i - 1]);
    }
    // Generate addresses lists the first rows. The timer is then ticked by hand, up to 1000 times,
    // until it stops, instead of waiting for it.
    s->SideMenuClick(1, 1);
    for (int i = 0; i < 1000 && s->Timer1->isActive(); ++i)
        s->Timer1_Timer();
    QCOMPARE(s->lstPing->count(), 120);
    QCOMPARE(cutTexts(s->lstPing), QString());

    ScriptedEcho echo;
    // All 120 addresses answer, so the responder list grows to 120 rows during the sweep.
    for (int i = 1; i <= 120; ++i)
        echo.answer(QStringLiteral("127.0.9.") + QString::number(i));
    QString duringSweep = QStringLiteral("not seen");
    // Checked at the last echo, while responders are still being added and before the pass ends
    // and fits its columns.
    echo.onEcho = [&](const QString& address) {
        if (address == QLatin1String("127.0.9.120")) duringSweep = cutTexts(s->lstGoodIP);
    };
    // Ticks every listed row, then runs the sweep over them.
    s->SideMenuClick(1, 2);
    s->SideMenuClick(1, 4);
    QCOMPARE(s->lstGoodIP->count(), 120);
    QCOMPARE(duringSweep, QString());
}

// With candidates but none ticked, the sweep sends nothing. It still clears the earlier responder
// row and panel 2 and reports in panel 3.
void TestScannerSweep::nothingTicked() {
    ScriptedEcho echo;
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSoft_IPBrowser"));
    ScannerFixture::candidates(s, {"127.0.9.1"}, false);
    s->lstGoodIP->addItem(QStringLiteral("an earlier responder"));
    s->BarStatus->setPanelText(2, QStringLiteral("before"));
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(s->lstGoodIP->count(), 0);
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("No IP address selected"));
    QCOMPARE(ScannerFixture::panel(s, 2), QString());
    QVERIFY(echo.sent.isEmpty());
}

void TestScannerSweep::sqlDecisionPerRow() {
    ScriptedEcho echo;
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSoftReg_IPbrowser"));
    FakeInventoryHost* host = m_fx->host();
    // SQL answers are looked up by host name, or by address when a responder has no name. Each
    // pairs the text for column 5 with whether the row gets ticked.
    host->sqlAnswers.insert(QStringLiteral("srv01"), {QStringLiteral("First_Request"), true});
    host->sqlAnswers.insert(QStringLiteral("SRV02"), {QStringLiteral("Up_To_Date"), false});
    // SRV04 gets no answer (its database did not open); 127.0.9.9 has no name.
    host->sqlAnswers.insert(QStringLiteral("127.0.9.9"),
                            {QStringLiteral("Update_Requested"), true});
    const QStringList addresses{"127.0.9.1", "127.0.9.4", "127.0.9.2", "127.0.9.9"};
    for (const QString& a : addresses)
        echo.answer(a);
    ScannerFixture::candidates(s, addresses);

    // Clicking the box turns SQL update on and sets the host's SQLSelectAction; the second click
    // further down turns it off again.
    s->CheckSQLUpdate->click();
    QVERIFY(host->SQLSelectAction);
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(host->calls, (QStringList{"Connect_Computers srv01", "Connect_Computers SRV04",
                                       "Connect_Computers SRV02", "Connect_Computers 127.0.9.9"}));
    // SRV04 got no answer, so its column 5 is empty.
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 5),
             (QStringList{"First_Request", "", "Up_To_Date", "Update_Requested"}));
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 4),
             (QStringList{"srv01", "SRV04", "SRV02", "No Hostname"}));
    // Each row is ticked by its own decision only, never by the one before it.
    const QList<bool> ticks{true, false, false, true};
    for (int r = 1; r <= 4; ++r)
        QCOMPARE(s->lstGoodIP->isChecked(r), ticks[r - 1]);

    // Without SQL every row reads "Desactivated" and comes in unticked.
    s->CheckSQLUpdate->click();
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 5), QStringList(4, "Desactivated"));
    for (int r = 1; r <= 4; ++r)
        QVERIFY(!s->lstGoodIP->isChecked(r));
    // Still four calls: with SQL off the second sweep never calls the host.
    QCOMPARE(host->calls.size(), 4);
}

// The full window hides the main window's side menu while it sweeps; the copy leaves it shown.
void TestScannerSweep::passIgnoresCommandsAndRestoresMenus_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("hidesMainMenu");
    QTest::newRow("full") << "FullInvDisk_IPbrowser" << true;
    QTest::newRow("copy") << "FullInvUser_IPbrowser" << false;
}

void TestScannerSweep::passIgnoresCommandsAndRestoresMenus() {
    QFETCH(QString, window);
    QFETCH(bool, hidesMainMenu);

    ScriptedEcho echo;
    echo.answer(QStringLiteral("127.0.9.1"));
    IPScanner* s = m_fx->open(window);
    ui::SideMenu* mainMenu = m_fx->mainWindow()->xpSideMenu1;
    ScannerFixture::candidates(s, {"127.0.9.1", "127.0.9.2"});
    // A marker in the first start box; if the Clear Range click inside the callback took effect,
    // this text would be gone.
    s->ipStart(1)->setText(QStringLiteral("10"));
    QList<bool> hidden;
    QList<bool> itemsOn;
    echo.onEcho = [&](const QString&) {
        hidden << mainMenu->isHidden();
        // Two items per echo over two echoes give the four values checked below, and both items
        // must stay disabled throughout.
        itemsOn << s->xpSideMenuIPBrowser->itemEnabled(1, 1)
                << s->xpSideMenuIPBrowser->itemEnabled(2, 3);
        // Commands given while the sweep runs are ignored.
        s->SideMenuClick(1, 5); // Clear Range
        s->SideMenuClick(1, 4); // a second sweep
        s->SideMenuClick(2, 3); // Inventory selected
    };
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    // Two echoes, one per candidate: the second sweep asked for inside the callback never started.
    QCOMPARE(echo.sent.size(), 2);
    QCOMPARE(hidden, QList<bool>(2, hidesMainMenu));
    QCOMPARE(itemsOn, QList<bool>(4, false));
    QCOMPARE(s->ipStart(1)->text(), QStringLiteral("10"));
    QVERIFY(m_fx->host()->calls.isEmpty());
    QVERIFY(!mainMenu->isHidden());
    QVERIFY(s->xpSideMenuIPBrowser->itemEnabled(1, 1));
    QVERIFY(s->xpSideMenuIPBrowser->itemEnabled(2, 3));
    QVERIFY(!s->isBusy());
    // The sweep counts as ended: "Verify addresses" runs again.
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    // Two more echoes, one per candidate, from the new sweep.
    QCOMPARE(echo.sent.size(), 4);
}

// Reuses the two windows of the menu test; only the window column is read here.
void TestScannerSweep::closeMidSweep_data() {
    passIgnoresCommandsAndRestoresMenus_data();
}

void TestScannerSweep::closeMidSweep() {
    QFETCH(QString, window);

    ScriptedEcho echo;
    for (const char* a : {"127.0.9.1", "127.0.9.2", "127.0.9.3"})
        echo.answer(QString::fromLatin1(a));
    IPScanner* s = m_fx->open(window);
    ScannerFixture::candidates(s, {"127.0.9.1", "127.0.9.2", "127.0.9.3"});
    // Close is clicked while the first row's events are let through.
    QMetaObject::invokeMethod(s->CmdClose, &QPushButton::click, Qt::QueuedConnection);
    QPointer<IPScanner> scanner(s);
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(echo.sent, QStringList{"127.0.9.1"});
    // The window is gone from the form list as soon as the click returns. The main menu is shown
    // again and the host's FullInvBScan stays 0.
    QVERIFY(!ui::Forms::findByName(window));
    QVERIFY(!m_fx->mainWindow()->xpSideMenu1->isHidden());
    QCOMPARE(m_fx->host()->FullInvBScan, 0);
    // The window is deleted later rather than at once; delivering the deferred deletes lets the
    // QPointer show it was destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!scanner);

    // A scanner opened afterwards verifies its whole list.
    s = m_fx->open(window);
    ScannerFixture::candidates(s, {"127.0.9.1", "127.0.9.2", "127.0.9.3"});
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(s->lstGoodIP->count(), 3);
}

void TestScannerSweep::ticksDuringASweep() {
    ScriptedEcho echo;
    echo.answer(QStringLiteral("10.0.0.1"));
    echo.answer(QStringLiteral("10.0.0.2"));
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSchedJob_IPBrowser"));
    s->ipStart(1)->setText(QStringLiteral("10"));
    s->ipStart(2)->setText(QStringLiteral("0"));
    s->ipStart(3)->setText(QStringLiteral("0"));
    s->ipStart(4)->setText(QStringLiteral("1"));
    s->ipEnd(1)->setText(QStringLiteral("10"));
    s->ipEnd(2)->setText(QStringLiteral("0"));
    s->ipEnd(3)->setText(QStringLiteral("0"));
    s->ipEnd(4)->setText(QStringLiteral("9"));
    s->xpSideMenuIPBrowser->clickItem(1, 1);
    s->SideMenuClick(1, 2); // tick both rows listed so far
    // The walk goes on while the sweep lets events through: a tick per echo.
    echo.onEcho = [&](const QString&) { s->Timer1_Timer(); };
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(echo.sent, (QStringList{"10.0.0.1", "10.0.0.2"}));
    // Two rows from the start plus one per echo make four. The sweep still verifies only the two
    // rows ticked when it began, as the progress maximum of 2 shows.
    QCOMPARE(s->lstPing->count(), 4);
    QCOMPARE(s->ProgressScan->maximum(), 2);

    // Closing mid-walk stops the timer with the window.
    QPointer<QTimer> timer(s->Timer1);
    QVERIFY(timer->isActive());
    s->CmdClose->click();
    QVERIFY(!timer || !timer->isActive());
}

void TestScannerSweep::directoryListing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    QTest::newRow("full") << "FullInvDisk_IPbrowser"
                          << "Inventory/DiskInfo/SelectedServer.txt";
    // Written as "Schedjob": the shipped folder SchedJob is the one found.
    QTest::newRow("copy") << "FullInvSchedJob_IPBrowser"
                          << "Inventory/SchedJob/SelectedServer.txt";
}

void TestScannerSweep::directoryListing() {
    QFETCH(QString, window);
    QFETCH(QString, file);

    ScriptedEcho echo;
    IPScanner* s = m_fx->open(window);
    FakeInventoryHost* host = m_fx->host();
    // Domain and credentials the fake host hands to the directory query; LAB with these
    // credentials yields the listing checked below.
    host->domain = QStringLiteral("LAB");
    host->user = QStringLiteral("scan");
    host->password = QStringLiteral("scanpass");
    host->sqlAnswers.insert(QStringLiteral("SRV01"), {QStringLiteral("First_Request"), true});
    ScannerFixture::candidates(s, {"10.0.0.1"});
    s->CheckReadReg->setChecked(true);
    s->CheckSQLUpdate->click();

    // Item (1, 6) lists the directory instead of a range: it puts the owner in directory mode and
    // sends no echo.
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    QVERIFY(host->blFromAD);
    QVERIFY(!host->blFromIP);
    QVERIFY(!host->blFromBrowser);
    QVERIFY(echo.sent.isEmpty());
    QVERIFY(m_fx->dialogs().asked.isEmpty());
    // Computers only, in the directory's order; names that would split a line are left out.
    const QStringList names{"SRV02", "SRV01", "SRV06"};
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), names);
    // The names are also written to the window's own file, one per line, each ending in CRLF.
    QCOMPARE(m_fx->folder().readFile(file), QByteArray("SRV02\r\nSRV01\r\nSRV06\r\n"));
    QCOMPARE(s->ProgressLabel1->text(), QStringLiteral("AD Request for LAB Successfull"));
    QCOMPARE(host->calls, (QStringList{"Connect_Computers SRV02", "Connect_Computers SRV01",
                                       "Connect_Computers SRV06"}));
    // Each listed name is then verified. Column 1 holds the name and the host name reads "No
    // Hostname". Only SRV01, which its SQL answer ticks, is ticked.
    QCOMPARE(s->lstGoodIP->count(), 3);
    QCOMPARE(row(s, 1), (QStringList{"SRV02", "6.1", "No Information", "No Hostname", ""}));
    QCOMPARE(row(s, 2), (QStringList{"SRV01", "5.2", "Microsoft Windows 2003 server", "No Hostname",
                                     "First_Request"}));
    QCOMPARE(row(s, 3), (QStringList{"SRV06", "No Access", "No Information", "No Hostname", ""}));
    QVERIFY(!s->lstGoodIP->isChecked(1));
    QVERIFY(s->lstGoodIP->isChecked(2));
    QVERIFY(!s->lstGoodIP->isChecked(3));
    QCOMPARE(ScannerFixture::panel(s, 2), QStringLiteral("Found in Active Directory: 3"));
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("AD search completed"));
    QCOMPARE(ScannerFixture::panel(s, 4), QStringLiteral("Verifying: SRV06"));

    // The hand-over takes the names as they are.
    s->xpSideMenuIPBrowser->clickItem(2, 1);
    s->xpSideMenuIPBrowser->clickItem(2, 3);
    QCOMPARE(host->targets, names);
    QVERIFY(!host->blFromAD);
    QVERIFY(!ui::Forms::findByName(window));
}

void TestScannerSweep::directoryRefusedOrEmpty() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSoft_IPBrowser"));
    FakeInventoryHost* host = m_fx->host();
    const QString file = QStringLiteral("Inventory/Software/SelectedServer.txt");
    // One window meets three directory outcomes in turn. The file is seeded with OLD, so a pass
    // that leaves it alone can be told apart from one that rewrites it.
    m_fx->folder().writeFile(file, "OLD\r\n");
    ScannerFixture::candidates(s, {"10.0.0.1"});
    s->BarStatus->setPanelText(3, QStringLiteral("before"));

    // A wrong password: the owner is in directory mode, nothing else changes, no message.
    host->domain = QStringLiteral("LAB");
    host->user = QStringLiteral("scan");
    host->password = QStringLiteral("wrong");
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    QCOMPARE(s->ProgressLabel1->text(), QStringLiteral("Failed to Browse computers in LAB"));
    QVERIFY(host->blFromAD && !host->blFromIP);
    // The single candidate listed before the pass is still there.
    QCOMPARE(s->lstPing->count(), 1);
    QCOMPARE(m_fx->folder().readFile(file), QByteArray("OLD\r\n"));
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("before"));
    QVERIFY(m_fx->dialogs().asked.isEmpty());

    // A domain without computers: the warning, an empty file, "No computer found".
    host->domain = QStringLiteral("EMPTY");
    host->user.clear();
    host->password.clear();
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    // Only this case shows a message; the file is emptied and the candidate list cleared.
    QCOMPARE(m_fx->dialogs().messages(),
             QStringList{"Failed to Browse computers in EMPTY Active Directory"});
    QCOMPARE(m_fx->dialogs().asked.at(0).style, 48);
    QCOMPARE(s->ProgressLabel1->text(), QStringLiteral("Failed to Browse computers in EMPTY"));
    QCOMPARE(m_fx->folder().readFile(file), QByteArray());
    QCOMPARE(s->lstPing->count(), 0);
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("No computer found"));

    // A walk of the directory that fails part way keeps what it listed.
    host->domain = QStringLiteral("CUT");
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), (QStringList{"CUT1", "CUT2"}));
    QCOMPARE(m_fx->folder().readFile(file), QByteArray("CUT1\r\nCUT2\r\n"));
    QCOMPARE(ScannerFixture::panel(s, 2), QStringLiteral("Found in Active Directory: 2"));
}

void TestScannerSweep::closeMidDirectoryPass() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvRSOP_IPbrowser"));
    FakeInventoryHost* host = m_fx->host();
    host->domain = QStringLiteral("LAB");
    // The queued close lands while the directory pass lets events through. The window goes away,
    // FullInvBScan stays 0 and the main menu is shown again.
    QMetaObject::invokeMethod(s->CmdClose, &QPushButton::click, Qt::QueuedConnection);
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    QVERIFY(!ui::Forms::findByName(QStringLiteral("FullInvRSOP_IPbrowser")));
    QCOMPARE(host->FullInvBScan, 0);
    // The file was written whole before the pass began.
    QCOMPARE(m_fx->folder().readFile(QStringLiteral("Inventory/RsopRights/SelectedServer.txt")),
             QByteArray("SRV02\r\nSRV01\r\nSRV06\r\n"));
    QVERIFY(!m_fx->mainWindow()->xpSideMenu1->isHidden());
}

void TestScannerSweep::listingFitsTheCandidateColumn() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvOS_IPBrowser"));
    // The LONG domain lists one long name; the column, fitted to a short address beforehand, must
    // widen to show it whole.
    m_fx->host()->domain = QStringLiteral("LONG");
    // A generated range left the column fitted to an address.
    ScannerFixture::candidates(s, {"10.0.0.1"});
    s->ListView_AutoSize(s->lstPing);
    const int before = s->lstPing->columnWidth(0);

    s->xpSideMenuIPBrowser->clickItem(1, 6);
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), QStringList{"ADMINISTRATION-WORKSTATION-0001"});
    // The name shows whole, not cut to "ADMIN...".
    const auto* view = static_cast<const QAbstractItemView*>(s->lstPing);
    QVERIFY2(s->lstPing->columnWidth(0) > before, "the column kept the address's width");
    // Wider than before and at least the view's own size hint for column 0, so no text is cut
    // short.
    QVERIFY(s->lstPing->columnWidth(0) >= view->sizeHintForColumn(0));
}

void TestScannerSweep::realEchoOverLoopback_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("logsAnswers");
    QTest::newRow("full") << "FullInvDisk_IPbrowser" << true;
    QTest::newRow("copy") << "FullInvHardware_IPBrowser" << false;
}

// Sends real echoes, so the success line is matched with any number of milliseconds. The full
// window logs it first; the copy logs no success line at all.
void TestScannerSweep::realEchoOverLoopback() {
    QFETCH(QString, window);
    QFETCH(bool, logsAnswers);
    // Skips rather than fails where the process may not open an ICMP socket.
    if (!loopbackAnswers())
        QSKIP("no ICMP socket here: echo needs root or net.ipv4.ping_group_range");

    IPScanner* s = m_fx->open(window);
    // A loopback address answers; 0.0.0.0, a text that does not convert and a computer name
    // (address 0) are refused unsent.
    ScannerFixture::candidates(s, {"127.0.9.1", "0.0.0.0", "1.2.3.4.5", "SRV01"});
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 1), QStringList{"127.0.9.1"});
    QCOMPARE(s->lstGoodIP->cellText(1, 4), QStringLiteral("srv01"));
    QStringList lines = logLines(s);
    if (logsAnswers) {
        QVERIFY(!lines.isEmpty());
        const QString first = lines.takeFirst();
        QVERIFY2(
            QRegularExpression(
                QStringLiteral("^\\[127\\.0\\.9\\.1\\] Success -> completion time is \\d+ms\\.$"))
                .match(first)
                .hasMatch(),
            qPrintable(first));
    }
    // Refused addresses are logged in both windows, in candidate order, with the same failure
    // line.
    QCOMPARE(lines, (QStringList{"[0.0.0.0] failed with error 11018",
                                 "[1.2.3.4.5] failed with error 11018",
                                 "[SRV01] failed with error 11018"}));
}

QTEST_MAIN(TestScannerSweep)
#include "tst_scannersweep.moc"
