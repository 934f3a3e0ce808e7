/*
 * Tests the IP scanner windows through ScannerFixture. Each test opens one scanner by its
 * registered window name and drives its widgets, side menu or methods directly. It then checks the
 * window's texts and visibility, the flags and counters on the fake inventory host that owns the
 * scanner, the ScannerError signals caught by QSignalSpy, and the lookup and conversion results.
 * Data-driven slots cover the window variants, click orders on the SQL options, address text
 * conversion and failed lookups.
 */
#include "ScannerFixture.h"

#include "ui/ComboBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using discovery::IPScanner;

class TestIPScanner : public QObject {
    Q_OBJECT

private slots:
    // Qt calls init and cleanup around every test function and every data row, so each one starts
    // with a fresh fixture and no window, host flag or spy state carries over.
    void init() { m_fx = std::make_unique<ScannerFixture>(); }
    void cleanup() { m_fx.reset(); }

    void windowTexts_data();
    void windowTexts();
    void loadAndUnloadSetTheOwnersFlags();
    void menuHoldsTwoGroups();
    void sqlOptions_data();
    void sqlOptions();
    void selectionCommands();
    void inventorySelectedHandsOver();
    void octetBoxesFilterKeys();
    void convertsAddressText_data();
    void convertsAddressText();
    void reverseLookupNamesTheComputer();
    void failedLookupLendsNoName_data();
    void failedLookupLendsNoName();
    void forwardLookup();

private:
    // Owned here and replaced for each test or row; reset in cleanup so the windows it opened
    // close before the next one.
    std::unique_ptr<ScannerFixture> m_fx;
};

// One row per scanner window. The captions are compared exactly, so the leading and trailing
// blanks that differ between windows (" IP Browser - Disk" against "IP Browser ") are part of what
// is checked.
void TestIPScanner::windowTexts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("login");
    // Each entry is "objectName=text" of a credential label, in the order credentialLabels holds
    // them; an empty list means the window has no such labels.
    QTest::addColumn<QStringList>("labels"); // name=caption, shown with the SQL fields
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<bool>("nameShown");

    // Panel object names most windows must contain; the software window is checked for xpPanelH
    // and xpPanelB instead.
    const QStringList plain{"xpPanel1", "xpPanelBottom"};
    QTest::newRow("disk") << "FullInvDisk_IPbrowser"
                          << " IP Browser - Disk"
                          << "IP Browser - Disk"
                          << " SQL Login" << QStringList{"Label2= SQL Login"} << plain << true;
    QTest::newRow("registry software") << "FullInvSoftReg_IPbrowser"
                                       << " IP Browser - Registry Softwares"
                                       << "IP Browser - Registry Softwares"
                                       << "SQL Login" << QStringList{"Label2="} << plain << true;
    QTest::newRow("policy") << "FullInvRSOP_IPbrowser"
                            << " IP Browser - RSOP"
                            << "IP Browser - RSOP"
                            << " SQL Login" << QStringList{"Label2= SQL Login"} << plain << true;
    QTest::newRow("users") << "FullInvUser_IPbrowser"
                           << " IP Browser"
                           << "IP Browser - Users & groups"
                           << "SQL Login" << QStringList{"Label2="} << plain << false;
    QTest::newRow("software") << "FullInvSoft_IPBrowser"
                              << "IP Browser"
                              << "IP Browser - Softwares"
                              << "SQL Login" << QStringList{} << QStringList{"xpPanelH", "xpPanelB"}
                              << false;
    QTest::newRow("jobs") << "FullInvSchedJob_IPBrowser"
                          << "IP Browser "
                          << "IP Browser - AT Scheduler"
                          << "SQL Login" << QStringList{"Label2=", "Label9="} << plain << false;
    QTest::newRow("os") << "FullInvOS_IPBrowser"
                        << "IP Browser"
                        << "IP Browser - Operating system"
                        << "SQL Login" << QStringList{} << plain << false;
    QTest::newRow("hardware") << "FullInvHardware_IPBrowser"
                              << " IP Browser"
                              << "IP Browser - Hardware"
                              << "SQL Login" << QStringList{"Label2="} << plain << false;
}

