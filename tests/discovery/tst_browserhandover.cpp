// The discovery-mode dialog and the domain browser with a real inventory window: "Discover",
// the choice, the listing, and the run the browser's "Inventory" starts, which writes the
// ticked servers as the target list and closes the browser at its end.
#include "inventory/InventoryTestBase.h"

#include "discovery/BrowserWindows.h"
#include "discovery/ChoiceWindows.h"
#include "discovery/ScannerWindows.h"
#include "inventory/FullInvSoft.h"
#include "ui/SideMenu.h"

#include <QRadioButton>
#include <QtTest>

#include <memory>

using discovery::DiscoveryChoice;
using discovery::DomainBrowser;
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
    QStringList servers() {
        QStringList out;
        for (const QStringList& r : m_fx->rows("Software"))
            out << r.value(3);
        return out;
    }

private slots:
    void initTestCase() {
        ui::Forms::registerWindow("FullInvSoft_Choice",
                                  [] { return new discovery::FullInvSoft_Choice; });
        ui::Forms::registerWindow("FullInvSoft_Browser",
                                  [] { return new discovery::FullInvSoft_Browser; });
        ui::Forms::registerWindow("FullInvSoft_IPBrowser",
                                  [] { return new discovery::FullInvSoft_IPBrowser; });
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
};

QTEST_MAIN(TestBrowserHandOver)
#include "tst_browserhandover.moc"
