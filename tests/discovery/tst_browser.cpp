// The domain browsers: their texts, what loading and closing do to the inventory window, the
// SQL options, the listing of a domain's servers (rows, counter, ServerList.txt, the SQL word
// and tick the window decides per server) and the hand-over of the ticked rows.
#include "BrowserFixture.h"

#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using discovery::DomainBrowser;

namespace {

// Each row's cells joined by "|", then "+" for a ticked row.
QStringList rows(const DomainBrowser* b) {
    QStringList out;
    // Rows and columns are counted from 1 up to and including the count, as the list view's API
    // numbers them. An empty list gives an empty QStringList, which is what the listing rows
    // without servers expect.
    for (int row = 1; row <= b->ListView1->count(); ++row) {
        QStringList cells;
        for (int c = 1; c <= b->ListView1->columnCount(); ++c)
            cells << b->ListView1->cellText(row, c);
        // A row gets the "+" suffix only when it is ticked, so an expected string without "+" also
        // asserts that the row is unticked.
        out << cells.join(QLatin1Char('|')) + (b->ListView1->isChecked(row) ? "+" : "");
    }
    return out;
}

// All commands sit in group 1 of the side menu. As selectionCommands checks, item 1 browses, 2
// selects all, 3 unselects all and 4 starts the inventory.
void click(DomainBrowser* b, int item) {
    b->xpSideMenuBrowser->clickItem(1, item);
}

} // namespace

// Qt Test calls init before each test function and each data row, and cleanup after it. Every case
// therefore starts from a new BrowserFixture.
class TestBrowser : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fx = std::make_unique<BrowserFixture>(); }
    void cleanup() { m_fx.reset(); }

    void windowTexts_data();
    void windowTexts();
    void loadAndUnloadSetTheOwnersFlags();
    void sqlOptions_data();
    void sqlOptions();
    void listing_data();
    void listing();
    void sqlWordsAndTicks();
    void missingFolderKeepsTheList();
    void selectionCommands();
    void inventoryHandsOver();
    void inventoryRefusedDuringARun();

private:
    // Owned here and destroyed in cleanup, before the next case builds its own.
    std::unique_ptr<BrowserFixture> m_fx;
};

// There is one row per inventory window. The folder is the window's subfolder under Inventory,
// where its ServerList.txt is written. The policy window alone has no ComboElapsed items.
void TestBrowser::windowTexts_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("days"); // items of ComboElapsed

    QTest::newRow("users") << "FullInvUser"
                           << "Windows browser"
                           << "Browse network - Users & groups"
                           << "LocalAccount" << 13;
    QTest::newRow("disk") << "FullInvDisk"
                          << " Windows Browser"
                          << "Browse network - Disk"
                          << "DiskInfo" << 13;
    QTest::newRow("hardware") << "FullInvHardware"
                              << " Windows Browser"
                              << "Browse network - Hardware"
                              << "Hardware" << 13;
    QTest::newRow("software") << "FullInvSoft"
                              << " Windows browser"
                              << "Browse network - Softwares"
                              << "Software" << 13;
    QTest::newRow("jobs") << "FullInvSchedJob"
                          << " Windows browser"
                          << "Browse network - AT Scheduler"
                          << "SchedJob" << 13;
    QTest::newRow("os") << "FullInvOS"
                        << " Windows Browser "
                        << "Browse network - Operating system"
                        << "OperatingSystem" << 13;
    QTest::newRow("registry software") << "FullInvSoftReg"
                                       << " Windows Browser"
                                       << "Browse network - Registry Softwares"
                                       << "SoftwareReg" << 13;
    QTest::newRow("policy") << "FullInvRSOP"
                            << " Windows Browser"
                            << "Browse network - RSOP"
                            << "RsopRights" << 0;
}

// Captions differ from window to window only in spacing and case, and they are compared exactly.
void TestBrowser::windowTexts() {
    QFETCH(QString, owner);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    QFETCH(int, days);

    DomainBrowser* b = m_fx->openBrowser(owner);
    QVERIFY(b);
    QCOMPARE(b->objectName(), owner + "_Browser");
    QCOMPARE(b->windowTitle(), caption);
    QCOMPARE(b->Label4->text(), title);
    QCOMPARE(b->ComboElapsed->count(), days);
    // The combo shows "7" even for the policy window, whose list has no items.
    QCOMPARE(b->ComboElapsed->text(), QStringLiteral("7"));
    // This check is guarded by days, since with zero items days - 1 would ask for item -1.
    if (days) QCOMPARE(b->ComboElapsed->itemText(days - 1), QStringLiteral("120"));
    QCOMPARE(b->SQLInstance->text(), QStringLiteral("SQL Instance"));
    QCOMPARE(b->txtUsername->text(), QStringLiteral("SQL Login"));
    QCOMPARE(b->txtPassword->echoMode(), QLineEdit::Password);

    // The listing writes into the window's own folder.
    click(b, 1);
    // The five LAB servers are written in list order, each ending in CRLF, the last one included.
    QCOMPARE(m_fx->folder().readFile("Inventory/" + folder + "/ServerList.txt"),
             QByteArray("SRV01\r\nUNIXBOX\r\nODD\r\nHIGH\r\nWS01\r\n"));
}