// Checks that the window is registered under the name it was opened by, its default texts
// including the elapsed combo at "7", and that the address-to-name label shows only where
// nameShown says so.
void TestIPScanner::windowTexts() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, login);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, panels);
    QFETCH(bool, nameShown);

    IPScanner* s = m_fx->open(window);
    QVERIFY(s);
    QCOMPARE(ui::Forms::findByName(window), s);
    QCOMPARE(s->windowTitle(), caption);
    QCOMPARE(s->Label3->text(), title);
    QCOMPARE(s->txtUsername->text(), login);
    QCOMPARE(s->SQLInstance->text(), QStringLiteral("SQL Instance"));
    QCOMPARE(s->ComboElapsed->currentText(), QStringLiteral("7"));
    for (const QString& p : panels)
        QVERIFY2(s->findChild<QWidget*>(p), qPrintable(p));
    QCOMPARE(s->LabelAddressToName->isVisible(), nameShown);

    // The caption-less labels and the login caption come and go with the SQL fields.
    QStringList seen;
    // The labels start hidden, and the loop also records them so their order and texts can be
    // compared with the row.
    for (QLabel* l : s->credentialLabels) {
        seen << l->objectName() + QLatin1Char('=') + l->text();
        QVERIFY(!l->isVisible());
    }
    QCOMPARE(seen, labels);
    // Update is clicked before login because, per the sqlOptions rows, login alone leaves the SQL
    // fields hidden.
    s->CheckSQLUpdate->click();
    s->Authenticate->click();
    for (QLabel* l : s->credentialLabels)
        QVERIFY(l->isVisible());
    QVERIFY(s->txtUsername->isVisible());
}

// Opening the scanner sets blFromIP and clears the other three flags that were set true
// beforehand, leaves CheckSQLUpdate unticked and raises FullInvBScan to 1.
void TestIPScanner::loadAndUnloadSetTheOwnersFlags() {
    FakeInventoryHost* host = fake::inventoryWindow(QStringLiteral("FullInvOS"));
    host->blFromAD = true;
    host->blFromBrowser = true;
    host->SQLSelectAction = true;
    IPScanner* s = m_fx->open(QStringLiteral("FullInvOS_IPBrowser"));
    QVERIFY(host->blFromIP);
    QVERIFY(!host->blFromAD);
    QVERIFY(!host->blFromBrowser);
    QVERIFY(!host->SQLSelectAction);
    QVERIFY(!s->CheckSQLUpdate->isChecked());
    QCOMPARE(host->FullInvBScan, 1);

    QPointer<IPScanner> scanner(s);
    // Closing unregisters the window and brings FullInvBScan back to 0, so the counter tracks
    // whether a scanner is open.
    s->CmdClose->click();
    QVERIFY(!ui::Forms::findByName(QStringLiteral("FullInvOS_IPBrowser")));
    QCOMPARE(host->FullInvBScan, 0);
    // The source flags stay as the scanner left them.
    QVERIFY(host->blFromIP);
}

// Groups and items are numbered from 1: group 1 holds six items (so (1,6) is "Active Directory")
// and group 2 three (so (2,3) is "Inventory selected"), which matches the pairs the other tests
// click.
void TestIPScanner::menuHoldsTwoGroups() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvRSOP_IPbrowser"));
    ui::SideMenu* menu = s->xpSideMenuIPBrowser;
    QCOMPARE(menu->groupCount(), 2);
    QStringList items;
    for (int g = 1; g <= 2; ++g) {
        items << menu->groupCaption(g);
        QVERIFY(menu->groupHeaderBold(g));
        for (int i = 1; i <= menu->itemCount(g); ++i)
            items << menu->itemCaption(g, i);
    }
    QCOMPARE(items,
             (QStringList{"Browser scope", "Generate addresses", "Select all", "Unselect all",
                          "Verify addresses", "Clear Range", "Active Directory", "Inventory",
                          "Select all found", "Unselect all found", "Inventory selected"}));
    // A pair outside the table does nothing.
    s->SideMenuClick(1, 7);
    s->SideMenuClick(3, 1);
}

