/*
 * Lists the services of the connected computer through a WMI Win32_Service query, fills the
 * four-column list and writes one log line per service, then acts on the selected row. Most
 * service actions pass through actionTarget, which checks readiness before it reads the row.
 * Start, stop and start-mode changes call a Win32_Service method and relist on success. The
 * shutdown items ask first, then call Win32ShutDown on the operating system object, with
 * m_intReboot telling the confirmation whether to announce it. A row's state and mode texts drive
 * its colour and which popup items EnableServiceMenu enables.
 */
#include "consoles/ServiceManagerNow.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/ConsoleHelpers.h"
#include "consoles/ControlService.h"
#include "consoles/PropertyRead.h"
#include "consoles/ServerListingLog.h"
#include "consoles/ServiceManageNowOnce.h"
#include "consoles/StatusPanels.h"
#include "lists/clsListviewExtended.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/ObjectSet.h"
#include "platform/wmi/Services.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace consoles {

// Column order fixes the sub-item indices the rest of the file reads: 1 is the state, 2 the
// service name and 3 the start mode, while the item text is the display name.
ConsoleConfig ServiceManagerNow::consoleConfig() {
    ConsoleConfig s;
    s.caption = QStringLiteral(" Service Manager");
    s.headerTitle = QStringLiteral("Windows service manager");
    s.fontFamily = QStringLiteral("Verdana");
    s.listName = QStringLiteral("lstService");
    s.columns = {{QStringLiteral("Display_Name"), 3000},
                 {QStringLiteral("State"), 1200},
                 {QStringLiteral("Service_Name"), 2000},
                 {QStringLiteral("Start_Mode"), 1200}};
    s.activityList = true;
    s.listWidthOffset = 1425;
    s.listHeightOffset = 4945;
    s.progressWidthOffset = 5900;
    s.logFolder = QStringLiteral("\\inventory\\Service\\");
    s.logWord = QStringLiteral("Services.log");
    s.exportConfig.folder = QStringLiteral("\\Inventory\\Service\\");
    // The export reads the same log file name that the listing writes.
    s.exportConfig.logWord = s.logWord;
    s.exportConfig.caption = QStringLiteral("services");
    s.exportConfig.headers = {QStringLiteral("Date"),         QStringLiteral("Time"),
                              QStringLiteral("Domain"),       QStringLiteral("Server"),
                              QStringLiteral("Display_Name"), QStringLiteral("State"),
                              QStringLiteral("Service_Name"), QStringLiteral("Start_Mode")};
    s.helpTopic = QStringLiteral("Check a service now.htm");
    return s;
}

ServiceManagerNow::ServiceManagerNow(QWidget* parent) : ConsoleWindow(consoleConfig(), parent) {
    m_display = new QPushButton(QStringLiteral("Display"), this);
    m_display->setObjectName(QStringLiteral("CmdDisplayName"));
    connect(m_display, &QPushButton::clicked, this,
            [] { ui::Forms::open<ServiceManageNowOnce>(); });
    // A click stores the clicked row's state text in m_buttonReturn; a selectedItem of zero means
    // no row, and the previous value then stays.
    connect(list(), &ui::ListView::itemClicked, this, [this](int) {
        if (const int sel = list()->selectedItem()) m_buttonReturn = list()->subItem(sel, 1);
    });
}

void ServiceManagerNow::layoutExtra() {
    // Does nothing until the constructor has created the button.
    if (!m_display) return;
    const int w = ui::pixelsToTwips(width());
    const int progressTop = config().listHeightOffset - 900;
    // The button sits 2000 twips left of the right edge, clamped at 0. A window 9000 twips wide
    // puts it at x 7000, and with this console's height offset of 4945 its top is 4945 - 900 - 40
    // = 4005.
    m_display->setGeometry(ui::twipsRect(std::max(0, w - 2000), progressTop - 40, 1200, 380));
}