void TestBrowser::loadAndUnloadSetTheOwnersFlags() {
    // All three flags are preset to true so that the checks below prove loading the browser clears
    // them and sets blFromBrowser.
    FakeInventoryHost* h = BrowserFixture::host("FullInvDisk");
    h->blFromIP = true;
    h->blFromAD = true;
    h->SQLSelectAction = true;
    DomainBrowser* b = m_fx->openBrowser("FullInvDisk", "");
    QVERIFY(b);
    QVERIFY(h->blFromBrowser);
    QVERIFY(!h->blFromIP);
    QVERIFY(!h->blFromAD);
    QVERIFY(!h->SQLSelectAction);
    QVERIFY(!b->CheckSQLUpdate->isChecked());
    QVERIFY(b->SQLInstance->isHidden());
    QCOMPARE(b->LabelDomain->text(), QStringLiteral("Current Windows domain"));
    QCOMPARE(b->LabelCounter->text(), QString());

    // The filter: ten rows, each with its browse mask; the first chosen.
    QCOMPARE(b->Filter->count(), 10);
    QCOMPARE(b->Filter->listIndex(), 0);
    // The masks are stored as int item data. Casting toInt() back to quint32 turns -1 into
    // 0xFFFFFFFF and INT_MIN into 0x80000000, so the two high masks compare equal.
    const QList<std::pair<QString, quint32>> filter = {
        {"All servers", 0xFFFFFFFF},         {"NT/2000/2003/XP workstations or servers", 0x1000},
        {"Windows 95 / 98 / Me", 0x400000},  {"Servers running Windows for Workgroups", 0x2000},
        {"Servers running UNIX", 0x800},     {"LAN Manager workstations", 0x1},
        {"LAN Manager servers", 0x2},        {"NT/2000 servers not domain controller", 0x8000},
        {"Servers master browser", 0x40000}, {"Domain informations", 0x80000000}};
    for (int i = 0; i < filter.size(); ++i) {
        QCOMPARE(b->Filter->itemText(i), filter[i].first);
        QCOMPARE(quint32(b->Filter->itemData(i).toInt()), filter[i].second);
    }

    // The domain label is read at load only.
    h->domain = "EMPTY";
    QCOMPARE(b->LabelDomain->text(), QStringLiteral("Current Windows domain"));

    // Opened again while loaded: the same window, its list as it was.
    click(b, 1);
    // Opening by name while the browser is loaded returns the existing pointer, not a second
    // window.
    QCOMPARE(ui::Forms::openByName("FullInvDisk_Browser"), b);
    QCOMPARE(b->ListView1->count(), 0); // EMPTY has no server

    // The QPointer follows the window so its deletion can be observed after the close.
    QPointer<DomainBrowser> gone(b);
    b->CmdClose->click();
    // Closing resets the owner's FullInvBrowse to 0 and removes the window from the open forms at
    // once.
    QCOMPARE(h->FullInvBrowse, 0);
    QVERIFY(!ui::Forms::findByName("FullInvDisk_Browser"));
    // The window itself goes only when the posted DeferredDelete events are processed; the
    // QPointer is null only after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);

    // A reopened browser starts with SQL mode off again.
    h->domain = "LAB";
    h->SQLSelectAction = true;
    // Loading again clears SQLSelectAction once more and reads the host's new domain into
    // LabelDomain.
    DomainBrowser* again = m_fx->openBrowser("FullInvDisk");
    QVERIFY(again);
    QVERIFY(!h->SQLSelectAction);
    QCOMPARE(again->LabelDomain->text(), QStringLiteral("LAB"));
}