// Each row clicks CheckSQLUpdate ("update") or Authenticate ("login") in the given order. In these
// rows the fields show only when both are ticked, unticking update also unticks login, and
// unticking login with update on hides the fields but keeps SQLSelectAction set.
void TestIPScanner::sqlOptions_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("sqlMode");
    QTest::addColumn<bool>("authenticate");
    QTest::addColumn<bool>("fieldsShown");

    QTest::newRow("update alone") << QStringList{"update"} << true << false << false;
    QTest::newRow("update then login") << QStringList{"update", "login"} << true << true << true;
    QTest::newRow("login first changes nothing") << QStringList{"login"} << false << true << false;
    QTest::newRow("login first, then update")
        << QStringList{"login", "update"} << true << true << true;
    QTest::newRow("update off unticks login")
        << QStringList{"update", "login", "update"} << false << false << false;
    QTest::newRow("login off hides")
        << QStringList{"update", "login", "login"} << true << false << false;
}

void TestIPScanner::sqlOptions() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, sqlMode);
    QFETCH(bool, authenticate);
    QFETCH(bool, fieldsShown);

    IPScanner* s = m_fx->open(QStringLiteral("FullInvDisk_IPbrowser"));
    // Set before any click, so the final checks show that hiding a field does not clear what it
    // holds.
    s->txtPassword->setText(QStringLiteral("kept"));
    for (const QString& c : clicks)
        (c == QLatin1String("update") ? s->CheckSQLUpdate : s->Authenticate)->click();
    QCOMPARE(m_fx->host()->SQLSelectAction, sqlMode);
    QCOMPARE(s->Authenticate->isChecked(), authenticate);
    for (QWidget* w :
         std::initializer_list<QWidget*>{s->SQLInstance, s->txtUsername, s->txtPassword, s->Label7})
        QCOMPARE(w->isVisible(), fieldsShown);
    // Hidden or not, the window reads what the fields hold.
    QCOMPARE(s->sqlPassword(), QStringLiteral("kept"));
    // The leading blank is the Disk window's default login text, as its windowTexts row shows.
    QCOMPARE(s->sqlUser(), QStringLiteral(" SQL Login"));
}

// Rows and status panels are numbered from 1. "Unselect all" (1,3) keeps the panel texts, while
// "Select all" (1,2) empties panels 1 to 4 and leaves the row texts as they were.
void TestIPScanner::selectionCommands() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSoft_IPBrowser"));
    ScannerFixture::candidates(s, {"10.0.0.1", "10.0.0.2", "10.0.0.3"}, false);
    s->lstPing->setChecked(2, true);
    for (int p = 1; p <= 4; ++p)
        s->BarStatus->setPanelText(p, QStringLiteral("text"));

    s->SideMenuClick(1, 3); // Unselect all: the panels stay
    QCOMPARE(s->lstPing->isChecked(2), false);
    QCOMPARE(ScannerFixture::panel(s, 4), QStringLiteral("text"));
    s->SideMenuClick(1, 2); // Select all: the panels are emptied
    for (int row = 1; row <= 3; ++row)
        QVERIFY(s->lstPing->isChecked(row));
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(ScannerFixture::panel(s, p), QString());
    QCOMPARE(s->lstPing->text(2), QStringLiteral("10.0.0.2"));

    // The found list is filled by hand here. "Select all found" (2,1) ticks every row and empties
    // panel 3, and "Unselect all found" (2,2) leaves panel 3's text in place.
    s->lstGoodIP->addItem(QStringLiteral("10.0.0.2"));
    s->lstGoodIP->addItem(QStringLiteral("10.0.0.3"));
    s->BarStatus->setPanelText(3, QStringLiteral("text"));
    s->SideMenuClick(2, 1);
    QVERIFY(s->rowChecked(1) && s->rowChecked(2));
    QCOMPARE(ScannerFixture::panel(s, 3), QString());
    s->BarStatus->setPanelText(3, QStringLiteral("text"));
    s->SideMenuClick(2, 2);
    QVERIFY(!s->rowChecked(1) && !s->rowChecked(2));
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("text"));
}

