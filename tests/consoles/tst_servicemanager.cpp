// The service console: listing, colours and log; the popup menu's states; start, stop and
// start-mode changes; log off, restart and power off; what it does while a listing runs.
#include "ConsoleFixture.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/ServiceManagerNow.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/WmiClass.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using consoles::ServiceManagerNow;

// Every test opens a new console on ConsoleFixture's default network. On that network SRV01 lists
// four services and SRV03 has one named O'Brien, and the tests change those services through
// simnet.
class TestServiceManager : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> m_fx;
    QPointer<ServiceManagerNow> m_w;

    QString panel(int i) { return m_w->statusBar()->panelText(i); }
    // Activity rows count from 1 and carry text before the message. Only rows ending in a space
    // followed by exactly this text are counted.
    int activityCount(const QString& text) {
        int n = 0;
        for (int i = 1; i <= m_w->activityList()->count(); ++i)
            n += m_w->activityList()->text(i).endsWith(QLatin1Char(' ') + text) ? 1 : 0;
        return n;
    }
    // Fills in the domain and server, then clicks Connect. The listing runs within that click and
    // processes events as it goes, which the timers in later tests make use of.
    void connectTo(const QString& server) {
        m_w->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
        m_w->panel()->comboServer()->setText(server);
        m_w->panel()->connectButton()->click();
    }
    // Matches the short service name in subitem 2 (Spooler, not Print Spooler) and returns 0 when
    // no row has it.
    int rowOf(const QString& name) {
        for (int i = 1; i <= m_w->list()->count(); ++i)
            if (m_w->list()->subItem(i, 2) == name) return i;
        return 0;
    }
    // QVERIFY inside a helper returns only from the helper, so a missing service leaves the test
    // running with nothing newly selected.
    void select(const QString& name) {
        const int row = rowOf(name);
        QVERIFY(row > 0);
        m_w->list()->setSelected(row, true);
    }
    // Reads a property straight from the simulated computer's service table by matching Name. It
    // returns an empty string when no service matches.
    QString modelValue(const QString& server, const QString& service, const char* property) {
        simnet::WmiClass* services = simnet::network().resolveServer(server)->services();
        for (int i = 0; i < services->count(); ++i) {
            if (services->at(i).find(QStringLiteral("Name"))->toString() == service)
                return services->at(i).find(QString::fromLatin1(property))->toString();
        }
        return {};
    }
    QByteArray log(const QString& name) {
        return m_fx->folder().readFile(QStringLiteral("Inventory/Service/") + name);
    }

