/*
 * Runs the process console. It lists every Win32_Process instance of the connected computer, ends
 * the selected process and starts new ones through the Win32_Process methods. The ConsoleWindow
 * base starts a listing through the listing override, which calls ListProcess. readProcess turns
 * each instance into a Row of list cells and log fields. After a successful Terminate or Create,
 * the list is rebuilt on the same services so the change shows at once. The kill and create
 * handlers first ask readyForAction.
 */
#include "consoles/ProcessManagerNow.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/CreateProcess.h"
#include "consoles/ProcessFormat.h"
#include "consoles/PropertyRead.h"
#include "lists/WinMod.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"
#include "ui/Forms.h"
#include "ui/ListView.h"

#include <QPointer>

namespace consoles {

ConsoleConfig ProcessManagerNow::consoleConfig() {
    ConsoleConfig s;
    s.caption = QStringLiteral("Process Manager");
    s.headerTitle = QStringLiteral("Process manager");
    s.listName = QStringLiteral("lstProcess");
    // The column order must match the cell order readProcess builds, because CmdKill_Load reads
    // column 1 as the process id.
    s.columns = {{QStringLiteral("Process_Name"), 2000}, {QStringLiteral("Process_ID"), 1100},
                 {QStringLiteral("User"), 2000},         {QStringLiteral("Path"), 3000},
                 {QStringLiteral("Started_On"), 2800},   {QStringLiteral("Memory_Usage"), 1400},
                 {QStringLiteral("CPU_Time"), 1100},     {QStringLiteral("Handles"), 900}};
    s.widthTwips = 12600;
    s.heightTwips = 9000;
    s.listHeightOffset = 4045;
    s.progressWidthOffset = 4800;
    s.panel.nameSpace = QStringLiteral("root\\cimv2");
    s.panel.noServer = QStringLiteral("No server selected!");
    s.panel.disconnectPanel1 = QStringLiteral("Disconnected");
    s.panel.disconnectWmiClearsList = false;
    s.panel.connectButtonName = QStringLiteral("CmdConnect");
    s.logFolder = QStringLiteral("\\inventory\\Process\\");
    s.logWord = QStringLiteral("Processes.log");
    s.exportConfig.folder = QStringLiteral("\\Inventory\\Process\\");
    s.exportConfig.logWord = s.logWord;
    s.exportConfig.caption = QStringLiteral("processes");
    // The export has four leading headers (Date, Time, Domain, Server) ahead of the eight row
    // fields.
    s.exportConfig.headers = {
        QStringLiteral("Date"),         QStringLiteral("Time"),
        QStringLiteral("Domain"),       QStringLiteral("Server"),
        QStringLiteral("Process_Name"), QStringLiteral("Process_ID"),
        QStringLiteral("User"),         QStringLiteral("Path"),
        QStringLiteral("Process_Started_On"), QStringLiteral("Memory_Usage"),
        QStringLiteral("CPU_Time"),     QStringLiteral("Handles")};
    s.exportConfig.extraHeadTable = true;
    s.helpTopic = QStringLiteral("Process Manager.htm");
    return s;
}

ProcessManagerNow::ProcessManagerNow(QWidget* parent) : ConsoleWindow(consoleConfig(), parent) {
    addHelpShortcut();
}

ProcessManagerNow::Row ProcessManagerNow::readProcess(const wmi::Object& p) {
    using PropertyRead::text;
    Row row;
    // ok is reused by each PropertyRead::value call below and is read right after that call.
    bool ok = false;

    // Owner: only what this process's GetOwner returned; a refused call gives no owner.
    QString owner;
    try {
        QVariantMap out;
        // Only a return of 0 takes the out-values; any other code, or a thrown PlatformError,
        // leaves owner empty.
        if (p.call(QStringLiteral("GetOwner"), {}, &out) == 0)
            owner = ProcessFormat::owner(out.value(QStringLiteral("Domain")),
                                         out.value(QStringLiteral("User")));
    } catch (const PlatformError&) {
    }
    QString path;
    const QVariant pathValue = PropertyRead::value(p, QStringLiteral("ExecutablePath"), &ok);
    // Path and start time stay empty when the property cannot be read; a readable value, null
    // included, goes through the WinMod helpers.
    if (ok)
        path = WinMod::NullToNotAvailable(pathValue);
    QString started;
    const QVariant created = PropertyRead::value(p, QStringLiteral("CreationDate"), &ok);
    if (ok)
        started = WinMod::FormatWmiDateTime(created);
    // memory and cpu come out empty when their values are null or not whole numbers.
    const QString memory =
        ProcessFormat::memory(PropertyRead::value(p, QStringLiteral("WorkingSetSize")));
    const QString cpu =
        ProcessFormat::cpuTime(PropertyRead::value(p, QStringLiteral("KernelModeTime")),
                               PropertyRead::value(p, QStringLiteral("UserModeTime")));

    row.cells = {text(p, QStringLiteral("Name")),
                 text(p, QStringLiteral("ProcessID")),
                 owner,
                 path,
                 started,
                 memory,
                 cpu,
                 text(p, QStringLiteral("HandleCount"))};
    // The log gets the same eight fields except index 5, Memory_Usage, which memoryLogField
    // rewrites, for example "4,000 kb" to "4.000_kb".
    row.logFields = row.cells;
    row.logFields[5] = ProcessFormat::memoryLogField(memory);
    return row;
}

void ProcessManagerNow::ListProcess(const wmi::Services& objSWbemServices) {
    ListingSteps steps;
    steps.className = QStringLiteral("Win32_Process");
    steps.enumerating = QStringLiteral("Enumerating process(es)...");
    steps.done = QStringLiteral("Process listing done");
    steps.countFirst = false;
    // The icon is looked up once and given to every row the lambda builds.
    const QIcon icon = smallIcon(1);
    listInstances(objSWbemServices, steps, [&icon](const wmi::Object& p) {
        Row row = readProcess(p);
        row.icon = icon;
        return row;
    });
}

void ProcessManagerNow::CmdKill_Load() {
    if (!readyForAction())
        return;
    const int sel = list()->selectedItem();
    if (sel <= 0)
        return; // nothing selected: nothing to end
    // Column 1 is the Process_ID cell; its text becomes the Handle key of the instance path below.
    TerminateSelectedProcess(list()->subItem(sel, 1));
}

void ProcessManagerNow::TerminateSelectedProcess(const QString& pid) {
    // The services object is kept so that the refreshed listing uses the same connection that
    // ended the process.
    const wmi::Services services = panel()->services();
    qint64 rv = 0;
    try {
        const wmi::Object process = services.Get(
            wmi::instancePath(QStringLiteral("Win32_Process"), QStringLiteral("Handle"), pid));
        // A null object returns without touching the status panels.
        if (process.isNull())
            return;
        rv = process.call(QStringLiteral("Terminate"));
    } catch (const PlatformError&) {
        return; // the process is gone or the call was refused: nothing changes
    }
    // Panel 2 is cleared whatever Terminate returned. Only a return of 0 counts as success and
    // starts a new listing.
    ShowStatus2(QString());
    if (rv == 0) {
        ShowStatus3(QStringLiteral("Process ") + pid + QStringLiteral(" killed "));
        ListProcess(services);
    } else {
        ShowStatus3(QStringLiteral("Failed to stop process ") + pid + QStringLiteral(" . "));
    }
}

void ProcessManagerNow::CmdNewProcess_Load() {
    if (!readyForAction())
        return;
    NewProcess();
}

void ProcessManagerNow::NewProcess() {
    // The QPointer becomes null if the dialog is destroyed; the later checks rely on this.
    QPointer<CreateProcess> dialog = ui::Forms::open<CreateProcess>();
    if (!dialog)
        return;
    const QString commandLine = dialog->commandLine();
    if (commandLine.isEmpty())
        return; // the user types it, then "Create" calls again
    if (!isConnected()) {
        ShowStatus1(QStringLiteral("Disconnected"));
        dialog->closeForm();
        return;
    }
    ShowStatus2(QStringLiteral("Starting Process..."));
    const wmi::Services services = panel()->services();
    // rv starts at -1, so a null class object counts as a failed start, just like a thrown error.
    qint64 rv = -1;
    QVariantMap out;
    try {
        const wmi::Object processClass = services.Get(QStringLiteral("Win32_Process"));
        if (!processClass.isNull())
            rv = processClass.call(QStringLiteral("Create"), {commandLine, QVariant(), QVariant()},
                                   &out);
    } catch (const PlatformError&) {
        rv = -1; // reported as a failed start below
    }
    ShowStatus2(QString());
    if (rv == 0) {
        // The new id is taken from the ProcessId out-value; processId prints a negative one as its
        // unsigned 32-bit value.
        ShowStatus3(QStringLiteral("Process created with ID: ") +
                    ProcessFormat::processId(out.value(QStringLiteral("ProcessId"))));
        ListProcess(services);
    } else {
        ShowStatus3(QStringLiteral("Failed to start Process"));
    }
    // The dialog may be gone after the calls above. The command line is cleared only while the
    // dialog exists, so the next Create starts empty.
    if (dialog)
        dialog->clearCommandLine();
}

void ProcessManagerNow::ShowStatus(const QString& text) { ShowStatus1(text); }

void ProcessManagerNow::butConnect_Load() {
    // A refresh is ignored while a listing is still running.
    if (!isListing())
        panel()->ConnectWmi();
}

void ProcessManagerNow::CmdExportIE_Load() { ExportLogToHtml(); }

void ProcessManagerNow::buildMenu(QMenu* m) {
    addMenuItem(m, QStringLiteral("CreateProcess"), QStringLiteral("Create process"),
                [this] { CmdNewProcess_Load(); });
    addMenuItem(m, QStringLiteral("KillProcess"), QStringLiteral("Terminate process"),
                [this] { CmdKill_Load(); });
    addMenuItem(m, QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { butConnect_Load(); });
    // The separator splits the process actions from the export item.
    addMenuSeparator(m, QStringLiteral("MnuBar"));
    addMenuItem(m, QStringLiteral("ExportIE"), QStringLiteral("View in internet browser"),
                [this] { CmdExportIE_Load(); });
}

} // namespace consoles
