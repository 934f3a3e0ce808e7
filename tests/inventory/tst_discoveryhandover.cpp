// The inventory window and its discovery dialogs (stand-ins of the tests' own): "Discover"
// and the choice it records, the hand-overs of the browser and the scanner (the target list
// they write, "Inventory From File", reverse lookups), the dialogs each run unloads, one run
// at a time, and a window closed in the middle of a run.
#include "InventoryTestBase.h"

#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "support/FakeDiscoveryDialog.h"

#include <QtTest>

using inventory::FullInvSoft;
using inventory::FullInvSoftReg;

namespace {

QString product(int i) {
    return QStringLiteral(R"({"Caption": "P%1", "Version": "1", "Vendor": "V", "Description": "D",
                              "InstallDate": "2011"})")
        .arg(i);
}

// SRV01 three products, SRV03 one, SRV02 does not answer.
QByteArray fixtureNetwork() {
    const auto computer = [](const char* name, const QStringList& products) {
        return QStringLiteral(R"({"name": "%1", "domain": "LAB", "address": "127.0.10.%2",
            "wmi": {"root\\cimv2": {"Win32_Product": [%3]}, "root\\default": {}}})")
            .arg(QLatin1String(name), QString(QLatin1Char(name[4])),
                 products.join(QLatin1Char(',')));
    };
    return InventoryTestBase::network({computer("SRV01", {product(1), product(2), product(3)}),
                                       InventoryTestBase::unreachable("SRV02"),
                                       computer("SRV03", {product(9)})});
}

} // namespace

class TestDiscoveryHandOver : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvSoft> m_w;

    QByteArray targetList() {
        return m_fx->folder().readFile("Inventory/Software/SelectedServer.txt");
    }
    QStringList servers() {
        QStringList out;
        for (const QStringList& r : m_fx->rows("Software"))
            out << r.value(3);
        return out;
    }
    static FakeDiscoveryDialog* dialog(const char* name) {
        return qobject_cast<FakeDiscoveryDialog*>(ui::Forms::findByName(QLatin1String(name)));
    }
    void choose(bool browse) {
        m_fx->dialogs().modalScripts << [browse](QWidget* w) {
            auto* choice = qobject_cast<FakeChoiceDialog*>(w);
            browse ? choice->chooseBrowse() : choice->chooseScan();
        };
        m_w->cmdDiscovery()->click();
    }