// Each row is a sequence of clicks and the state it should leave. For example, in "SAS" the second
// S turns SQL mode off and unticks Authenticate, so "SASS" turns SQL mode back on with the login
// fields still hidden.
void TestBrowser::sqlOptions_data() {
    QTest::addColumn<QString>("clicks"); // S = CheckSQLUpdate, A = Authenticate
    QTest::addColumn<bool>("sql");
    QTest::addColumn<bool>("authenticate");
    QTest::addColumn<bool>("fieldsShown");
    QTest::addColumn<bool>("sqlSelectAction");

    QTest::newRow("sql mode on") << "S" << true << false << false << true;
    QTest::newRow("login shows the fields") << "SA" << true << true << true << true;
    QTest::newRow("login alone shows nothing") << "A" << false << true << false << false;
    QTest::newRow("login first, then sql mode") << "AS" << true << true << true << true;
    QTest::newRow("login off hides them") << "SAA" << true << false << false << true;
    QTest::newRow("sql mode off unticks login") << "SAS" << false << false << false << false;
    QTest::newRow("sql mode on again: still hidden") << "SASS" << true << false << false << true;
}

// The window is shown because isVisible is false for any widget whose window is hidden. Without
// show() every visibility check would read false.
void TestBrowser::sqlOptions() {
    QFETCH(QString, clicks);
    QFETCH(bool, sql);
    QFETCH(bool, authenticate);
    QFETCH(bool, fieldsShown);
    QFETCH(bool, sqlSelectAction);

    DomainBrowser* b = m_fx->openBrowser("FullInvSoft");
    b->show();
    for (const QChar c : clicks)
        (c == 'S' ? b->CheckSQLUpdate : b->Authenticate)->click();
    QCOMPARE(b->CheckSQLUpdate->isChecked(), sql);
    QCOMPARE(b->Authenticate->isChecked(), authenticate);
    for (QWidget* w :
         {static_cast<QWidget*>(b->Label7), static_cast<QWidget*>(b->SQLInstance),
          static_cast<QWidget*>(b->txtUsername), static_cast<QWidget*>(b->txtPassword)})
        QCOMPARE(w->isVisible(), fieldsShown);
    // Threshold and purge stay in view whatever the mode.
    QVERIFY(b->ComboElapsed->isVisible());
    QVERIFY(b->DeleteEntriesBox->isVisible());
    // In every row the host's SQLSelectAction follows CheckSQLUpdate, whatever Authenticate does.
    QCOMPARE(BrowserFixture::host("FullInvSoft")->SQLSelectAction, sqlSelectAction);
}

// The filter column is an index into the ten filter rows. For example, 5 selects "LAN Manager
// workstations" (mask 0x1), which leaves only WS01. Each expected row is the cells of rows() and
// ends in "Desactivated" outside SQL mode.
void TestBrowser::listing_data() {
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QByteArray>("serverList");

    const QString d = "|Desactivated";
    QTest::newRow("all servers")
        << "LAB" << 0
        << QStringList{"SRV01|NT_2K_XP|5|2|Microsoft Windows 2003 Server|LAB|File server" + d,
                       "UNIXBOX|NT_2K_XP|4|9|UNIX|LAB|" + d,
                       "ODD|800|1|0||LAB|Odd one" + d, // no rule: not SRV01's system
                       "HIGH|NT_2K_XP|5|0|Microsoft Windows 2000|LAB|" + d,
                       "WS01|NT_2K_XP|5|1|Microsoft Windows XP|LAB|" + d}
        << QByteArray("SRV01\r\nUNIXBOX\r\nODD\r\nHIGH\r\nWS01\r\n");
    QTest::newRow("workstations") << "LAB" << 5
                                  << QStringList{"WS01|NT_2K_XP|5|1|Microsoft Windows XP|LAB|" + d}
                                  << QByteArray("WS01\r\n");
    QTest::newRow("NT")
        << "lab" << 1
        << QStringList{"SRV01|NT_2K_XP|5|2|Microsoft Windows 2003 Server|lab|File server" + d,
                       "HIGH|NT_2K_XP|5|0|Microsoft Windows 2000|lab|" + d,
                       "WS01|NT_2K_XP|5|1|Microsoft Windows XP|lab|" + d}
        << QByteArray("SRV01\r\nHIGH\r\nWS01\r\n");
    // The workstation's own domain, named by no row rather than by the last listing.
    QTest::newRow("empty domain")
        << "" << 6
        << QStringList{"SRV01|NT_2K_XP|5|2|Microsoft Windows 2003 Server||File server" + d,
                       "UNIXBOX|NT_2K_XP|4|9|UNIX||" + d, "ODD|800|1|0|||Odd one" + d,
                       "HIGH|NT_2K_XP|5|0|Microsoft Windows 2000||" + d}
        << QByteArray("SRV01\r\nUNIXBOX\r\nODD\r\nHIGH\r\n");
    // In these three rows the listing yields no row, and ServerList.txt reads back empty rather
    // than keeping the earlier listing or OLD.
    QTest::newRow("domain without servers") << "EMPTY" << 0 << QStringList{} << QByteArray();
    QTest::newRow("failed browse") << "FAR" << 0 << QStringList{} << QByteArray();
    QTest::newRow("unknown domain") << "NOWHERE" << 0 << QStringList{} << QByteArray();
    // Filter 9 lists the domains themselves, with zero version cells. The domain cell holds the
    // queried domain LAB.
    QTest::newRow("domains") << "LAB" << 9
                             << QStringList{"LAB|NT_2K_XP|0|0|Domain informations|LAB|" + d,
                                            "EMPTY|NT_2K_XP|0|0|Domain informations|LAB|" + d,
                                            "FAR|NT_2K_XP|0|0|Domain informations|LAB|" + d}
                             << QByteArray("LAB\r\nEMPTY\r\nFAR\r\n");
}