void ServiceManagerNow::ListService(const wmi::Services& objSWbemServices) {
    ListingGuard guard(this);
    if (!guard.acquired()) return; // one listing at a time: never two open logs
    QLabel* progressLabel = panel()->progressLabel();
    QProgressBar* progress = panel()->progressBar();
    const QString domain = panel()->domain();
    // The log and its lines name the computer listed, whatever the box holds now.
    const QString server = panel()->connectedServer();

    ServerListingLog log;
    // The log file is named from the folder, the connected server, today's date and the log word,
    // and it stays open until close() or its destructor.
    log.open(config().logFolder, server, Clock::now().date(), config().logWord);
    progressLabel->clear();
    progressLabel->setText(QStringLiteral("Start enumerating..."));
    QStringList displayNames, states, names, modes;
    // The list is emptied before the query, so a failed query leaves it empty.
    list()->clear();
    ShowStatus2(QStringLiteral("Enumerating service(s)..."));

    wmi::ObjectSet result;
    QString queryError;
    try {
        // A failing query is caught and kept as text, so a single error path below handles both
        // query and enumeration failures.
        result = objSWbemServices.ExecQuery(QStringLiteral("Select * From Win32_Service"));
    } catch (const PlatformError& e) {
        queryError = e.description();
    }
    if (queryError.isEmpty()) {
        try {
            // The first pass only counts: raising the maximum at each step leaves it equal to the
            // number of services, so 150 services give a range up to 150.
            int count = 0;
            for (auto it = result.begin(); it != result.end(); ++it)
                progress->setMaximum(++count);
        } catch (const PlatformError&) {
            // The main pass meets the same failure and reports it.
        }
        int index = 0;
        try {
            for (auto it = result.begin(); it != result.end(); ++it) {
                progress->setValue(++index);
                if (!guard.pump()) return; // closed meanwhile; the log closes with its object
                // The properties go into four parallel lists, and index i in each list belongs to
                // the same service.
                const wmi::Object item = *it;
                names << PropertyRead::text(item, QStringLiteral("Name"));
                displayNames << PropertyRead::text(item, QStringLiteral("DisplayName"));
                states << PropertyRead::text(item, QStringLiteral("state"));
                modes << PropertyRead::text(item, QStringLiteral("startMode"));
            }
        } catch (const PlatformError& e) {
            queryError = e.description();
        }
    }
    // Panel 2 is cleared before the error text is shown, and the log is closed with no lines
    // written.
    if (!queryError.isEmpty()) {
        ShowStatus2(QString());
        ShowStatus2(queryError);
        ShowStatus3(QStringLiteral(" No Service..."));
        log.close();
        return;
    }

    ui::ListView* lst = list();
    const QIcon icon = smallIcon(1);
    lst->beginUpdate();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int row = lst->addItem(displayNames[i]);
        lst->setItemIcon(row, icon);
        // Only the exact texts Running and Stopped get a colour; any other state text keeps the
        // default.
        if (states[i] == QLatin1String("Running"))
            lst->setRowForeColor(row, ui::vbColor(0xFF0000));
        else if (states[i] == QLatin1String("Stopped"))
            lst->setRowForeColor(row, ui::vbColor(0x0000FF));
        lst->setSubItem(row, 1, states[i]);
        lst->setSubItem(row, 2, names[i]);
        lst->setSubItem(row, 3, modes[i]);
        // Each log line takes its own timestamp from Clock::now(), so times can differ between the
        // lines of one listing.
        log.writeLine(ListingLogLine(Clock::now(), domain, server,
                                     {displayNames[i], states[i], names[i], modes[i]}));
    }
    lst->endUpdate();
    log.close();
    progressLabel->setText(QStringLiteral("End enumerating..."));
    ShowStatus2(QString());
    ShowStatus3(QStringLiteral("Service listing done"));
    // Column widths are adjusted through the extension only when one exists.
    if (extension()) {
        extension()->AttachControl(lst);
        extension()->AjusterLargeurDesColonnes(1);
    }
}

std::optional<ServiceManagerNow::Selection> ServiceManagerNow::selected() const {
    const int sel = list()->selectedItem();
    // A row index at or below zero means no selection.
    if (sel <= 0) return std::nullopt;
    // name comes from sub-item 2 and displayName from the item text.
    return Selection{list()->subItem(sel, 2), list()->text(sel)};
}

std::optional<ServiceManagerNow::Selection> ServiceManagerNow::actionTarget() {
    // Readiness is checked first, and the row is read only after that.
    if (!readyForAction()) return std::nullopt;
    return selected(); // no selected row: nothing to act on
}

void ServiceManagerNow::StartSvc_Load() {
    if (const auto t = actionTarget()) StartSelectedService(t->name);
}

void ServiceManagerNow::StopSvc_Load() {
    if (const auto t = actionTarget()) StopSelectedService(t->name);
}

void ServiceManagerNow::ActSvc_Load() {
    if (const auto t = actionTarget()) ChangeServiceStartMode(t->name, QStringLiteral("manual"));
}