private slots:
    void initTestCase() {
        registerFakeDialog<fakes::FullInvSoft_Choice>();
        registerFakeDialog<fakes::FullInvSoft_Browser>();
        registerFakeDialog<fakes::FullInvSoft_IPBrowser>();
        registerFakeDialog<fakes::FullInvSoftReg_Choice>();
        registerFakeDialog<fakes::FullInvSoftReg_Browser>();
        registerFakeDialog<fakes::FullInvSoftReg_IPbrowser>();
    }
    void init() {
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvSoft>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() { m_fx.reset(); }

    void discoverOpensTheChosenDialog() {
        m_w->panel()->comboDomaine()->setText(QString());
        choose(true);
        QCOMPARE(m_fx->dialogs().asked.first().text, QStringLiteral("fakes::FullInvSoft_Choice"));
        QVERIFY(dialog("FullInvSoft_Browser"));
        QCOMPARE(m_w->FullInvBrowse, 1);
        QVERIFY(m_w->blFromBrowser);
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No domain selected!"));

        // Choosing the scanner closes the browser.
        m_w->panel()->comboDomaine()->setText("LAB");
        m_w->ShowStatus4(QString());
        choose(false);
        QVERIFY(!dialog("FullInvSoft_Browser"));
        QVERIFY(dialog("FullInvSoft_IPBrowser"));
        QCOMPARE(m_w->FullInvBrowse, 0);
        QCOMPARE(m_w->FullInvBScan, 1);
        QVERIFY(m_w->blFromIP && !m_w->blFromBrowser);
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QString());

        // Cancel changes nothing.
        QPointer<QWidget> shown;
        m_fx->dialogs().modalScripts << [&shown](QWidget* w) {
            shown = w;
            w->close();
        };
        m_w->cmdDiscovery()->click();
        QCOMPARE(m_w->FullInvBScan, 1);
        // Each showing has a dialog of its own, gone once it closed.
        QVERIFY(!shown);
    }

    void browserHandOver() {
        choose(true);
        FakeDiscoveryDialog* browser = dialog("FullInvSoft_Browser");
        browser->rows = {{"SRV01", true}, {"SRV02", false}, {"SRV03", true}};
        browser->inventorySelected();
        QCOMPARE(targetList(), QByteArray("SRV01\r\nSRV03\r\n"));
        QCOMPARE(servers(), (QStringList{"SRV01", "SRV01", "SRV01", "SRV03"}));
        QVERIFY(m_w->isMaximized());
        // The chosen dialog closes at the end of the run.
        QVERIFY(!dialog("FullInvSoft_Browser"));
        QCOMPARE(m_w->FullInvBrowse, 0);
    }

    // A dialog that is not the chosen one stays open after the run.
    void dialogsUnloadedByTheFlagsOnly() {
        auto* browser = ui::Forms::open<fakes::FullInvSoft_Browser>();
        browser->rows = {{"SRV03", true}};
        browser->inventorySelected();
        QCOMPARE(servers(), QStringList{"SRV03"});
        QVERIFY(dialog("FullInvSoft_Browser"));

        // A run from the "Inventory" button closes a dialog that is still the chosen one.
        m_w->FullInvBrowse = 1;
        InventoryTestBase::inventory(m_w, "SRV03");
        QVERIFY(!dialog("FullInvSoft_Browser"));
    }

    void scannerHandOverByAddress() {
        choose(false);
        FakeDiscoveryDialog* scanner = dialog("FullInvSoft_IPBrowser");
        scanner->rows = {{"127.0.10.1", true}, {"127.0.10.9", true}, {"127.0.10.3", false}};
        scanner->hostNames.insert("127.0.10.1", "srv01.lab.example");
        scanner->inventorySelected();
        // The looked-up short name; an address without a name stands for itself.
        QCOMPARE(targetList(), QByteArray("srv01\r\n127.0.10.9\r\n"));
        QCOMPARE(servers(), (QStringList{"srv01", "srv01", "srv01", "127.0.10.9"}));
        QVERIFY(!dialog("FullInvSoft_IPBrowser"));
    }

    void scannerHandOverFromTheDirectory() {
        auto* scanner = ui::Forms::open<fakes::FullInvSoft_IPBrowser>();
        m_w->blFromAD = true; // the directory listing ran
        m_w->blFromIP = false;
        scanner->rows = {{"SRV03", true}, {"SRV01", false}};
        scanner->inventorySelected();
        QCOMPARE(targetList(), QByteArray("SRV03\r\n"));
        QVERIFY(scanner->lookedUp.isEmpty());
        QVERIFY(!m_w->blFromAD);
        QVERIFY(!dialog("FullInvSoft_IPBrowser")); // unloaded for the directory listing
    }

    void inventoryFromFile() {
        auto* scanner = ui::Forms::open<fakes::FullInvSoft_IPBrowser>();
        scanner->checkReadFile = 1;
        scanner->rows = {{"SRV01", true}};
        m_w->blFromAD = true;

        // No listing was ever made: the hand-over ends quietly.
        scanner->inventorySelected();
        QVERIFY(servers().isEmpty());
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QString());
        QVERIFY(m_w->blFromAD);

        const QByteArray listing("SRV03\r\nSRV02\r\n");
        m_fx->folder().writeFile("Inventory/Software/SelectedServer.txt", listing);
        scanner->inventorySelected();
        QCOMPARE(targetList(), listing);
        QCOMPARE(servers(), (QStringList{"SRV03", "SRV02"}));
        QVERIFY(!m_w->blFromAD);
    }

    // While the installer-product collector lets events through, nothing starts a second run.
    void oneRunAtATime() {
        auto* browser = ui::Forms::open<fakes::FullInvSoft_Browser>();
        browser->rows = {{"SRV01", true}};
        bool checked = false;
        QMetaObject::invokeMethod(
            m_w,
            [&] {
                QVERIFY(m_w->isRunning());
                QVERIFY(!m_w->cmdConnect()->isEnabled());
                browser->rows = {{"SRV03", true}};
                browser->inventorySelected();
                m_w->CmdInventory_Scanner();
                m_w->ReadSelectedServer();
                m_w->Connect_Computers();
                m_w->CmdConnect_Click();
                checked = true;
            },
            Qt::QueuedConnection);
        browser->inventorySelected();
        QVERIFY(checked);
        QCOMPARE(targetList(), QByteArray("SRV01\r\n"));
        QCOMPARE(servers(), (QStringList{"SRV01", "SRV01", "SRV01"}));
        QVERIFY(!m_w->isRunning());
        QVERIFY(m_w->cmdConnect()->isEnabled());
    }

    // Closing the window with its Close button in the middle of a run finishes the computer at
    // hand, keeps what was recorded, closes the run-wide log and leaves the database usable.
    void closeMidRun() {
        auto* browser = ui::Forms::open<fakes::FullInvSoft_Browser>();
        browser->rows = {{"SRV01", true}, {"SRV03", true}};
        QMetaObject::invokeMethod(
            m_w, [this] { m_w->closeButton()->click(); }, Qt::QueuedConnection);
        browser->inventorySelected();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_w);
        QCOMPARE(servers(), (QStringList{"SRV01", "SRV01", "SRV01"}));
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/GlobalSoftwares.log"),
                 QByteArray("12/11/2011 14:05:09 LAB SRV01 P1 1 V 2011 \r\n"
                            "12/11/2011 14:05:09 LAB SRV01 P2 1 V 2011 \r\n"
                            "12/11/2011 14:05:09 LAB SRV01 P3 1 V 2011 \r\n"));

        // A new window runs again over the same database and log.
        m_w = ui::Forms::open<FullInvSoft>();
        m_w->panel()->comboDomaine()->setText("LAB");
        InventoryTestBase::inventory(m_w, "SRV03");
        QCOMPARE(servers(), QStringList{"SRV03"});
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/GlobalSoftwares.log"),
                 QByteArray("12/11/2011 14:05:09 LAB SRV03 P9 1 V 2011 \r\n"));
    }

    // The registry window's dialogs are its own.
    void registryWindowHasItsOwnDialogs() {
        auto* w = ui::Forms::open<FullInvSoftReg>();
        m_fx->dialogs().modalScripts
            << [](QWidget* d) { qobject_cast<FakeChoiceDialog*>(d)->chooseScan(); };
        w->cmdDiscovery()->click();
        QCOMPARE(m_fx->dialogs().asked.first().text,
                 QStringLiteral("fakes::FullInvSoftReg_Choice"));
        QVERIFY(dialog("FullInvSoftReg_IPbrowser"));
        QCOMPARE(w->FullInvBScan, 1);
        QCOMPARE(m_w->FullInvBScan, 0);
    }
};

QTEST_MAIN(TestDiscoveryHandOver)
#include "tst_discoveryhandover.moc"