void TestBrowser::listing() {
    QFETCH(QString, domain);
    QFETCH(int, filter);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, serverList);

    // An earlier listing of every LAB server, with the file of an earlier session.
    m_fx->folder().writeFile("Inventory/Software/ServerList.txt", "OLD\r\n");
    DomainBrowser* b = m_fx->openBrowser("FullInvSoft");
    click(b, 1);
    QCOMPARE(b->ListView1->count(), 5);
    QCOMPARE(b->LabelCounter->text(), QStringLiteral("5"));

    // The new domain and filter take effect at the next browse, which replaces the five earlier
    // rows.
    BrowserFixture::host("FullInvSoft")->domain = domain;
    b->Filter->setListIndex(filter);
    click(b, 1);
    QCOMPARE(rows(b), expected);
    // The counter shows the row count, "0" included for an empty listing.
    QCOMPARE(b->LabelCounter->text(), QString::number(expected.size()));
    QCOMPARE(m_fx->folder().readFile("Inventory/Software/ServerList.txt"), serverList);
    // Every row carries the one small icon.
    for (int row = 1; row <= b->ListView1->count(); ++row)
        QVERIFY(!b->ListView1->listModel()
                     ->data(b->ListView1->listModel()->index(row - 1, 0), Qt::DecorationRole)
                     .isNull());
    // Outside SQL mode the window is never asked.
    QVERIFY(BrowserFixture::host("FullInvSoft")->calls.isEmpty());
}

void TestBrowser::sqlWordsAndTicks() {
    FakeInventoryHost* h = BrowserFixture::host("FullInvOS");
    // Each answer maps a server name to the SQL word for its last cell and to whether its row is
    // ticked. UNIXBOX has no answer.
    h->sqlAnswers = {{"SRV01", {"First_Request", true}},
                     {"ODD", {"Up_To_Date", false}},
                     {"HIGH", {"SQL Connection Error", false}},
                     {"WS01", {"Update_Requested", true}}};
    DomainBrowser* b = m_fx->openBrowser("FullInvOS");
    // SQL mode must be on before the browse for the window to be asked at all.
    b->CheckSQLUpdate->click();
    click(b, 1);
    // UNIXBOX gets no decision: no word and no tick of SRV01's.
    QCOMPARE(rows(b),
             (QStringList{
                 "SRV01|NT_2K_XP|5|2|Microsoft Windows 2003 Server|LAB|File server|First_Request+",
                 "UNIXBOX|NT_2K_XP|4|9|UNIX|LAB||", "ODD|800|1|0||LAB|Odd one|Up_To_Date",
                 "HIGH|NT_2K_XP|5|0|Microsoft Windows 2000|LAB||SQL Connection Error",
                 "WS01|NT_2K_XP|5|1|Microsoft Windows XP|LAB||Update_Requested+"}));
    // The window is asked about each listed server by name, in list order.
    QCOMPARE(h->calls, (QStringList{"Connect_Computers SRV01", "Connect_Computers UNIXBOX",
                                    "Connect_Computers ODD", "Connect_Computers HIGH",
                                    "Connect_Computers WS01"}));
    // After the pass the host holds the name of the last server asked.
    QCOMPARE(h->StrComputers_Computer, QStringLiteral("WS01"));

    // SQL mode off: the last decision (WS01 due) ticks nothing.
    b->CheckSQLUpdate->click();
    h->calls.clear();
    click(b, 1);
    // The same five LAB servers are listed again, now all unticked, with "Desactivated" in
    // sub-item 7, which is the last cell of rows().
    QCOMPARE(b->ListView1->count(), 5);
    for (int row = 1; row <= 5; ++row) {
        QVERIFY(!b->ListView1->isChecked(row));
        QCOMPARE(b->ListView1->subItem(row, 7), QStringLiteral("Desactivated"));
    }
    QVERIFY(h->calls.isEmpty());
}

