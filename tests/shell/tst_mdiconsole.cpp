/*
 * Drives the program's main console through its menu bar, side menu, status bar and about box, and
 * checks which windows each choice opens, raises or unloads. The test registers ProbeWindow
 * subclasses under the names the side-menu rows open, and those classes record "load <class>" and
 * "unload <class>" lines in one shared event list. Each test opens a fresh console, registers the
 * probes and clears the events. Cleanup unloads every form and delivers deferred deletes, so the
 * next test starts with only a new console loaded.
 */
#include "ProbeWindow.h"
#include "shell/Loading.h"
#include "shell/MDIConsole.h"
#include "shell/aboute.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "platform/localhost/autres_fcts.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {
// The windows of the side menu that other subsystems build.
class PerfCounter final : public ProbeWindow {
    Q_OBJECT
};
class ServiceManagerNow final : public ProbeWindow {
    Q_OBJECT
};
class ProcessManagerNow final : public ProbeWindow {
    Q_OBJECT
};
class WinsockManagerNow final : public ProbeWindow {
    Q_OBJECT
};
class PrinterManagerNow final : public ProbeWindow {
    Q_OBJECT
};
class ShareManagerNow final : public ProbeWindow {
    Q_OBJECT
};
class frm_Main final : public ProbeWindow {
    Q_OBJECT
};
class ViewAlerts final : public ProbeWindow {
    Q_OBJECT
};
class Console_Main final : public ProbeWindow {
    Q_OBJECT
};

// A window whose load fails.
class BrokenWindow final : public ui::Form {
    Q_OBJECT
protected:
    // Throwing from load lets a test check that the side menu keeps working after a window fails
    // to load.
    void load() override { throw std::runtime_error("cannot load"); }
};

// A window that takes earlier windows down with it as it unloads.
class ClosesOthersOnUnload final : public ProbeWindow {
    Q_OBJECT
protected:
    // The base unload runs first, so this window's own unload event comes before those of the
    // windows it closes. exitSurvivesAWindowClosingOthers expects exactly that order, then
    // PerfCounter and ServiceManagerNow in loop order.
    void unload() override {
        ProbeWindow::unload();
        for (const char* name : {"PerfCounter", "ServiceManagerNow"}) {
            // findByName yields null for a window that is already gone, so an absent window is
            // skipped rather than closed twice.
            if (ui::Form* f = ui::Forms::findByName(QLatin1String(name))) f->closeForm();
        }
    }
};

