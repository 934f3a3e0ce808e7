/*
 * The printer console. consoleConfig gives ConsoleWindow its captions, columns, panel variants and
 * its log and export settings, and the listing override forwards to ListPrinter, which lists
 * Win32_Printer instances. Printer menu actions check the connection, then the selected row. They
 * build printui.dll arguments against the server connected to, and runPrinterUi either shows an
 * error box, returns after a status change, or opens the returned values in a PrinterValuesWindow.
 */
#include "consoles/PrinterManagerNow.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/PrinterValuesWindow.h"
#include "consoles/PrinterWords.h"
#include "consoles/PropertyRead.h"
#include "consoles/StatusPanels.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/printui/PrintUi.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"

#include <QLabel>

namespace consoles {

namespace {

// The first argument of every printer-UI argument list built below.
const QString kEntry = QStringLiteral("printui.dll,PrintUIEntry");

// An action without a selected row.
constexpr int kNoSelection = files::kObjectVariableNotSet;

} // namespace

ConsoleConfig PrinterManagerNow::consoleConfig() {
    ConsoleConfig s;
    s.caption = QStringLiteral("Printer Manager");
    s.headerTitle = QStringLiteral("Printer manager");
    s.listName = QStringLiteral("lstPrinter");
    // Six columns; each ListingRow below fills its six cells in this order.
    s.columns = {{QStringLiteral("Name"), 3000},          {QStringLiteral("Port_Name"), 1500},
                 {QStringLiteral("Error_State"), 1400},   {QStringLiteral("Printer_State"), 1400},
                 {QStringLiteral("Status"), 1000},        {QStringLiteral("Server_Name"), 1600}};
    s.widthTwips = 12000;
    s.heightTwips = 9000;
    s.listHeightOffset = 4045;
    s.progressWidthOffset = 4800;
    s.panel.browse.domainUnreachable = QStringLiteral(" Domain unreachable!");
    s.panel.browse.serverUnreachable = QStringLiteral("Domain unreachable!");
    s.panel.credentialBranchClears = false;
    s.panel.disconnectPanel1 = QStringLiteral("Disconnected");
    s.panel.disconnectWmiClearsList = false;
    s.panel.frameName = QStringLiteral("xpFrame2");
    s.logFolder = QStringLiteral("\\inventory\\Printer\\");
    s.logWord = QStringLiteral("Printers.log");
    s.exportConfig.folder = QStringLiteral("\\Inventory\\Printer\\");
    // The export takes the same log word as the listing's log.
    s.exportConfig.logWord = s.logWord;
    s.exportConfig.caption = QStringLiteral("printers");
    // Ten headers: date, time, domain and server, then the six printer fields of the log row.
    s.exportConfig.headers = {
        QStringLiteral("Date"),         QStringLiteral("Time"),         QStringLiteral("Domain"),
        QStringLiteral("Server"),       QStringLiteral("Printer_Name"), QStringLiteral("Printer_Port"),
        QStringLiteral("Error_State"),  QStringLiteral("Printer_State"), QStringLiteral("Status"),
        QStringLiteral("Server_Name")};
    s.helpTopic = QStringLiteral("Printer Manager.htm");
    return s;
}

PrinterManagerNow::PrinterManagerNow(QWidget* parent) : ConsoleWindow(consoleConfig(), parent) {
    addHelpShortcut();
}

void PrinterManagerNow::connectFailed() {
    // The label shows the failure's number (signed decimal), not its text.
    panel()->progressLabel()->setText(QString::number(panel()->lastErrorNumber()));
}

void PrinterManagerNow::ListPrinter(const wmi::Services& objSWbemServices) {
    ListingSteps steps;
    steps.className = QStringLiteral("Win32_Printer");
    steps.enumerating = QStringLiteral("Enumerating printer(s)...");
    steps.done = QStringLiteral("Printer listing done");
    steps.doneBeforeClear = true;
    const QIcon icon = smallIcon(1);
    // The lambda runs once per printer and returns the list row, the log row and the icon. The two
    // rows differ only in the last two cells: the log writes "Unknow" and "No info" for status,
    // and "No info" for an empty server name that the list shows as Local_Printer.
    listInstances(objSWbemServices, steps, [&icon](const wmi::Object& p) {
        const QString name = PropertyRead::text(p, QStringLiteral("Caption"));
        const QString port = PropertyRead::text(p, QStringLiteral("PortName"));
        const QString error = PrinterWords::errorState(
            PropertyRead::value(p, QStringLiteral("DetectedErrorState")));
        const QString state =
            PrinterWords::printerState(PropertyRead::value(p, QStringLiteral("PrinterStatus")));
        const QVariant status = PropertyRead::value(p, QStringLiteral("Status"));
        const QVariant serverName = PropertyRead::value(p, QStringLiteral("ServerName"));
        return ListingRow{{name, port, error, state, PrinterWords::status(status),
                           PrinterWords::server(serverName)},
                          {name, port, error, state, PrinterWords::statusLog(status),
                           PrinterWords::serverLog(serverName)},
                          icon};
    });
}

void PrinterManagerNow::Refresh_Load() {
    // A refresh during a listing is dropped; otherwise status panels 1 to 4 and the list are
    // emptied before listing again.
    if (isListing())
        return;
    status()->clear(1, 4);
    list()->clear();
    ListPrinter(panel()->services());
}

QStringList PrinterManagerNow::printerArguments(Action action, const QString& printer,
                                                const QString& server) {
    // Example: printer "Queue1" on server "PC7" targets \\PC7\Queue1, while a printer already
    // named "\\host\q" is used as it is. Pausing such a path sends "pause" in lower case; any
    // other target gets "Pause".
    const bool ownPath = printer.startsWith(QLatin1String("\\\\"));
    const QString target =
        ownPath ? printer : QStringLiteral("\\\\") + server + QLatin1Char('\\') + printer;
    switch (action) {
    case Action::Properties:
        return {kEntry, QStringLiteral("/p"), QStringLiteral("/n"), target};
    case Action::Settings:
        return {kEntry, QStringLiteral("/Xg"), QStringLiteral("/n"), target};
    case Action::Pause:
        return {kEntry, QStringLiteral("/Xs"), QStringLiteral("/n"), target, QStringLiteral("status"),
                ownPath ? QStringLiteral("pause") : QStringLiteral("Pause")};
    case Action::Resume:
        return {kEntry, QStringLiteral("/Xs"), QStringLiteral("/n"), target, QStringLiteral("status"),
                QStringLiteral("Resume")};
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

QStringList PrinterManagerNow::serverArguments(const QString& server) {
    return {kEntry, QStringLiteral("/s"), QStringLiteral("/t1"), QStringLiteral("/n"),
            QStringLiteral("\\\\") + server};
}

void PrinterManagerNow::printerAction(Action action) {
    if (!isConnected()) {
        ShowStatus1(QStringLiteral("Disconnected"));
        return;
    }
    // Rows are numbered from 1, so 0 or less means nothing is selected, and the label then shows
    // kNoSelection as a number.
    const int sel = list()->selectedItem();
    if (sel <= 0) {
        panel()->progressLabel()->setText(QString::number(kNoSelection));
        return;
    }
    // The computer connected to, not a name typed into the box since.
    runPrinterUi(printerArguments(action, list()->text(sel), panel()->connectedServer()));
}

void PrinterManagerNow::runPrinterUi(const QStringList& arguments) {
    // On failure the exit code is shown as eight zero-padded hex digits, for example 5 as
    // 0x00000005, followed by the error text.
    const printui::PrintUiOutcome outcome = printui::run(arguments);
    // The printer UI is a program of its own: its pages and its errors are its windows.
    if (!outcome.succeeded()) {
        ui::msgBox(QStringLiteral("Operation could not be completed (error 0x%1). %2")
                       .arg(outcome.exitCode, 8, 16, QLatin1Char('0'))
                       .arg(outcome.errorText),
                   ui::Vb::Critical, QStringLiteral("Printers"));
        return;
    }
    // A status change opens no page.
    if (outcome.kind == printui::PrintUiOutcome::Kind::StatusSet)
        return; // the next listing shows it
    PrinterValuesWindow::open(outcome.title, outcome.values, this);
}

void PrinterManagerNow::DisplayPrinterProperties() { printerAction(Action::Properties); }
void PrinterManagerNow::DisplayPrinterSetting() { printerAction(Action::Settings); }
void PrinterManagerNow::PausePrinterSetting() { printerAction(Action::Pause); }
void PrinterManagerNow::StartPrinterSetting() { printerAction(Action::Resume); }

// Server properties need the connection but no selected row.
void PrinterManagerNow::DisplayServerProperties() {
    if (!isConnected()) {
        ShowStatus1(QStringLiteral("Disconnected"));
        return;
    }
    runPrinterUi(serverArguments(panel()->connectedServer()));
}

void PrinterManagerNow::CmdExportIE_Load() { ExportLogToHtml(); }

// Menu order: the two property pages, a separator, settings, pause and resume, a separator, then
// refresh and export. Each item's name matches its action.
void PrinterManagerNow::buildMenu(QMenu* m) {
    QFont f = m->font();
    f.setFamily(QStringLiteral("Tahoma"));
    m->setFont(f);
    addMenuItem(m, QStringLiteral("PrinterProperties"), QStringLiteral("Printer properties"),
                [this] { DisplayPrinterProperties(); });
    addMenuItem(m, QStringLiteral("ServerProperties"), QStringLiteral("Server properties"),
                [this] { DisplayServerProperties(); });
    addMenuSeparator(m, QStringLiteral("MnuBar"));
    addMenuItem(m, QStringLiteral("PrinterSetting"), QStringLiteral("Printer setting"),
                [this] { DisplayPrinterSetting(); });
    addMenuItem(m, QStringLiteral("PausePrinterSetting"), QStringLiteral("Pause printer"),
                [this] { PausePrinterSetting(); });
    addMenuItem(m, QStringLiteral("StartPrinterSetting"), QStringLiteral("Resume printer"),
                [this] { StartPrinterSetting(); });
    addMenuSeparator(m, QStringLiteral("MnuBar1"));
    addMenuItem(m, QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { Refresh_Load(); });
    addMenuItem(m, QStringLiteral("ExportToHtm"), QStringLiteral("View in internet browser"),
                [this] { CmdExportIE_Load(); });
}

} // namespace consoles