// Deleting the window's folder makes the next browse fail to write. The old rows and counter then
// stay, and the folder is not created again.
void TestBrowser::missingFolderKeepsTheList() {
    DomainBrowser* b = m_fx->openBrowser("FullInvHardware");
    click(b, 1);
    QCOMPARE(b->ListView1->count(), 5);
    QVERIFY(QDir(m_fx->folder().file("Inventory/Hardware")).removeRecursively());
    BrowserFixture::host("FullInvHardware")->domain = "EMPTY";
    click(b, 1);
    QCOMPARE(b->ListView1->count(), 5);
    QCOMPARE(b->LabelCounter->text(), QStringLiteral("5"));
    QVERIFY(!QDir(m_fx->folder().file("Inventory/Hardware")).exists());
}

void TestBrowser::selectionCommands() {
    DomainBrowser* b = m_fx->openBrowser("FullInvUser");
    // An empty list stays empty.
    click(b, 2);
    click(b, 3);
    QCOMPARE(b->ListView1->count(), 0);

    click(b, 1);
    click(b, 2);
    for (int row = 1; row <= 5; ++row)
        QVERIFY(b->ListView1->isChecked(row));
    // Another group's item, were there one, does nothing.
    b->SideMenuClick(2, 3);
    QVERIFY(BrowserFixture::host("FullInvUser")->calls.isEmpty());
    click(b, 3);
    for (int row = 1; row <= 5; ++row)
        QVERIFY(!b->ListView1->isChecked(row));

    // The menu has exactly one group with the four commands that click() numbers.
    QCOMPARE(b->xpSideMenuBrowser->groupCount(), 1);
    QCOMPARE(b->xpSideMenuBrowser->groupCaption(1), QStringLiteral("Browser scope"));
    QStringList items;
    for (int item = 1; item <= b->xpSideMenuBrowser->itemCount(1); ++item)
        items << b->xpSideMenuBrowser->itemCaption(1, item);
    QCOMPARE(items, (QStringList{"Browse domain", "Select all", "Unselect all", "Inventory"}));

    // The window writes its connection messages into panel 1.
    b->ShowStatus1("Connecting SRV01");
    QCOMPARE(b->BarStatus->panelText(1), QStringLiteral("Connecting SRV01"));
}

// Rows 2 and 4 of the LAB listing (SRV01, UNIXBOX, ODD, HIGH, WS01) are UNIXBOX and HIGH. They
// become the targets in list order.
void TestBrowser::inventoryHandsOver() {
    FakeInventoryHost* h = BrowserFixture::host("FullInvSoftReg");
    DomainBrowser* b = m_fx->openBrowser("FullInvSoftReg");
    click(b, 1);
    b->ListView1->setChecked(2, true);
    b->ListView1->setChecked(4, true);
    bool minimizedDuringRun = false;
    // The lambda captures by reference and is run by the host during the run. It records whether
    // the browser was minimized at that moment.
    h->duringRun = [&] {
        auto* browser = ui::Forms::findByName("FullInvSoftReg_Browser");
        minimizedDuringRun = browser && browser->isMinimized();
    };
    QPointer<DomainBrowser> gone(b);
    click(b, 4);
    // The window is maximized before the network inventory command runs.
    QCOMPARE(h->calls, (QStringList{"maximize", "CmdInventory_Network"}));
    QCOMPARE(h->targets, (QStringList{"UNIXBOX", "HIGH"}));
    QVERIFY(minimizedDuringRun);
    // The end of the run closed the browser.
    QCOMPARE(h->FullInvBrowse, 0);
    QVERIFY(!ui::Forms::findByName("FullInvSoftReg_Browser"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);

    // No row ticked: the run still starts, with no target.
    h->calls.clear();
    h->targets.clear();
    // A browser can be opened again after the run closed it. It starts with an empty list, so
    // nothing is ticked.
    DomainBrowser* again = m_fx->openBrowser("FullInvSoftReg");
    click(again, 4);
    QCOMPARE(h->calls, (QStringList{"maximize", "CmdInventory_Network"}));
    QVERIFY(h->targets.isEmpty());
}

void TestBrowser::inventoryRefusedDuringARun() {
    FakeInventoryHost* h = BrowserFixture::host("FullInvRSOP");
    DomainBrowser* b = m_fx->openBrowser("FullInvRSOP");
    // With a run already in progress, Inventory must neither call the window nor minimize the
    // browser.
    h->running = true;
    click(b, 4);
    QVERIFY(h->calls.isEmpty());
    QVERIFY(!b->isMinimized());
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