void ServiceManagerNow::AutoSvc_Load() {
    if (const auto t = actionTarget()) ChangeServiceStartMode(t->name, QStringLiteral("automatic"));
}

void ServiceManagerNow::DesactSvc_Load() {
    if (const auto t = actionTarget()) ChangeServiceStartMode(t->name, QStringLiteral("disabled"));
}

void ServiceManagerNow::RefreshSvc_Load() {
    if (!readyForAction()) return;
    // Status panels 2 to 4 are cleared before the relist.
    status()->clear(2, 4);
    list()->clear();
    ListService(panel()->services());
}

void ServiceManagerNow::StartSelectedService(const QString& name) {
    // The status texts use the row's display name when a row is selected, and the raw service name
    // otherwise.
    const QString display = selected() ? selected()->displayName : name;
    runServiceMethod(name, QStringLiteral("StartService"), display, QStringLiteral("Starting "),
                     QStringLiteral("Running "), QStringLiteral("Failed to start "));
}

void ServiceManagerNow::StopSelectedService(const QString& name) {
    const QString display = selected() ? selected()->displayName : name;
    runServiceMethod(name, QStringLiteral("StopService"), display, QStringLiteral("Stopping "),
                     QStringLiteral("Stopped "), QStringLiteral("Failed to stop "));
}

void ServiceManagerNow::runServiceMethod(const QString& name, const QString& method,
                                         const QString& display, const QString& doing,
                                         const QString& done, const QString& failed) {
    ShowStatus2(doing + display + QStringLiteral("..."));
    const wmi::Services services = panel()->services();
    try {
        // The name is matched as a value: an apostrophe in it stays part of the name.
        const wmi::Object svc = services.Get(
            wmi::instancePath(QStringLiteral("Win32_Service"), QStringLiteral("Name"), name));
        if (svc.isNull()) return;
        // The method's return value decides the outcome: 0 counts as success and any other value
        // as a refusal.
        const qint64 rv = svc.call(method);
        ShowStatus2(QString());
        if (rv == 0) {
            ShowStatus3(done + display);
            // On success the list is rebuilt through the same services object so that the new
            // state shows; ListService returns at once if a listing is already running.
            ListService(services);
        } else {
            ShowStatus3(failed + display);
        }
    } catch (const PlatformError& e) {
        ShowStatus2(e.description());
        ShowStatus3(failed + display);
    }
}

void ServiceManagerNow::ChangeServiceStartMode(const QString& name, const QString& mode) {
    ShowStatus2(QStringLiteral("Changing start mode..."));
    const wmi::Services services = panel()->services();
    try {
        const wmi::Object svc = services.Get(
            wmi::instancePath(QStringLiteral("Win32_Service"), QStringLiteral("Name"), name));
        if (svc.isNull()) return;
        // The mode word is the single argument: manual, automatic or disabled, as passed by the
        // menu handlers.
        const qint64 rv = svc.call(QStringLiteral("ChangeStartMode"), {mode});
        ShowStatus2(QString());
        if (rv == 0) {
            ShowStatus3(QStringLiteral("Change start mode successful...") + QLatin1Char(' ') +
                        name);
            ListService(services);
        } else {
            ShowStatus3(QStringLiteral("Change start mode failed for ") + QLatin1Char(' ') + name);
        }
    } catch (const PlatformError& e) {
        ShowStatus2(e.description());
        ShowStatus3(QStringLiteral("Change start mode failed for ") + QLatin1Char(' ') + name);
    }
}

void ServiceManagerNow::EnableServiceMenu() {
    const int sel = list()->selectedItem();
    if (sel <= 0 || !popupMenu()) return; // no selected row: the items stay as they were
    // m_buttonReturn is refreshed from the state column even when the display name is empty and
    // the items are then left untouched.
    m_buttonReturn = list()->subItem(sel, 1);
    if (list()->text(sel).isEmpty()) return;
    QAction* start = menuItem(QStringLiteral("StartService"));
    QAction* stop = menuItem(QStringLiteral("StopService"));
    // Start is offered only for a Stopped row and Stop only for a Running one, so any other state
    // disables both.
    start->setEnabled(m_buttonReturn == QLatin1String("Stopped"));
    stop->setEnabled(m_buttonReturn == QLatin1String("Running"));
    const QString mode = list()->subItem(sel, 3);
    QAction* disable = menuItem(QStringLiteral("DisableService"));
    QAction* manual = menuItem(QStringLiteral("ManualService"));
    QAction* automatic = menuItem(QStringLiteral("AutoService"));
    // Disabled overrides the state: start and stop are switched off, and only the two other modes
    // stay on. A mode text other than these three leaves the mode items as they were. Example: a
    // Running, Manual row enables Stop, Disable and Automatic, and disables Start and Manual.
    if (mode == QLatin1String("Disabled")) {
        disable->setEnabled(false);
        manual->setEnabled(true);
        automatic->setEnabled(true);
        stop->setEnabled(false);
        start->setEnabled(false);
    } else if (mode == QLatin1String("Manual")) {
        disable->setEnabled(true);
        manual->setEnabled(false);
        automatic->setEnabled(true);
    } else if (mode == QLatin1String("Auto")) {
        disable->setEnabled(true);
        manual->setEnabled(true);
        automatic->setEnabled(false);
    }
}

