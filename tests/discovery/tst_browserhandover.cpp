// The discovery-mode dialog and the domain browser with a real inventory window: "Discover",
// the choice, the listing, and the run the browser's "Inventory" starts, which writes the
// ticked servers as the target list and closes the browser at its end. A discovery dialog
// outlives its window: the window loaded again takes it back, and the scanner's commands load
// the window when it is gone.
#include "inventory/InventoryTestBase.h"

#include "discovery/BrowserWindows.h"
#include "discovery/ChoiceWindows.h"
#include "discovery/IPScanner.h"
#include "discovery/ScannerWindows.h"
#include "inventory/FullInvSoft.h"
#include "ui/SideMenu.h"

#include <QRadioButton>
#include <QtTest>

#include <memory>

using discovery::DiscoveryChoice;
using discovery::DomainBrowser;
using discovery::IPScanner;
using inventory::FullInvSoft;

class TestBrowserHandOver : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvSoft> m_w;

    // "Discover", then the option ('B' or 'S') and "Select".
    void discover(char option) {
        m_fx->dialogs().modalScripts << [option](QWidget* w) {
            auto* choice = qobject_cast<DiscoveryChoice*>(w);
            QVERIFY(choice);
            (option == 'B' ? choice->BrowseNetwork : choice->ScanNetwork)->click();
            choice->CmdClose->click();
        };
        m_w->cmdDiscovery()->click();
        QVERIFY(m_fx->dialogs().modalScripts.isEmpty());
    }
    static DomainBrowser* browser() {
        return dynamic_cast<DomainBrowser*>(ui::Forms::findByName("FullInvSoft_Browser"));
    }
    static IPScanner* scanner() {
        return dynamic_cast<IPScanner*>(ui::Forms::findByName("FullInvSoft_IPBrowser"));
    }
    // Closes the inventory window as its Close button does; its discovery dialog stays.
    void closeWindow() {
        m_w->closeForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_w);
        QVERIFY(!ui::Forms::find<FullInvSoft>());
    }
    QStringList servers() {
        QStringList out;
        for (const QStringList& r : m_fx->rows("Software"))
            out << r.value(3);
        return out;
    }