// The third row is added but left unticked, so it must not reach host->targets.
void TestIPScanner::inventorySelectedHandsOver() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvHardware_IPBrowser"));
    FakeInventoryHost* host = m_fx->host();
    // A named responder, an unnamed one after it, and an unticked one.
    for (const char* a : {"127.0.9.1", "127.0.9.9", "127.0.9.2"})
        s->lstGoodIP->addItem(QString::fromLatin1(a));
    s->lstGoodIP->setChecked(1, true);
    s->lstGoodIP->setChecked(2, true);
    bool minimizedDuringRun = false;
    // Runs while the host performs the inventory, recording whether the scanner is minimized at
    // that moment.
    host->duringRun = [&] { minimizedDuringRun = s->isMinimized(); };

    QPointer<IPScanner> scanner(s);
    s->xpSideMenuIPBrowser->clickItem(2, 3);
    // The host is maximized before the inventory starts; the two calls must arrive in this order.
    QCOMPARE(host->calls, (QStringList{"maximize", "CmdInventory_Scanner"}));
    QVERIFY(minimizedDuringRun);
    // The unnamed responder goes by its address, not by the name looked up before it.
    QCOMPARE(host->targets, (QStringList{"srv01", "127.0.9.9"}));
    // The run closed the scanner; the command touched nothing of it afterwards.
    QVERIFY(!ui::Forms::findByName(QStringLiteral("FullInvHardware_IPBrowser")));
    QCOMPARE(host->FullInvBScan, 0);
}

// Only digits enter a box and at most three of them. From "1x9 -2" only "192" is kept, and Return,
// the paste and a fourth digit leave it as "192".
void TestIPScanner::octetBoxesFilterKeys() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvUser_IPbrowser"));
    QLineEdit* first = s->ipStart(1);
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("1x9 -2"));
    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(first, QStringLiteral("7"));
    QCOMPARE(first->text(), QStringLiteral("192")); // the fourth digit does not enter
    QTest::keyClick(first, Qt::Key_Backspace);
    QCOMPARE(first->text(), QStringLiteral("19"));
    // Home then Delete removes the leading "1", leaving "9"; typing "1" restores "19", and at the
    // end "2" makes "192" before "." moves focus to the second box.
    QTest::keyClick(first, Qt::Key_Home);
    QTest::keyClick(first, Qt::Key_Delete);
    QCOMPARE(first->text(), QStringLiteral("9"));
    QTest::keyClicks(first, QStringLiteral("1"));
    QTest::keyClick(first, Qt::Key_End);
    QTest::keyClicks(first, QStringLiteral("2."));
    QCOMPARE(s->focusWidget(), s->ipStart(2));
    QTest::keyClicks(s->ipStart(2), QStringLiteral("168"));
    QCOMPARE(s->ipStart(2)->text(), QStringLiteral("168"));

    // "." in the fourth start box moves focus to the first end box. In the last end box it keeps
    // focus and is not entered, so only the "5" is kept.
    s->ipStart(4)->setFocus();
    QTest::keyClicks(s->ipStart(4), QStringLiteral("."));
    QCOMPARE(s->focusWidget(), s->ipEnd(1));
    QTest::keyClicks(s->ipEnd(3), QStringLiteral("."));
    QCOMPARE(s->focusWidget(), s->ipEnd(4));
    QTest::keyClicks(s->ipEnd(4), QStringLiteral("5."));
    QCOMPARE(s->focusWidget(), s->ipEnd(4));
    QCOMPARE(s->ipEnd(4)->text(), QStringLiteral("5"));
}

void TestIPScanner::convertsAddressText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<qint32>("value");

    QTest::newRow("10.0.0.1") << "10.0.0.1" << true << 16777226;
    QTest::newRow("negative") << "192.168.1.200" << true << -939415360;
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true << 16777343;
    QTest::newRow("parts modulo 256") << "300.1.1.1" << true << 16843052;
    QTest::newRow("last part 300") << "1.2.3.300" << true << qint32(0x2C030201);
    // These three rows convert to 0, while the rows from "five parts" on give no value at all.
    QTest::newRow("three parts") << "1.2.3" << true << 0;
    QTest::newRow("a name") << "server1" << true << 0;
    QTest::newRow("empty") << "" << true << 0;
    QTest::newRow("five parts") << "1.2.3.4.5" << false << 0;
    QTest::newRow("empty part") << "1.2..4" << false << 0;
    QTest::newRow("letters") << "a.b.c.d" << false << 0;
}

