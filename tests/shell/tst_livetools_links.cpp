// The system-information window, the socket tester, the live counters and the counter alert
// picker, reached the way a user gets there: the side menu and the choosers' links.
#include "shell/AdvancedInventories.h"
#include "shell/AlertManager.h"
#include "shell/MDIConsole.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/Forms.h"
#include "ui/SideMenu.h"

#include <QtTest>

#include <memory>

namespace {
// Network written into the program folder once for the whole run: workstation ADMIN01 in domain
// LAB and one computer, SRV01, in the same domain.
const QByteArray kNetwork = R"({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": [{"name": "SRV01", "domain": "LAB", "address": "127.0.10.1"}]
})";
} // namespace

class TestLiveToolsLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    QPointer<MDIConsole> m_main;

private slots:
    // Only this step writes the program folder, so one copy serves every test.
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->writeNetwork(kNetwork);
    }
    void cleanupTestCase() { m_folder.reset(); }
    void init() {
        // Each test gets a fresh recorder, so the asked list checked in sideMenuItems starts
        // empty.
        m_dialogs = std::make_unique<ScriptedInteraction>();
        m_main = ui::Forms::open<MDIConsole>();
        QVERIFY(m_main);
    }
    // Deferred deletes are delivered before the main form is cleared, so the old windows are
    // destroyed before init opens a new console.
    void cleanup() {
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    void sideMenuItems_data() {
        // Each row gives the item's position in group 1, the window's registered name and its
        // expected title.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("performance counters") << 1 << "PerfCounter"
                                              << "Perfmon Manager";
        QTest::newRow("sockets") << 4 << "WinsockManagerNow"
                                 << "Socket Manager";
    }
    void sideMenuItems() {
        QFETCH(int, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        m_main->xpSideMenu1->clickItem(1, item);
        ui::Form* opened = ui::Forms::findByName(window);
        QVERIFY2(opened, qPrintable(window));
        QCOMPARE(opened->windowTitle(), caption);
        // A second click must find the window already open; comparing pointers proves it is the
        // same object.
        m_main->xpSideMenu1->clickItem(1, item);
        QCOMPARE(ui::Forms::findByName(window), opened);
        // Neither opening asked the user anything.
        QVERIFY(m_dialogs->asked.isEmpty());
    }

    void basicSystemInventoryClosesTheChooser() {
        auto* chooser = ui::Forms::open<AdvancedInventories>();
        QVERIFY(chooser);
        // Link 0 opens the system-information window, and the chooser unloads itself, as the last
        // check requires.
        chooser->LabelLink_Click(0);
        ui::Form* opened = ui::Forms::findByName(QStringLiteral("FrmSystemInfo"));
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), QStringLiteral("System & hotfix inventory"));
        QVERIFY(!ui::Forms::find<AdvancedInventories>());
    }

    void performanceCounterAlertsOpenThePicker() {
        auto* chooser = ui::Forms::open<AlertManager>();
        QVERIFY(chooser);
        // Unlike the inventory chooser, nothing here requires the alert chooser to close.
        chooser->LabelLink_Click(0);
        ui::Form* opened = ui::Forms::findByName(QStringLiteral("PerfmonManager"));
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), QStringLiteral("Create alert for Perfmormance counter"));
    }
};

QTEST_MAIN(TestLiveToolsLinks)
#include "tst_livetools_links.moc"