private slots:
    void init() {
        m_fx = std::make_unique<ConsoleFixture>();
        m_w = ui::Forms::open<ServiceManagerNow>();
    }
    void cleanup() { m_fx.reset(); }

    void listingRowsColoursAndLog() {
        connectTo(QStringLiteral("SRV01"));
        ui::ListView* lst = m_w->list();
        // There are four rows in the computer's order: the display name is the row text, and
        // state, short name and start mode are subitems 1 to 3.
        QCOMPARE(lst->count(), 4);
        const QStringList first{lst->text(1), lst->subItem(1, 1), lst->subItem(1, 2),
                                lst->subItem(1, 3)};
        QCOMPARE(first, QStringList({"Print Spooler", "Running", "Spooler", "Auto"}));
        QCOMPARE(lst->text(2), QStringLiteral("Alerter, Messenger"));
        // A running state is drawn blue in column 1, and row 2's column 4 is red.
        QCOMPARE(lst->cellForeColor(1, 1), QColor(Qt::blue));
        QCOMPARE(lst->cellForeColor(2, 4), QColor(Qt::red));
        QVERIFY(!lst->cellForeColor(4, 1).isValid()); // Paused keeps the list's colour
        QCOMPARE(panel(3), QStringLiteral("Service listing done"));
        QCOMPARE(panel(2), QString());
        // Each log line ends with a space before CRLF. Spaces in values become underscores, and
        // the ", " in "Alerter, Messenger" becomes "/_".
        QCOMPARE(log("SRV01-12112011Services.log"),
                 QByteArray(
                     "12/11/2011 14:05:09 LAB SRV01 Print_Spooler Running Spooler Auto \r\n"
                     "12/11/2011 14:05:09 LAB SRV01 Alerter/_Messenger Stopped Alerter Manual \r\n"
                     "12/11/2011 14:05:09 LAB SRV01 Windows_Time Stopped W32Time Disabled \r\n"
                     "12/11/2011 14:05:09 LAB SRV01 Paused_one Paused Paused_Svc Auto \r\n"));

        // A second listing the same day keeps only itself.
        simnet::network().resolveServer("SRV01")->services()->removeAt(3);
        // Removing the paused service and listing again on the same day replaces the log, leaving
        // three lines rather than seven.
        m_w->RefreshSvc_Load();
        QCOMPARE(lst->count(), 3);
        QCOMPARE(log("SRV01-12112011Services.log").count("\r\n"), 3);
    }

    void failedQueryEndsTheListing() {
        simnet::Fault f;
        f.at = simnet::Fault::At::Query;
        f.className = QStringLiteral("Win32_Service");
        simnet::network().resolveServer("SRV01")->info().faults << f;
        // The query fault makes the listing fail after the connection itself has succeeded.
        connectTo(QStringLiteral("SRV01"));
        QVERIFY(m_w->isConnected());
        QCOMPARE(m_w->list()->count(), 0);
        QVERIFY(!panel(2).isEmpty());
        // The failure shows " No Service..." and leaves the progress label at its Start text, and
        // the log reads back empty.
        QCOMPARE(panel(3), QStringLiteral(" No Service..."));
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("Start enumerating..."));
        QCOMPARE(log("SRV01-12112011Services.log"), QByteArray());
    }

    void menuStates_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<bool>>("enabled"); // start, stop, disable, auto, manual
        // Start is on only for Stopped and Stop only for Running, and both are off when the mode
        // is Disabled. Disable goes off for Disabled, Auto for Auto and Manual for Manual.
        QTest::newRow("stopped manual") << "Stopped"
                                        << "Manual" << QList<bool>{true, false, true, true, false};
        QTest::newRow("running auto") << "Running"
                                      << "Auto" << QList<bool>{false, true, true, false, true};
        QTest::newRow("stopped disabled")
            << "Stopped"
            << "Disabled" << QList<bool>{false, false, false, true, true};
        QTest::newRow("running disabled")
            << "Running"
            << "Disabled" << QList<bool>{false, false, false, true, true};
        QTest::newRow("paused auto") << "Paused"
                                     << "Auto" << QList<bool>{false, false, true, false, true};
        QTest::newRow("pending manual") << "Start Pending"
                                        << "Manual" << QList<bool>{false, false, true, true, false};
        QTest::newRow("running, other mode leaves modes")
            << "Running"
            << "Boot" << QList<bool>{false, true, true, true, true};
        // Lower-case text matches no state or mode, so neither start nor stop is offered and every
        // mode item stays on.
        QTest::newRow("case matters") << "running"
                                      << "auto" << QList<bool>{false, false, true, true, true};
    }
    void menuStates() {
        QFETCH(QString, state);
        QFETCH(QString, mode);
        QFETCH(QList<bool>, enabled);
        ui::ListView* lst = m_w->list();
        // The row is added by hand with no connection, so the item states come from the selected
        // row's subitems alone.
        const int row = lst->addItem(QStringLiteral("Some service"));
        lst->setSubItem(row, 1, state);
        lst->setSubItem(row, 2, QStringLiteral("Svc"));
        lst->setSubItem(row, 3, mode);
        lst->setSelected(row, true);
        m_w->showPopupMenu(QPoint(10, 10));
        QList<bool> got;
        for (const char* name :
             {"StartService", "StopService", "DisableService", "AutoService", "ManualService"})
            got << m_w->menuItem(QLatin1String(name))->isEnabled();
        QCOMPARE(got, enabled);
        // ButtonReturn holds the state text of the row selected when the popup opened.
        QCOMPARE(m_w->ButtonReturn(), state);
        // These five items are enabled whatever the selected row holds.
        for (const char* name : {"ExportHtml", "Refresh", "Shutdown", "Restart", "LogOff"})
            QVERIFY(m_w->menuItem(QLatin1String(name))->isEnabled());
        // Without a selected row the next popup keeps the items as they are.
        lst->clearSelection();
        m_w->popupMenu()->hide();
        m_w->showPopupMenu(QPoint(10, 10));
        got.clear();
        for (const char* name :
             {"StartService", "StopService", "DisableService", "AutoService", "ManualService"})
            got << m_w->menuItem(QLatin1String(name))->isEnabled();
        QCOMPARE(got, enabled);
        m_w->popupMenu()->hide();
    }

    void actionsChangeTheComputerAndListAgain_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Start and stop messages name the service by its display name, while start-mode messages
        // use its short name.
        QTest::newRow("start") << "Alerter"
                               << "StartService"
                               << "State"
                               << "Running"
                               << "Running Alerter, Messenger";
        QTest::newRow("stop") << "Spooler"
                              << "StopService"
                              << "State"
                              << "Stopped"
                              << "Stopped Print Spooler";
        QTest::newRow("automatic") << "Alerter"
                                   << "AutoService"
                                   << "StartMode"
                                   << "Auto"
                                   << "Change start mode successful... Alerter";
        QTest::newRow("manual") << "Spooler"
                                << "ManualService"
                                << "StartMode"
                                << "Manual"
                                << "Change start mode successful... Spooler";
        QTest::newRow("disabled") << "Spooler"
                                  << "DisableService"
                                  << "StartMode"
                                  << "Disabled"
                                  << "Change start mode successful... Spooler";
    }
    void actionsChangeTheComputerAndListAgain() {
        QFETCH(QString, service);
        QFETCH(QString, item);
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(QString, message);
        connectTo(QStringLiteral("SRV01"));
        select(service);
        m_w->showPopupMenu(QPoint());
        m_w->menuItem(item)->trigger();
        m_w->popupMenu()->hide();
        // The change is checked on the computer itself first, and then in the list that was read
        // again.
        QCOMPARE(modelValue("SRV01", service, property.toLatin1().constData()), value);
        QCOMPARE(activityCount(message), 1);
        // There are two listing-done entries: one from connecting and one from the relist after
        // the action.
        QCOMPARE(activityCount(QStringLiteral("Service listing done")), 2);
        QCOMPARE(panel(3), QStringLiteral("Service listing done"));
        const int row = rowOf(service);
        // State is subitem 1 and start mode subitem 3.
        QCOMPARE(m_w->list()->subItem(row, property == QLatin1String("State") ? 1 : 3), value);
    }

    void refusedActionsDoNotListAgain() {
        connectTo(QStringLiteral("SRV01"));
        select(QStringLiteral("W32Time")); // disabled: the computer refuses to start it
        m_w->StartSvc_Load();
        QCOMPARE(panel(3), QStringLiteral("Failed to start Windows Time"));
        // There is still only one enumeration, the one from connecting, so a refused start does
        // not list again.
        QCOMPARE(activityCount(QStringLiteral("Enumerating service(s)...")), 1);
        select(QStringLiteral("Alerter"));
        m_w->StopSvc_Load(); // not running
        QCOMPARE(panel(3), QStringLiteral("Failed to stop Alerter, Messenger"));
        // A method fault makes ChangeStartMode fail for Alerter, which is still selected. The
        // message has two spaces before the name.
        simnet::Fault f;
        f.at = simnet::Fault::At::Method;
        f.className = QStringLiteral("Win32_Service");
        f.method = QStringLiteral("ChangeStartMode");
        simnet::network().resolveServer("SRV01")->info().faults << f;
        m_w->AutoSvc_Load();
        QCOMPARE(panel(3), QStringLiteral("Change start mode failed for  Alerter"));
        // A service gone from the computer since the listing: its error, no listing.
        simnet::network().resolveServer("SRV01")->services()->removeAt(rowOf("Spooler") - 1);
        select(QStringLiteral("Spooler"));
        m_w->StopSvc_Load();
        // The computer answers Not found in panel 2, panel 3 shows the stop failure, and no
        // listing follows.
        QCOMPARE(panel(2), QStringLiteral("Not found"));
        QCOMPARE(panel(3), QStringLiteral("Failed to stop Print Spooler"));
        QCOMPARE(activityCount(QStringLiteral("Enumerating service(s)...")), 1);
    }

    void aNameWithAnApostropheFindsItsService() {
        connectTo(QStringLiteral("SRV03"));
        // The apostrophe in the name must not break the lookup of the service on the computer, and
        // the start must reach it.
        select(QStringLiteral("O'Brien"));
        m_w->StartSvc_Load();
        QCOMPARE(modelValue("SRV03", "O'Brien", "State"), QStringLiteral("Running"));
        QCOMPARE(m_w->list()->subItem(1, 1), QStringLiteral("Running"));
    }

    void noSelectedRowOrNoConnectionDoesNothingHarmful() {
        // Runs the five service actions, once while disconnected and once while connected with
        // nothing selected.
        const auto act = [this] {
            m_w->StartSvc_Load();
            m_w->StopSvc_Load();
            m_w->AutoSvc_Load();
            m_w->ActSvc_Load();
            m_w->DesactSvc_Load();
        };
        act();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        m_w->RefreshSvc_Load();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        connectTo(QStringLiteral("SRV01"));
        m_w->list()->clearSelection();
        // The panels and the activity count are saved, so the second run can be shown to change
        // neither.
        const QStringList before{panel(1), panel(2), panel(3), panel(4)};
        const int rows = m_w->activityList()->count();
        act();
        QCOMPARE(QStringList({panel(1), panel(2), panel(3), panel(4)}), before);
        QCOMPARE(m_w->activityList()->count(), rows);
        // Alerter was stopped before and is still stopped, so no start reached the computer.
        QCOMPARE(modelValue("SRV01", "Alerter", "State"), QStringLiteral("Stopped"));
    }

    void shutdownRequests_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<qint64>("flags"); // -1: nothing recorded
        QTest::addColumn<QString>("panel4");
        // These are the flags the computer records: 8 for power off, 6 for restart and 0 for log
        // off. In Win32Shutdown, 6 is reboot (2) together with force (4).
        QTest::newRow("power off yes")
            << "Shutdown" << int(ui::Vb::Yes) << "The server SRV01 is going to shut down "
            << qint64(8) << "SRV01 shuting down...";
        QTest::newRow("restart yes")
            << "Restart" << int(ui::Vb::Yes) << "The server SRV01 is going to reboot" << qint64(6)
            << "SRV01 rebooting...";
        QTest::newRow("log off yes")
            << "LogOff" << int(ui::Vb::Yes) << "Current session on SRV01 is going to close "
            << qint64(0) << "SRV01 Logging off...";
        // No and Cancel both send nothing, but they leave different text in panel 4.
        QTest::newRow("restart no")
            << "Restart" << int(ui::Vb::No) << "The server SRV01 is going to reboot" << qint64(-1)
            << "Operation cancelled";
        QTest::newRow("log off cancel")
            << "LogOff" << int(ui::Vb::Cancel) << "Current session on SRV01 is going to close "
            << qint64(-1) << "Current session";
    }
    void shutdownRequests() {
        QFETCH(QString, item);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(qint64, flags);
        QFETCH(QString, panel4);
        connectTo(QStringLiteral("SRV01"));
        // This queued answer is for the Yes/No/Cancel question the item asks before acting.
        m_fx->dialogs().msgBoxAnswers << answer;
        m_w->showPopupMenu(QPoint());
        m_w->menuItem(item)->trigger();
        m_w->popupMenu()->hide();
        QCOMPARE(m_fx->dialogs().messages(), QStringList{question});
        QCOMPARE(m_fx->dialogs().asked.first().style, int(ui::Vb::YesNoCancel));
        const auto recorded = simnet::network().resolveServer("SRV01")->lastShutdownFlags();
        // value_or(-1) turns "never recorded" into the -1 used in the table.
        QCOMPARE(recorded.value_or(-1), flags);
        QCOMPARE(panel(4), panel4);
        if (flags >= 0) QCOMPARE(panel(3), QStringLiteral("Function success"));
    }

    void refusedOrDisconnectedShutdownNeverSaysRebooting() {
        m_fx->dialogs().msgBoxAnswers << ui::Vb::Yes;
        m_w->panel()->comboServer()->setText(QStringLiteral("SRV01"));
        // The server box is filled but no connection is made, so the reboot stops at "Not
        // connected" and IntReboot stays 0.
        m_w->butReboot_Load();
        QCOMPARE(panel(4), QStringLiteral("Not connected"));
        QCOMPARE(m_w->IntReboot(), 0);

        connectTo(QStringLiteral("SRV01"));
        simnet::Fault f;
        f.at = simnet::Fault::At::Method;
        f.className = QStringLiteral("Win32_OperatingSystem");
        f.method = QStringLiteral("Win32ShutDown");
        // The shutdown method now fails on SRV01, so the console reports the failure and never
        // logs a reboot.
        simnet::network().resolveServer("SRV01")->info().faults << f;
        m_fx->dialogs().msgBoxAnswers << ui::Vb::Yes;
        m_w->butReboot_Load();
        QCOMPARE(panel(3), QStringLiteral("Function failed"));
        QCOMPARE(panel(4), QStringLiteral("Current session"));
        QCOMPARE(activityCount(QStringLiteral("SRV01 rebooting...")), 0);
    }

    void aServerTypedAfterConnectingIsNotTheOneNamed() {
        connectTo(QStringLiteral("SRV01"));
        // Another server is typed after connecting, yet the refresh, the log and the reboot below
        // all still go to SRV01.
        m_w->panel()->comboServer()->setText(QStringLiteral("SRV03"));
        m_w->RefreshSvc_Load();
        QCOMPARE(m_w->list()->count(), 4);
        const QByteArray listed = log("SRV01-12112011Services.log");
        QCOMPARE(listed.count("\r\n"), 4);
        // Every log line names SRV01 even though the box now says SRV03.
        QCOMPARE(listed.count(" LAB SRV01 "), 4);
        QVERIFY(
            !QFile::exists(m_fx->folder().file("Inventory/Service/SRV03-12112011Services.log")));

        m_fx->dialogs().msgBoxAnswers << ui::Vb::Yes;
        m_w->butReboot_Load();
        QCOMPARE(m_fx->dialogs().messages(), QStringList{"The server SRV01 is going to reboot"});
        QCOMPARE(simnet::network().resolveServer("SRV01")->lastShutdownFlags().value_or(-1), 6);
        QVERIFY(!simnet::network().resolveServer("SRV03")->lastShutdownFlags());
        QCOMPARE(panel(4), QStringLiteral("SRV01 rebooting..."));
    }

    void commandsDuringAListingAreIgnored() {
        // Runs at the listing's first event pump: a second listing and a reconnection.
        bool ran = false;
        // A zero-interval timer fires at the first event processing, which happens inside the
        // listing that connectTo starts. ran records that the callback saw the listing under way.
        QTimer::singleShot(0, m_w, [this, &ran] {
            ran = m_w->isListing();
            m_w->RefreshSvc_Load();
            m_w->panel()->connectButton()->click();
            m_w->panel()->disconnectButton()->click();
        });
        connectTo(QStringLiteral("SRV01"));
        QVERIFY(ran);
        QVERIFY(m_w->isConnected());
        // One enumeration and one connection mean the refresh, the second connect and the
        // disconnect were all ignored, and the console is still connected.
        QCOMPARE(activityCount(QStringLiteral("Enumerating service(s)...")), 1);
        QCOMPARE(activityCount(QStringLiteral("Connecting...")), 1);
        QCOMPARE(m_w->list()->count(), 4);
        QCOMPARE(log("SRV01-12112011Services.log").count("\r\n"), 4);
    }

    void closingDuringAListingStopsIt() {
        // closeForm runs from inside the listing's first event pump.
        QTimer::singleShot(0, m_w, [this] { m_w->closeForm(); });
        connectTo(QStringLiteral("SRV01"));
        // Stopped at its first step: the new log holds nothing.
        QCOMPARE(log("SRV01-12112011Services.log"), QByteArray());
        // QTRY_VERIFY keeps processing events until the form has been deleted.
        QTRY_VERIFY(m_w.isNull());
        // The log was closed and can be replaced by the next listing.
        m_w = ui::Forms::open<ServiceManagerNow>();
        connectTo(QStringLiteral("SRV01"));
        QCOMPARE(log("SRV01-12112011Services.log").count("\r\n"), 4);
    }

    // A listing the popup menu's Refresh started, closed meanwhile: the menu, whose click is
    // still being handled, stays until that handler has returned and goes with the window.
    void closingDuringAListingFromTheMenu() {
        connectTo(QStringLiteral("SRV01"));
        // A real popup on screen makes the click go through the menu's own event handling, unlike
        // the trigger calls used elsewhere.
        m_w->showPopupMenu(m_w->mapToGlobal(QPoint(40, 40)));
        QPointer<QMenu> menu(m_w->popupMenu());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* refresh = m_w->menuItem(QStringLiteral("Refresh"));
        const QPoint at = menu->actionGeometry(refresh).center();
        bool keptThroughTheCommand = false;
        // Connected after the console's own handler: runs once the listing has returned.
        connect(refresh, &QAction::triggered, this, [&] {
            // When the console's handler returns, the menu must still exist but be hidden, and the
            // window must still exist but be unloaded.
            keptThroughTheCommand = menu && menu->isHidden() && m_w && !m_w->isLoaded();
        });
        // Watches for the window's actual deletion, not just its closing.
        QSignalSpy deleted(m_w.data(), &QObject::destroyed);
        QTimer::singleShot(0, this, [&] {
            QTest::mouseMove(menu->windowHandle(), at);
            // Taken at the listing's first turn.
            QMetaObject::invokeMethod(
                m_w, [this] { m_w->close(); }, Qt::QueuedConnection);
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
        });
        // wait runs the event loop until destroyed is emitted or the default timeout passes.
        QVERIFY(deleted.wait());
        QVERIFY(keptThroughTheCommand);
        // The menu went together with the window.
        QVERIFY(!menu);
        // The listing started again and stopped at its first step.
        QCOMPARE(log("SRV01-12112011Services.log"), QByteArray());
    }

    void serverTextNamesTheLogOnlyAsOneFileName() {
        connectTo(QStringLiteral("\\\\SRV01")); // a UNC form reaches the computer
        QVERIFY(m_w->isConnected());
        QCOMPARE(m_w->list()->count(), 4);
        QCOMPARE(panel(3), QStringLiteral("Service listing done"));
        // Searches the whole test folder, subfolders included, for any services log.
        QDirIterator it(m_fx->folder().path(), {QStringLiteral("*Services.log")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QVERIFY(!it.hasNext());
    }

    void exportAndDisplayNeedNoConnection() {
        // An empty file answer cancels the export. The dialog is still asked, with the log filter,
        // while disconnected.
        m_fx->dialogs().fileAnswers << QString();
        m_w->showPopupMenu(QPoint());
        m_w->menuItem(QStringLiteral("ExportHtml"))->trigger();
        m_w->popupMenu()->hide();
        QCOMPARE(m_fx->dialogs().asked.size(), 1);
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName, QStringLiteral("*Services.log"));
        // The display-name button opens the form named ServiceManageNowOnce, also without a
        // connection.
        m_w->findChild<QPushButton*>(QStringLiteral("CmdDisplayName"))->click();
        QVERIFY(ui::Forms::findByName(QStringLiteral("ServiceManageNowOnce")));
    }

    // The page is made, but no program opens it: the status names it.
    void aPageNoViewerOpensIsNamed() {
        // An empty log for a server named SRV1 is enough to export a page from.
        m_fx->folder().writeFile("Inventory/Service/SRV1-12112011Services.log", "");
        m_fx->dialogs().fileAnswers
            << m_fx->folder().file("Inventory/Service/SRV1-12112011Services.log");
        // Opening the finished page fails, so the status names the written file.
        m_fx->dialogs().openDocumentResult = false;
        m_w->showPopupMenu(QPoint());
        m_w->menuItem(QStringLiteral("ExportHtml"))->trigger();
        m_w->popupMenu()->hide();
        const QString page = m_fx->folder().file("Inventory/Service/SRV1-12112011Services.htm");
        QVERIFY(QFile::exists(page));
        // The path in panel 3 is shown with native separators.
        QCOMPARE(panel(3), "File written: " + QDir::toNativeSeparators(page));
    }
};

QTEST_MAIN(TestServiceManager)
#include "tst_servicemanager.moc"