private slots:
    void initTestCase() {
        discovery::registerChoiceDialogs();
        ui::Forms::registerWindow("FullInvSoft_Browser",
                                  [] { return new discovery::FullInvSoft_Browser; });
        ui::Forms::registerWindow("FullInvSoft_IPBrowser",
                                  [] { return new discovery::FullInvSoft_IPBrowser; });
        ui::Forms::registerWindow("FullInvSoft", [] { return new FullInvSoft; });
    }
    void init() {
        m_fx = std::make_unique<InventoryTestBase>();
        const auto computer = [](const char* name, const char* product) {
            return QStringLiteral(R"({"name": "%1", "domain": "LAB",
                "browse": {"platformId": 500, "version": "5.1", "types": ["WORKSTATION", "NT"]},
                "wmi": {"root\\cimv2": {"Win32_Product": [{"Caption": "%2", "Version": "1",
                        "Vendor": "V", "Description": "D", "InstallDate": "2011"}]},
                        "root\\default": {}}})")
                .arg(QLatin1String(name), QLatin1String(product));
        };
        m_fx->setNetwork(InventoryTestBase::network(
            {computer("SRV01", "P1"), computer("SRV02", "P2"), computer("SRV03", "P3")}));
        m_w = ui::Forms::open<FullInvSoft>();
    }
    void cleanup() { m_fx.reset(); }

    void browseAndInventory() {
        discover('B');
        DomainBrowser* b = browser();
        QVERIFY(b);
        QCOMPARE(m_w->FullInvBrowse, 1);
        QCOMPARE(m_w->FullInvBScan, 0);
        QVERIFY(m_w->blFromBrowser);
        // No domain typed: the warning, and the workstation's own domain.
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No domain selected!"));
        QCOMPARE(b->LabelDomain->text(), QStringLiteral("Current Windows domain"));

        b->xpSideMenuBrowser->clickItem(1, 1);
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/ServerList.txt"),
                 QByteArray("SRV01\r\nSRV02\r\nSRV03\r\n"));
        b->ListView1->setChecked(1, true);
        b->ListView1->setChecked(3, true);
        QPointer<DomainBrowser> gone(b);
        b->xpSideMenuBrowser->clickItem(1, 4);
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/SelectedServer.txt"),
                 QByteArray("SRV01\r\nSRV03\r\n"));
        QCOMPARE(servers(), (QStringList{"SRV01", "SRV03"}));
        QVERIFY(m_w->isMaximized());
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
        // The end of the run closed the browser.
        QVERIFY(!browser());
        QCOMPARE(m_w->FullInvBrowse, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
    }

    void switchingToTheScannerClosesTheBrowser() {
        discover('B');
        QVERIFY(browser());
        discover('S');
        QVERIFY(!browser());
        QVERIFY(ui::Forms::findByName("FullInvSoft_IPBrowser"));
        QCOMPARE(m_w->FullInvBrowse, 0);
        QCOMPARE(m_w->FullInvBScan, 1);
        QVERIFY(m_w->blFromIP && !m_w->blFromBrowser);
    }

    // A window closed while its scanner (or browser) stays open, then opened again: the open
    // dialog is its discovery dialog again, so a new choice closes it and never leaves two.
    void reopenedWindowTakesItsDialogBack_data() {
        QTest::addColumn<char>("first");
        QTest::addColumn<char>("second");
        QTest::newRow("scanner, then the browser") << 'S' << 'B';
        QTest::newRow("browser, then the scanner") << 'B' << 'S';
    }
    void reopenedWindowTakesItsDialogBack() {
        QFETCH(char, first);
        QFETCH(char, second);
        discover(first);
        QPointer<ui::Form> open = first == 'S' ? static_cast<ui::Form*>(scanner()) : browser();
        QVERIFY(open);
        closeWindow();
        QVERIFY(open && open->isLoaded());

        m_w = ui::Forms::open<FullInvSoft>();
        QCOMPARE(m_w->FullInvBScan, first == 'S' ? 1 : 0);
        QCOMPARE(m_w->FullInvBrowse, first == 'B' ? 1 : 0);
        QCOMPARE(m_w->blFromIP, first == 'S');
        QCOMPARE(m_w->blFromBrowser, first == 'B');

        discover(second);
        QVERIFY(!open || !open->isLoaded());
        QCOMPARE(bool(scanner()), second == 'S');
        QCOMPARE(bool(browser()), second == 'B');
        QCOMPARE(m_w->FullInvBScan + m_w->FullInvBrowse, 1);
    }

    // "Active Directory" and "Inventory selected" of a scanner whose window was closed load
    // the window first (it takes the scanner back) and then do their work.
    void scannerCommandsLoadTheirWindow_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::newRow("Active Directory") << 1 << 6;
        QTest::newRow("Inventory selected") << 2 << 3;
    }
    void scannerCommandsLoadTheirWindow() {
        QFETCH(int, group);
        QFETCH(int, item);
        discover('S');
        QPointer<IPScanner> s = scanner();
        QVERIFY(s);
        closeWindow();

        s->xpSideMenuIPBrowser->clickItem(group, item);
        m_w = ui::Forms::find<FullInvSoft>();
        QVERIFY(m_w);
        QVERIFY(m_w->isVisible());
        if (item == 6) {
            // The listing ran for the window's (empty) domain, in directory mode; the scanner
            // stays the window's open discovery dialog.
            QVERIFY(s);
            QVERIFY(m_w->blFromAD && !m_w->blFromIP);
            QCOMPARE(m_w->FullInvBScan, 1);
            QVERIFY(!s->ProgressLabel1->text().isEmpty());
        } else {
            // A run over no ticked row: it ends at once and closes the scanner.
            QVERIFY(m_w->isMaximized());
            QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
            QVERIFY(!s || !s->isLoaded());
            QCOMPARE(m_w->FullInvBScan, 0);
        }
    }
};

QTEST_MAIN(TestBrowserHandOver)
#include "tst_browserhandover.moc"