QAction* ServiceManagerNow::menuItem(const QString& name) const {
    // Looks the action up among the menu's children by object name; returns nullptr without a
    // popup menu or when nothing matches.
    return popupMenu() ? popupMenu()->findChild<QAction*>(name) : nullptr;
}

void ServiceManagerNow::buildMenu(QMenu* m) {
    // EnableServiceMenu looks up StartService, StopService, DisableService, ManualService and
    // AutoService by these keys, so the names here and there must stay in step.
    addMenuItem(m, QStringLiteral("StartService"), QStringLiteral("Start service"),
                [this] { StartSvc_Load(); });
    addMenuItem(m, QStringLiteral("StopService"), QStringLiteral("Stop service"),
                [this] { StopSvc_Load(); });
    addMenuSeparator(m, QStringLiteral("MnuBar"));
    addMenuItem(m, QStringLiteral("DisableService"), QStringLiteral("Disable service"),
                [this] { DesactSvc_Load(); });
    addMenuItem(m, QStringLiteral("AutoService"), QStringLiteral("Set automatic mode"),
                [this] { AutoSvc_Load(); });
    addMenuItem(m, QStringLiteral("ManualService"), QStringLiteral("Set manual mode"),
                [this] { ActSvc_Load(); });
    addMenuSeparator(m, QStringLiteral("MnuBar1"));
    addMenuItem(m, QStringLiteral("ExportHtml"), QStringLiteral("View in internet browser"),
                [this] { ExportIE_Load(); });
    addMenuSeparator(m, QStringLiteral("MnuBar2"));
    addMenuItem(m, QStringLiteral("Refresh"), QStringLiteral("Refresh"),
                [this] { RefreshSvc_Load(); });
    addMenuSeparator(m, QStringLiteral("MnuBar3"));
    addMenuItem(m, QStringLiteral("Shutdown"), QStringLiteral("Shutdown current server"),
                [this] { butShutdown_Load(); });
    addMenuItem(m, QStringLiteral("Restart"), QStringLiteral("Restart current server"),
                [this] { butReboot_Load(); });
    addMenuItem(m, QStringLiteral("LogOff"), QStringLiteral("Remote log off"),
                [this] { butLogOff_Load(); });
    addMenuSeparator(m, QStringLiteral("MnuBar4"));
    addMenuItem(m, QStringLiteral("CheckStatus"), QStringLiteral("Service status..."),
                [this] { CheckStatus_Load(); });
    // The service alert picker, opened by name: the alert windows live in a library above
    // this one.
    addMenuItem(m, QStringLiteral("CreateAlert"), QStringLiteral("Create alert..."),
                [this] { CreateAlert_Load(); });
}

void ServiceManagerNow::CreateAlert_Load() {
    // The picker starts on what this console shows: the connected computer and the selected
    // service, when there are.
    QString domain, server, service;
    // Without a connection all three presets stay empty.
    if (!panel()->services().isNull()) {
        domain = panel()->domain();
        server = panel()->connectedServer();
        if (const auto t = selected()) service = t->name;
    }
    // The picker opens in any case, but the preset is sent only when a connected server is known.
    ui::Form* picker = ui::Forms::openByName(QStringLiteral("ServiceManager"));
    if (!picker || server.isEmpty()) return;
    // The slot is found by name at run time; if the picker has no presetTarget, invokeMethod
    // returns false and nothing is preset.
    QMetaObject::invokeMethod(picker, "presetTarget", Q_ARG(QString, domain),
                              Q_ARG(QString, server), Q_ARG(QString, service));
}

QString ServiceManagerNow::shutdownTarget() const {
    // The request goes to the connected computer: the question names that one, not a name
    // typed into the box since.
    return panel()->services().isNull() ? panel()->server() : panel()->connectedServer();
}