void TestIPScanner::convertsAddressText() {
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(qint32, value);
    IPScanner* s = m_fx->open(QStringLiteral("FullInvDisk_IPbrowser"));
    const std::optional<qint32> v = s->ConvertIPAddressToLong(text);
    QCOMPARE(v.has_value(), converts);
    if (converts) QCOMPARE(*v, value);
}

// A successful lookup returns the full name, stores it in StrAddressToName, and shows the part
// before the first dot in the label and on the host.
void TestIPScanner::reverseLookupNamesTheComputer() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvSchedJob_IPBrowser"));
    FakeInventoryHost* host = m_fx->host();
    QSignalSpy errors(s, &IPScanner::ScannerError);

    QCOMPARE(s->AddressToName(QStringLiteral("127.0.9.1")), QStringLiteral("srv01.lab.example"));
    QCOMPARE(s->StrAddressToName, QStringLiteral("srv01.lab.example"));
    QCOMPARE(s->LabelAddressToName->text(), QStringLiteral("srv01"));
    QCOMPARE(host->StrComputers_Computer, QStringLiteral("srv01"));
    // A name without a dot is its own short name; blanks around a name are dropped; leading
    // zeros in the first parts are a valid address.
    QCOMPARE(s->AddressToName(QStringLiteral("127.0.9.2")), QStringLiteral("SRV02"));
    QCOMPARE(host->StrComputers_Computer, QStringLiteral("SRV02"));
    QCOMPARE(s->AddressToName(QStringLiteral("127.0.9.12")), QStringLiteral("spaced.lab.example"));
    // Leading zeros in the first three parts still resolve to the same computer as 127.0.9.1.
    QCOMPARE(s->AddressToName(QStringLiteral("127.000.09.1")), QStringLiteral("srv01.lab.example"));
    QCOMPARE(errors.count(), 0);
}

// Each row expects exactly one ScannerError, whose first argument must equal the code given.
void TestIPScanner::failedLookupLendsNoName_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("error");

    QTest::newRow("no host entry") << "127.0.9.9" << 9003;
    QTest::newRow("name with a line break") << "127.0.9.10" << 9003;
    QTest::newRow("last part with a leading zero") << "127.0.9.01" << 9002;
    QTest::newRow("a computer name") << "SRV01" << 9002;
    QTest::newRow("broadcast text") << "255.255.255.255" << 9002;
}

void TestIPScanner::failedLookupLendsNoName() {
    QFETCH(QString, address);
    QFETCH(int, error);
    IPScanner* s = m_fx->open(QStringLiteral("FullInvDisk_IPbrowser"));
    FakeInventoryHost* host = m_fx->host();
    QSignalSpy errors(s, &IPScanner::ScannerError);
    // A successful lookup first, so the checks below show that a failure clears the earlier name
    // instead of keeping it.
    s->AddressToName(QStringLiteral("127.0.9.1"));

    QCOMPARE(s->AddressToName(address), QString());
    // On failure the host's computer field gets the text that was asked for, not an empty string.
    QCOMPARE(host->StrComputers_Computer, address);
    QCOMPARE(s->LabelAddressToName->text(), QString());
    QCOMPARE(s->StrAddressToName, QString());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), error);
}

// NameToAddress returns an address text unchanged and resolves both a short and a full name. An
// unknown name gives an empty optional and one ScannerError carrying 9001 and the message text.
void TestIPScanner::forwardLookup() {
    IPScanner* s = m_fx->open(QStringLiteral("FullInvOS_IPBrowser"));
    QSignalSpy errors(s, &IPScanner::ScannerError);
    QCOMPARE(s->NameToAddress(QStringLiteral("10.1.2.3")), std::optional<QString>("10.1.2.3"));
    QCOMPARE(s->NameToAddress(QStringLiteral("srv02")), std::optional<QString>("127.0.9.2"));
    QCOMPARE(s->NameToAddress(QStringLiteral("srv01.lab.example")),
             std::optional<QString>("127.0.9.1"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(s->NameToAddress(QStringLiteral("nowhere")), std::optional<QString>());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 9001);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("Can't resolve hst"));
}

QTEST_MAIN(TestIPScanner)
#include "tst_ipscanner.moc"