// Delivers pending DeferredDelete events at once, so closed windows are really destroyed and
// QPointers to them become null before the next check.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestMdiConsole : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    QPointer<MDIConsole> m_main;

    // Finds a menu action by object name among the console's children; it returns null when no
    // action has that name.
    QAction* action(const QString& name) const { return m_main->findChild<QAction*>(name); }
    ui::SideMenu* menu() const { return m_main->xpSideMenu1; }

    // Runs the event loop and closes the main window from inside it, as a user would; returns
    // the loop's exit code (0 when the program ended on its own).
    int exitFromEventLoop(bool closeBox) {
        QTimer guard; // fires only when the program fails to end
        guard.setSingleShot(true);
        // Exit code 99 marks a hang: after 20 seconds the guard ends the loop, and the comparison
        // with 0 fails instead of the run blocking.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(20000);
        // The close is queued with a zero-delay timer so it runs inside exec.
        // QCoreApplication::exit has no effect before a loop is running, so closing earlier would
        // leave exec waiting for the guard.
        QTimer::singleShot(0, m_main, [this, closeBox] {
            // closeBox true closes the native window as the title-bar button does; false goes
            // through the Exit Console action instead.
            if (closeBox)
                m_main->windowHandle()->close();
            else
                action(QStringLiteral("Close"))->trigger();
        });
        return QApplication::exec();
    }
    QWidget* activeChild() const {
        // The active MDI subwindow wraps the form, and returning its widget lets tests compare it
        // directly with a Form pointer; the result is null when no subwindow is active.
        QMdiSubWindow* sub = m_main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

private slots:
    // Nothing here writes to the program folder: one fresh copy serves every test.
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>();
        // A network with only a workstation and no computers; reloadNetwork makes the simulated
        // network read the file now.
        m_folder->writeNetwork(R"({"workstation": {"name": "ADMIN01"}})");
        simnet::reloadNetwork();
    }
    void cleanupTestCase() { m_folder.reset(); }

    void init() {
        m_dialogs = std::make_unique<ScriptedInteraction>();
        m_main = ui::Forms::open<MDIConsole>();
        QVERIFY(m_main);
        // Registers the probes under the names the side-menu rows open. A test can later call
        // registerWindow to override one name, as the load-failure and exit tests do with
        // Console_Main.
        registerProbe<PerfCounter>();
        registerProbe<ServiceManagerNow>();
        registerProbe<ProcessManagerNow>();
        registerProbe<WinsockManagerNow>();
        registerProbe<PrinterManagerNow>();
        registerProbe<ShareManagerNow>();
        registerProbe<frm_Main>();
        registerProbe<ViewAlerts>();
        registerProbe<Console_Main>();
        ProbeWindow::events().clear();
    }

    void cleanup() {
        ui::Forms::unloadAll();
        flushDeletes();
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    void startUpLeavesVersionAndNoSplash() {
        QVERIFY(!ui::Forms::find<Loading>());
        // The console is the only loaded form, so the splash is no longer loaded once startup
        // ends.
        QCOMPARE(ui::Forms::loaded(), (QList<ui::Form*>{m_main}));
        QVERIFY(m_main->isVisible());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Vastelin Administrator"));
        // Panels are numbered from 1. Panel 1 holds the version, and panels 2 and 3 start empty;
        // panel 2 is where a network error appears.
        QCOMPARE(m_main->BarStatus->panelCount(), 3);
        QCOMPARE(m_main->BarStatus->panelText(1), QStringLiteral("Version 1.2.2"));
        QCOMPARE(m_main->BarStatus->panelText(2), QString());
        QCOMPARE(m_main->BarStatus->panelText(3), QString());
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(ui::Forms::mainForm(), m_main.data());
    }

    // A network.json that cannot be read says why, and the console still starts.
    void brokenNetworkSaysWhy_data() {
        // Each row gives the file content and the prefix the status panel must start with. The
        // "missing" row deletes the file instead of writing it.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("status");
        QTest::newRow("bad JSON") << QByteArray("{\"computers\": [") << "network.json: ";
        QTest::newRow("no name") << QByteArray(R"({"computers": [{"address": "127.0.0.9"}]})")
                                 << "network.json: a computer without a name";
        QTest::newRow("missing") << QByteArray() << "network.json cannot be read: ";
    }
    void brokenNetworkSaysWhy() {
        QFETCH(QByteArray, json);
        QFETCH(QString, status);
        // The console reads the network as it opens, so the running console is unloaded and a new
        // one opened after the file changes.
        ui::Forms::unloadAll();
        flushDeletes();
        if (json.isEmpty())
            QFile::remove(m_folder->file("network.json"));
        else
            m_folder->writeNetwork(json);
        simnet::reloadNetwork();
        m_main = ui::Forms::open<MDIConsole>();
        QVERIFY(m_main);
        // Only the prefix is compared because the reader's own message follows it; on failure the
        // full panel text is printed.
        QVERIFY2(m_main->BarStatus->panelText(2).startsWith(status),
                 qPrintable(m_main->BarStatus->panelText(2)));
        QCOMPARE(m_main->BarStatus->panelText(1), QStringLiteral("Version 1.2.2"));
        // Puts back the plain network so the tests that follow see the shared state.
        m_folder->writeNetwork(R"({"workstation": {"name": "ADMIN01"}})");
        simnet::reloadNetwork();
    }

    void menuBarAsDesigned() {
        QStringList titles;
        for (QAction* a : m_main->findChild<QMenuBar*>()->actions())
            titles << a->text();
        // Menu titles are compared as set, mnemonic ampersand included.
        QCOMPARE(titles, (QStringList{"Console", "Dis&play", "Manage", "?"}));
        QCOMPARE(action("Close")->text(), QStringLiteral("Exit Console"));
        QCOMPARE(action("About")->text(), QStringLiteral("About "));
        QCOMPARE(action("mnuViewStatusBar")->text(), QStringLiteral("Status B&ar"));
        QVERIFY(action("mnuViewStatusBar")->isChecked());
    }

    void sideMenuGroupsAndLook() {
        const QList<QPair<QString, QStringList>> expected = {
            {"Administration",
             {"Performance counters", "Windows Services", "Windows Processes", "Windows Sockets",
              "Windows Printers", "Windows Shares"}},
            {"Inventories", {"Advanced inventories"}},
            {"Reporting", {"Inventories", "Graphical reports", "Alarm manager", "Alarms && logs"}},
            {"Monitoring", {"Creating alerts"}},
            {"Vastelin online", {"Online help", "Online request"}},
        };
        QCOMPARE(menu()->objectName(), QStringLiteral("xpSideMenu1"));
        // Sizes here are given in units of 15 per pixel, so 2715 / 15 is a width of 181 pixels.
        QCOMPARE(menu()->width(), 2715 / 15);
        QCOMPARE(menu()->groupCount(), expected.size());
        // Groups and items are numbered from 1, so the expected lists are indexed with g - 1 and i
        // - 1.
        for (int g = 1; g <= expected.size(); ++g) {
            QCOMPARE(menu()->groupCaption(g), expected[g - 1].first);
            QVERIFY(menu()->groupHeaderBold(g));
            QCOMPARE(menu()->itemCount(g), expected[g - 1].second.size());
            for (int i = 1; i <= menu()->itemCount(g); ++i) {
                QCOMPARE(menu()->itemCaption(g, i), expected[g - 1].second[i - 1]);
                QVERIFY(menu()->itemEnabled(g, i));
                const QColor shown =
                    menu()->itemWidget(g, i)->palette().color(QPalette::WindowText);
                QCOMPARE(shown, QColor(0, 0, 0xFF));
            }
        }
        // The caption checked above holds a doubled ampersand, while itemText shows a single one.
        QCOMPARE(menu()->itemText(3, 4), QStringLiteral("Alarms & logs"));
        QCOMPARE(menu()->font().family(), QFont(QStringLiteral("Verdana")).family());
        QCOMPARE(menu()->font().pointSize(), 8);
    }

    // The opener contract for every side-menu item that opens a window.
    void openerContract_data() {
        // Each row gives the side-menu position and the name of the window it opens.
        // AdvancedInventories, Console and AlertManager are not registered probes, which is why
        // the load count at the end is checked only for probes.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("Performance counters") << 1 << 1 << "PerfCounter";
        QTest::newRow("Windows Services") << 1 << 2 << "ServiceManagerNow";
        QTest::newRow("Windows Processes") << 1 << 3 << "ProcessManagerNow";
        QTest::newRow("Windows Sockets") << 1 << 4 << "WinsockManagerNow";
        QTest::newRow("Windows Printers") << 1 << 5 << "PrinterManagerNow";
        QTest::newRow("Windows Shares") << 1 << 6 << "ShareManagerNow";
        QTest::newRow("Advanced inventories") << 2 << 1 << "AdvancedInventories";
        QTest::newRow("Inventories") << 3 << 1 << "frm_Main";
        QTest::newRow("Graphical reports") << 3 << 2 << "Console";
        QTest::newRow("Alarm manager") << 3 << 3 << "ViewAlerts";
        QTest::newRow("Alarms && logs") << 3 << 4 << "Console_Main";
        QTest::newRow("Creating alerts") << 4 << 1 << "AlertManager";
    }

    void openerContract() {
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(QString, window);

        // First choice: one new window, loaded, shown in front.
        QTest::mouseClick(menu()->itemWidget(group, item), Qt::LeftButton);
        QPointer<ui::Form> first = ui::Forms::findByName(window);
        QVERIFY(first);
        // Two loaded forms: the console and the window just opened.
        QCOMPARE(ui::Forms::loadedCount(), 2);
        QVERIFY(first->isVisible());
        QCOMPARE(activeChild(), first.data());

        // Something else comes in front; choosing the item again raises the same window.
        m_main->About_Click();
        QVERIFY(activeChild() != first.data());
        menu()->clickItem(group, item);
        QCOMPARE(ui::Forms::findByName(window), first.data());
        QCOMPARE(activeChild(), first.data());
        // Still three forms: choosing the item again raised the existing window without loading
        // another.
        QCOMPARE(ui::Forms::loadedCount(), 3);

        // Closed and chosen again: a fresh window, loaded again.
        first->close();
        flushDeletes();
        QVERIFY(first.isNull());
        menu()->clickItem(group, item);
        ui::Form* second = ui::Forms::findByName(window);
        QVERIFY(second && second->isLoaded() && second->isVisible());
        // Only probe windows count their loads. A count of 2 shows the window was built and loaded
        // afresh, not reused.
        if (dynamic_cast<ProbeWindow*>(second))
            QCOMPARE(ProbeWindow::count(QStringLiteral("load ") + window), 2);
    }

    void onlinePagesOpenTheShippedHelp_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("Online help") << 1 << "Help/OnlineHelp.htm";
        QTest::newRow("Online request") << 2 << "Help/OnlineRequest.htm";
    }

    void onlinePagesOpenTheShippedHelp() {
        QFETCH(int, item);
        QFETCH(QString, file);
        menu()->clickItem(5, item);
        // Online items open a document through the scripted interaction, with its path resolved
        // inside the program folder, and they load no form.
        QCOMPARE(m_dialogs->openedDocuments, QStringList{m_folder->file(file)});
        QVERIFY(QFileInfo(m_folder->file(file)).isFile());
        QCOMPARE(ui::Forms::loadedCount(), 1);
    }

    void positionsOutsideTheTableOpenNothing_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        // Item 0 is the group header, item 7 is one past group 1's six items, and group 6 is one
        // past the five groups.
        QTest::newRow("group header") << 1 << 0;
        QTest::newRow("past the last item") << 1 << 7;
        QTest::newRow("past the last group") << 6 << 1;
    }

    void positionsOutsideTheTableOpenNothing() {
        QFETCH(int, group);
        QFETCH(int, item);
        // Clicking the header must open nothing. SideMenuClick is then called directly with the
        // out-of-range position, since the menu has no widget there to click.
        menu()->clickHeader(group);
        m_main->SideMenuClick(group, item);
        QCOMPARE(ui::Forms::loadedCount(), 1);
        QVERIFY(m_dialogs->openedDocuments.isEmpty());
    }

    void switchedOffItemGivesNoClick() {
        // A disabled item ignores the mouse, and enabling it again brings the opener back.
        menu()->setItemEnabled(3, 2, false);
        QTest::mouseClick(menu()->itemWidget(3, 2), Qt::LeftButton);
        QVERIFY(!ui::Forms::findByName(QStringLiteral("Console")));
        menu()->setItemEnabled(3, 2, true);
        QTest::mouseClick(menu()->itemWidget(3, 2), Qt::LeftButton);
        QVERIFY(ui::Forms::findByName(QStringLiteral("Console")));
    }

    void windowThatFailsToLoadLeavesTheMenuUsable() {
        // Console_Main is replaced by a window whose load throws; the next choice of another item
        // must still open its window.
        ui::Forms::registerWindow(QStringLiteral("Console_Main"),
                                  [] { return new BrokenWindow(); });
        m_main->SideMenuClick(3, 4);
        m_main->SideMenuClick(3, 2);
        QVERIFY(ui::Forms::findByName(QStringLiteral("Console")));
    }

    // Every window unloads, the last loaded first; then the main window goes and the program ends.
    void exitClosesEverythingLastFirst_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit Console") << false;
        QTest::newRow("close box") << true;
    }

    void exitClosesEverythingLastFirst() {
        QFETCH(bool, closeBox);
        // Five openings plus the about box make six loaded forms. Raising PerfCounter at the end
        // keeps its place, so the exit unloads in reverse order of first load.
        m_main->SideMenuClick(1, 1);
        m_main->SideMenuClick(1, 2);
        m_main->SideMenuClick(2, 1);
        m_main->About_Click();
        m_main->SideMenuClick(3, 4);
        m_main->SideMenuClick(1, 1); // raising an open window does not change the order
        QCOMPARE(ui::Forms::loadedCount(), 6);
        ProbeWindow::events().clear();

        QCOMPARE(exitFromEventLoop(closeBox), 0);

        // Only probe windows record events, so the inventory chooser and the about box are missing
        // from this list even though nothing stays loaded.
        QCOMPARE(
            ProbeWindow::events(),
            (QStringList{"unload Console_Main", "unload ServiceManagerNow", "unload PerfCounter"}));
        QVERIFY(ui::Forms::loaded().isEmpty());
        flushDeletes();
        // The console itself is destroyed once deferred deletes run.
        QVERIFY(m_main.isNull());
    }

    // Positions still to visit may be gone when a window closes others as it unloads.
    void exitSurvivesAWindowClosingOthers() {
        ui::Forms::registerWindow(QStringLiteral("Console_Main"),
                                  [] { return new ClosesOthersOnUnload(); });
        m_main->SideMenuClick(1, 1);
        m_main->SideMenuClick(1, 2);
        m_main->SideMenuClick(3, 4);
        ProbeWindow::events().clear();
        // The exit walk must skip windows that ClosesOthersOnUnload has already closed, and still
        // end with code 0 and nothing loaded.
        QCOMPARE(exitFromEventLoop(false), 0);
        QCOMPARE(ProbeWindow::events(),
                 (QStringList{"unload ClosesOthersOnUnload", "unload PerfCounter",
                              "unload ServiceManagerNow"}));
        QVERIFY(ui::Forms::loaded().isEmpty());
    }

    void statusBarItemTwiceRestoresBarAndCheck() {
        QAction* item = action(QStringLiteral("mnuViewStatusBar"));
        // Calling the handler directly clears the check and hides the bar; triggering the action
        // then shows the bar and checks the item again.
        m_main->mnuViewStatusBar_Click();
        QVERIFY(!item->isChecked());
        QVERIFY(m_main->BarStatus->isHidden());
        item->trigger(); // as the menu does it
        QVERIFY(item->isChecked());
        QVERIFY(m_main->BarStatus->isVisible());
        // The bar must be back at the bottom edge, not merely visible.
        QVERIFY(m_main->BarStatus->geometry().bottom() >= m_main->height() - 1);
    }

    void windowState() {
        // The console starts in state 0, and values 2, 1 and 0 each read back as set.
        QCOMPARE(m_main->WindowState(), 0);
        m_main->SetWindowState(2);
        QCOMPARE(m_main->WindowState(), 2);
        m_main->SetWindowState(1);
        QCOMPARE(m_main->WindowState(), 1);
        m_main->SetWindowState(0);
        QCOMPARE(m_main->WindowState(), 0);
    }

    void aboutShowsVersionAndClosesOnlyItself() {
        m_main->SideMenuClick(1, 1);
        action(QStringLiteral("About"))->trigger();
        aboute* box = ui::Forms::find<aboute>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("About"));
        QCOMPARE(box->Label3->text(), QStringLiteral("Version 1.2.2"));
        QCOMPARE(box->Label1->text(), QStringLiteral("Vastelin"));
        QStringList texts;
        // Every label with text is collected, so any extra text in the box fails the comparison
        // that follows.
        for (const QLabel* l : box->findChildren<QLabel*>()) {
            if (!l->text().isEmpty()) texts << l->text();
        }
        QCOMPARE(texts, (QStringList{"Vastelin", "Version 1.2.2"}));
        // A second About request reuses the box that is already open.
        m_main->About_Click();
        QCOMPARE(ui::Forms::find<aboute>(), box);

        // CmdReturn unloads only the box; the console and PerfCounter stay loaded.
        QTest::mouseClick(box->CmdReturn, Qt::LeftButton);
        QVERIFY(!ui::Forms::find<aboute>());
        QVERIFY(m_main->isLoaded());
        QVERIFY(ui::Forms::findByName(QStringLiteral("PerfCounter")));
    }

    void splashShowsTheLocalMachine() {
        // The splash is fetched with get because, as startup showed, it is no longer among the
        // loaded forms.
        Loading* splash = ui::Forms::get<Loading>();
        QCOMPARE(splash->windowTitle(), QStringLiteral(" Loading Vastelin..."));
        // The expected texts come from the same local queries, so the checks hold on any machine.
        QCOMPARE(splash->Label1->text(),
                 QStringLiteral("Computer name: ") + autres_fcts::GetComputerNameText());
        QCOMPARE(splash->Label2->text(),
                 QStringLiteral("System folder: ") + autres_fcts::GetSystemFolder());
        QCOMPARE(splash->Label3->text(),
                 QStringLiteral("Windows folder: ") + autres_fcts::GetWindowsFolder());
        QCOMPARE(splash->Label5->text(), QStringLiteral("Vastelin 1.2.2"));
        QCOMPARE(splash->Label8->text(), QStringLiteral("Wait while loading..."));
        QVERIFY(splash->isWindow()); // the main window is not shown yet when it appears
        QCOMPARE(splash->xpPanel1->color1(), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(splash->xpPanel1->color2(), QColor(0xFF, 0xFF, 0xFF));
    }
};

QTEST_MAIN(TestMdiConsole)
#include "tst_mdiconsole.moc"