void ServiceManagerNow::butLogOff_Load() {
    confirmShutdown(QStringLiteral("Current session on ") + shutdownTarget() +
                        QStringLiteral(" is going to close "),
                    QStringLiteral("logoff"), QStringLiteral(" Logging off..."));
}

void ServiceManagerNow::butReboot_Load() {
    confirmShutdown(QStringLiteral("The server ") + shutdownTarget() +
                        QStringLiteral(" is going to reboot"),
                    QStringLiteral("reboot"), QStringLiteral(" rebooting..."));
}

void ServiceManagerNow::butShutdown_Load() {
    confirmShutdown(QStringLiteral("The server ") + shutdownTarget() +
                        QStringLiteral(" is going to shut down "),
                    QStringLiteral("PowerOff"), QStringLiteral(" shuting down..."));
}

void ServiceManagerNow::confirmShutdown(const QString& question, const QString& word,
                                        const QString& suffix) {
    // The target is read before the modal question, so the status names the computer the user was
    // asked about.
    const QString target = shutdownTarget();
    QPointer<ServiceManagerNow> self(this);
    const int answer = ui::msgBox(question, ui::Vb::YesNoCancel);
    // The message box runs its own event loop, so the window may be closed or unloaded meanwhile;
    // in that case nothing more is done.
    if (!self || !isLoaded()) return;
    // Yes sends the request and No reports the cancel; Cancel or any other answer does nothing.
    if (answer == ui::Vb::Yes) {
        ShutdownServer(word);
        // ShutdownServer leaves m_intReboot at 1 only when the call returned 0, so the progress
        // text appears only after an accepted request.
        if (m_intReboot != 0) ShowStatus4(target + suffix);
    } else if (answer == ui::Vb::No) {
        ShowStatus4(QStringLiteral("Operation cancelled"));
    }
}

void ServiceManagerNow::ShutdownServer(const QString& word) {
    // The flag is set before the attempt, and every path that does not end in a successful call
    // resets it to 0.
    m_intReboot = 1;
    std::optional<int> flags;
    // An unknown word leaves flags empty, and that case ends in Not connected.
    if (word == QLatin1String("logoff"))
        flags = 0;
    else if (word == QLatin1String("reboot"))
        flags = 6;
    else if (word == QLatin1String("shutdown"))
        flags = 1;
    else if (word == QLatin1String("PowerOff"))
        flags = 8;
    const wmi::Services services = panel()->services();
    if (flags && !services.isNull()) {
        try {
            const wmi::ObjectSet result = services.ExecQuery(
                QStringLiteral("Select * From Win32_OperatingSystem"), QStringLiteral("WQL"), 0);
            for (const wmi::Object& os : result) {
                const qint64 rv = os.call(QStringLiteral("Win32ShutDown"), {*flags});
                ShowStatus2(QString());
                if (rv == 0) {
                    ShowStatus3(QStringLiteral("Function success"));
                } else {
                    // A refused request is not under way: no "rebooting" text follows.
                    ShowStatus3(QStringLiteral("Function failed"));
                    m_intReboot = 0;
                }
                return; // a computer has one operating system
            }
        } catch (const PlatformError&) {
            // Reported as not connected below.
        }
    }
    // This line is reached with no flags, no services, an empty result set or a caught error, and
    // all of these are shown as Not connected.
    ShowStatus4(QStringLiteral("Not connected"));
    m_intReboot = 0;
}

void ServiceManagerNow::ExportIE_Load() {
    ExportLogToHtml();
}

void ServiceManagerNow::ReCheckService() {
    // The panel's domain and server are checked first, then copied into the status window.
    panel()->CheckDomainServer();
    ControlService* control = ui::Forms::get<ControlService>();
    if (!control) return;
    control->DomainList()->setText(panel()->domain());
    control->ServerList()->setText(panel()->server());
    ui::Forms::show(control);
    // Inside an MDI area the sub-window frame is hidden, not just the console widget inside it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
    // Verification runs after the status window is shown and this console is hidden.
    control->VerifyService();
}

void ServiceManagerNow::CheckStatus_Load() {
    // With no selected row, the status window keeps the service name it already holds.
    const auto t = selected();
    ControlService* control = ui::Forms::get<ControlService>();
    if (!control) return;
    if (t) control->ServiceList()->setText(t->name);
    ReCheckService();
}

} // namespace consoles
