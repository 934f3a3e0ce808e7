// The windows built so far, reached the way a user gets there: the side menu and the choosers
// of the real main window open the real windows.
#include "shell/AdvancedInventories.h"
#include "shell/MDIConsole.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/Forms.h"
#include "ui/SideMenu.h"

#include <QtTest>

#include <memory>

namespace {
// SRV01 answers, has a current logon and a WMI namespace root\cimv2, giving the real windows a
// reachable computer in domain LAB.
const QByteArray kNetwork = R"({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": [{"name": "SRV01", "domain": "LAB", "address": "127.0.10.1", "answers": true,
                 "currentLogon": true, "wmi": {"root\\cimv2": {}}}]
})";

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

class TestReachability : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    QPointer<MDIConsole> m_main;

private slots:
    // Written once; no test changes the folder, so one copy serves them all.
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->writeNetwork(kNetwork);
    }
    void cleanupTestCase() { m_folder.reset(); }

    void init() {
        m_dialogs = std::make_unique<ScriptedInteraction>();
        m_main = ui::Forms::open<MDIConsole>();
        QVERIFY(m_main);
    }

    void cleanup() {
        // Deferred deletes are delivered before the main form is cleared, so each test opens a new
        // console with no windows left over.
        ui::Forms::unloadAll();
        flushDeletes();
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    void sideMenuOpensTheRealWindow_data() {
        // Each row gives the side-menu position, the window's registered name and its exact title,
        // leading spaces included.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("services") << 1 << 2 << "ServiceManagerNow" << " Service Manager";
        QTest::newRow("processes") << 1 << 3 << "ProcessManagerNow" << "Process Manager";
        QTest::newRow("printers") << 1 << 5 << "PrinterManagerNow" << "Printer Manager";
        QTest::newRow("shares") << 1 << 6 << "ShareManagerNow" << " Share Manager";
        QTest::newRow("inventory chooser") << 2 << 1 << "AdvancedInventories"
                                           << " Advanced inventories";
        QTest::newRow("inventory viewer") << 3 << 1 << "frm_Main" << "Global Export";
        QTest::newRow("graph chooser") << 3 << 2 << "Console" << "Global Reporting";
        QTest::newRow("alert chooser") << 4 << 1 << "AlertManager" << "Vastelin Alert Manager";
    }

    void sideMenuOpensTheRealWindow() {
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        // The title check shows that the real window opened, not some other window under the same
        // name.
        m_main->xpSideMenu1->clickItem(group, item);
        ui::Form* opened = ui::Forms::findByName(window);
        QVERIFY2(opened, qPrintable(window));
        QCOMPARE(opened->windowTitle(), caption);
        // A second click brings the same window back.
        m_main->xpSideMenu1->clickItem(group, item);
        QCOMPARE(ui::Forms::findByName(window), opened);
        // Item (3, 2) must be enabled after every row, whichever window that row opened.
        QVERIFY(m_main->xpSideMenu1->itemEnabled(3, 2)); // the viewer switched them on again
    }

    void softwareConsoleOpensFromTheChooserAndClosesIt() {
        m_main->xpSideMenu1->clickItem(2, 1);
        auto* chooser = ui::Forms::find<AdvancedInventories>();
        QVERIFY(chooser);
        // Link 4 opens the software inventory console, and the chooser unloads itself as it does
        // so.
        chooser->LabelLink_Click(4);
        ui::Form* console = ui::Forms::findByName(QStringLiteral("SoftwareManagerNow"));
        QVERIFY(console);
        QCOMPARE(console->windowTitle(), QStringLiteral("Software Inventory"));
        QVERIFY(!ui::Forms::find<AdvancedInventories>());
    }
};

QTEST_MAIN(TestReachability)
#include "tst_reachability.moc"
