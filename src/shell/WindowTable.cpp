/*
 * Maps window names to factories and defines the side menu. kFactories pairs each name with a
 * function that constructs that window class with new. registerWindows hands every pair to
 * ui::Forms and then registers the discovery choice dialogs. windowNames lists the same names in
 * table order. sideMenu builds its groups once, on the first call, and returns a reference to that
 * static list, which sideMenuEntry reads with positions counted from 1.
 */
#include "shell/WindowTable.h"

#include "shell/AdvancedInventories.h"
#include "shell/AlertManager.h"
#include "shell/Console.h"
#include "shell/HelpWMI01.h"
#include "shell/Loading.h"
#include "shell/Parameter.h"
#include "shell/aboute.h"
#include "ui/Forms.h"

#include "consoles/ControlService.h"
#include "consoles/CreateProcess.h"
#include "consoles/Createshare.h"
#include "consoles/PrinterManagerNow.h"
#include "consoles/ProcessManagerNow.h"
#include "consoles/ServiceManageNowOnce.h"
#include "consoles/ServiceManagerNow.h"
#include "consoles/ShareManagerNow.h"
#include "consoles/SoftwareManagerNow.h"
#include "consoles/FrmSystemInfo.h"
#include "consoles/PerfCounter.h"
#include "consoles/WinsockManagerNow.h"
#include "lists/frm_Main.h"
#include "inventory/FullInvSoft.h"
#include "inventory/FullInvSoftReg.h"
#include "inventory/FullInvDisk.h"
#include "inventory/FullInvNetworkConf.h"
#include "inventory/FullInvOS.h"
#include "inventory/FullInvHardware.h"
#include "inventory/FullInvUser.h"
#include "inventory/FullInvSchedJob.h"
#include "inventory/FullInvRSOP.h"
#include "discovery/BrowserWindows.h"
#include "discovery/ChoiceWindows.h"
#include "discovery/ScannerWindows.h"
#include "alerts/ActionChoosers.h"
#include "alerts/AlertEditors.h"
#include "alerts/ObjectPickers.h"
#include "alerts/ServiceManager.h"
#include "alerts/ViewAlerts.h"
#include "alerts/WMISelectSocket.h"
#include "alerts/PerfmonManager.h"
#include "shell/SelectSocketsAlerts.h"
#include "graphs/GraphWindows.h"
#include "reporting/Console_Main.h"

namespace WindowTable {

namespace {

// One instantiation per window class yields a plain function pointer that the table can store;
// each call returns a new heap object with no parent set here, so whoever calls it decides its
// owner.
template <class T> ui::Form* make() {
    return new T();
}

// Pairs a window name with its factory; the name is a Latin-1 literal, converted to QString each
// time it is used.
struct Factory {
    const char* name;
    // Builds a fresh instance on every call rather than returning a shared one.
    ui::Form* (*make)();
};

// One line per window the program can open. A window built later is added here, and only here.
const Factory kFactories[] = {
    {"Loading", &make<Loading>},
    {"aboute", &make<aboute>},
    {"AdvancedInventories", &make<AdvancedInventories>},
    {"Console", &make<Console>},
    {"AlertManager", &make<AlertManager>},
    {"Parameter", &make<Parameter>},
    {"HelpWMI01", &make<HelpWMI01>},
    {"frm_Main", &make<frm_Main>},
    {"ServiceManagerNow", &make<consoles::ServiceManagerNow>},
    {"ServiceManageNowOnce", &make<consoles::ServiceManageNowOnce>},
    {"ControlService", &make<consoles::ControlService>},
    {"ProcessManagerNow", &make<consoles::ProcessManagerNow>},
    {"CreateProcess", &make<consoles::CreateProcess>},
    {"PrinterManagerNow", &make<consoles::PrinterManagerNow>},
    {"ShareManagerNow", &make<consoles::ShareManagerNow>},
    {"Createshare", &make<consoles::Createshare>},
    {"SoftwareManagerNow", &make<consoles::SoftwareManagerNow>},
    {"FullInvSoft", &make<inventory::FullInvSoft>},
    {"FullInvSoftReg", &make<inventory::FullInvSoftReg>},
    {"FullInvDisk", &make<inventory::FullInvDisk>},
    {"FullInvNetworkConf", &make<inventory::FullInvNetworkConf>},
    {"FullInvOS", &make<inventory::FullInvOS>},
    {"FullInvHardware", &make<inventory::FullInvHardware>},
    {"FullInvUser", &make<inventory::FullInvUser>},
    {"FullInvSchedJob", &make<inventory::FullInvSchedJob>},
    {"FullInvRSOP", &make<inventory::FullInvRSOP>},
    {"FullInvSoft_Browser", &make<discovery::FullInvSoft_Browser>},
    {"FullInvSoftReg_Browser", &make<discovery::FullInvSoftReg_Browser>},
    {"FullInvDisk_Browser", &make<discovery::FullInvDisk_Browser>},
    {"FullInvOS_Browser", &make<discovery::FullInvOS_Browser>},
    {"FullInvHardware_Browser", &make<discovery::FullInvHardware_Browser>},
    {"FullInvUser_Browser", &make<discovery::FullInvUser_Browser>},
    {"FullInvSchedJob_Browser", &make<discovery::FullInvSchedJob_Browser>},
    {"FullInvRSOP_Browser", &make<discovery::FullInvRSOP_Browser>},
    {"FullInvDisk_IPbrowser", &make<discovery::FullInvDisk_IPbrowser>},
    {"FullInvSoftReg_IPbrowser", &make<discovery::FullInvSoftReg_IPbrowser>},
    {"FullInvRSOP_IPbrowser", &make<discovery::FullInvRSOP_IPbrowser>},
    {"FullInvSoft_IPBrowser", &make<discovery::FullInvSoft_IPBrowser>},
    {"FullInvUser_IPbrowser", &make<discovery::FullInvUser_IPbrowser>},
    {"FullInvSchedJob_IPBrowser", &make<discovery::FullInvSchedJob_IPBrowser>},
    {"FullInvOS_IPBrowser", &make<discovery::FullInvOS_IPBrowser>},
    {"FullInvHardware_IPBrowser", &make<discovery::FullInvHardware_IPBrowser>},
    {"SelectServicesAlerts", &make<alerts::SelectServicesAlerts>},
    {"SelectPerfmonsAlerts", &make<alerts::SelectPerfmonsAlerts>},
    {"SelectPrintersAlerts", &make<alerts::SelectPrintersAlerts>},
    {"SelectProcessesAlerts", &make<alerts::SelectProcessesAlerts>},
    {"SelectSharesAlerts", &make<alerts::SelectSharesAlerts>},
    {"CreateServicesSMTPalert", &make<alerts::CreateServicesSMTPalert>},
    {"CreatePerfmonSMTPalert", &make<alerts::CreatePerfmonSMTPalert>},
    {"CreateSocketSMTPAlert", &make<alerts::CreateSocketSMTPAlert>},
    {"CreateShareSMTPAlert", &make<alerts::CreateShareSMTPAlert>},
    {"CreatePrinterSMTPAlert", &make<alerts::CreatePrinterSMTPAlert>},
    {"CreateProcessSMTPAlert", &make<alerts::CreateProcessSMTPAlert>},
    {"CreateServicesNETSENDalert", &make<alerts::CreateServicesNETSENDalert>},
    {"CreatePerfmonNETSENDalert", &make<alerts::CreatePerfmonNETSENDalert>},
    {"CreateSocketNETSENDAlert", &make<alerts::CreateSocketNETSENDAlert>},
    {"CreateShareNETSENDAlert", &make<alerts::CreateShareNETSENDAlert>},
    {"CreatePrinterNETSENDAlert", &make<alerts::CreatePrinterNETSENDAlert>},
    {"CreateProcessNETSENDAlert", &make<alerts::CreateProcessNETSENDAlert>},
    {"CreateServicesSCRIPTalert", &make<alerts::CreateServicesSCRIPTalert>},
    {"CreatePerfmonSCRIPTalert", &make<alerts::CreatePerfmonSCRIPTalert>},
    {"CreateSocketSCRIPTAlert", &make<alerts::CreateSocketSCRIPTAlert>},
    {"CreateShareSCRIPTAlert", &make<alerts::CreateShareSCRIPTAlert>},
    {"CreatePrinterSCRIPTAlert", &make<alerts::CreatePrinterSCRIPTAlert>},
    {"CreateProcessSCRIPTAlert", &make<alerts::CreateProcessSCRIPTAlert>},
    {"CreateServicesLOGalert", &make<alerts::CreateServicesLOGalert>},
    {"CreatePerfmonLOGalert", &make<alerts::CreatePerfmonLOGalert>},
    {"CreateSocketLogAlert", &make<alerts::CreateSocketLogAlert>},
    {"CreateShareLogAlert", &make<alerts::CreateShareLogAlert>},
    {"CreatePrinterLogAlert", &make<alerts::CreatePrinterLogAlert>},
    {"CreateProcessLogAlert", &make<alerts::CreateProcessLogAlert>},
    {"WMISelectService", &make<alerts::WMISelectService>},
    {"WMISelectProcess", &make<alerts::WMISelectProcess>},
    {"WMISelectPrinter", &make<alerts::WMISelectPrinter>},
    {"WMISelectShare", &make<alerts::WMISelectShare>},
    {"WMISelectSocket", &make<alerts::WMISelectSocket>},
    {"SelectSocketsAlerts", &make<SelectSocketsAlerts>},
    {"ServiceManager", &make<alerts::ServiceManager>},
    {"ViewAlerts", &make<alerts::ViewAlerts>},
    {"FrmSystemInfo", &make<consoles::FrmSystemInfo>},
    {"WinsockManagerNow", &make<consoles::WinsockManagerNow>},
    {"PerfCounter", &make<consoles::PerfCounter>},
    {"PerfmonManager", &make<alerts::PerfmonManager>},
    {"Perfmongraph", &make<graphs::Perfmongraph>},
    {"ProcessGraph", &make<graphs::ProcessGraph>},
    {"WinsockGraph", &make<graphs::WinsockGraph>},
    {"PrinterGraph", &make<graphs::PrinterGraph>},
    {"Console_Main", &make<reporting::Console_Main>},
};

// Paths with a leading backslash, stored in the page field of the two online entries instead of a
// window name.
const QString kOnlineHelp = QStringLiteral("\\Help\\OnlineHelp.htm");
const QString kOnlineRequest = QStringLiteral("\\Help\\OnlineRequest.htm");

} // namespace

void registerWindows() {
    // Registered in table order; a name listed twice would be handed to ui::Forms twice, with the
    // outcome left to it.
    for (const Factory& f : kFactories)
        ui::Forms::registerWindow(QString::fromLatin1(f.name), f.make);
    // Registered after the table and outside it, so these dialogs do not appear in windowNames.
    discovery::registerChoiceDialogs();
}

// Built anew on each call by walking the table, so it always lists every table name in table
// order.
QStringList windowNames() {
    QStringList names;
    for (const Factory& f : kFactories)
        names << QString::fromLatin1(f.name);
    return names;
}

const QList<SideMenuGroupDef>& sideMenu() {
    // A function-local static: built on the first call, initialised once even across threads, and
    // the same object afterwards, so returned references stay valid for the rest of the program.
    // Each item fills either window or page and leaves the other empty; the two online entries are
    // the only ones with a page.
    static const QList<SideMenuGroupDef> groups = {
        {QStringLiteral("Administration"),
         {{QStringLiteral("Performance counters"), QStringLiteral("PerfCounter"), {}},
          {QStringLiteral("Windows Services"), QStringLiteral("ServiceManagerNow"), {}},
          {QStringLiteral("Windows Processes"), QStringLiteral("ProcessManagerNow"), {}},
          {QStringLiteral("Windows Sockets"), QStringLiteral("WinsockManagerNow"), {}},
          {QStringLiteral("Windows Printers"), QStringLiteral("PrinterManagerNow"), {}},
          {QStringLiteral("Windows Shares"), QStringLiteral("ShareManagerNow"), {}}}},
        {QStringLiteral("Inventories"),
         {{QStringLiteral("Advanced inventories"), QStringLiteral("AdvancedInventories"), {}}}},
        {QStringLiteral("Reporting"),
         {{QStringLiteral("Inventories"), QStringLiteral("frm_Main"), {}},
          {QStringLiteral("Graphical reports"), QStringLiteral("Console"), {}},
          {QStringLiteral("Alarm manager"), QStringLiteral("ViewAlerts"), {}},
          {QStringLiteral("Alarms && logs"), QStringLiteral("Console_Main"), {}}}},
        {QStringLiteral("Monitoring"),
         {{QStringLiteral("Creating alerts"), QStringLiteral("AlertManager"), {}}}},
        {QStringLiteral("Vastelin online"),
         {{QStringLiteral("Online help"), {}, kOnlineHelp},
          {QStringLiteral("Online request"), {}, kOnlineRequest}}},
    };
    return groups;
}

// Example: sideMenuEntry(3, 2) takes groups[2], Reporting, then items[1], the Graphical reports
// entry that opens Console.
SideMenuItemDef sideMenuEntry(int group, int item) {
    const QList<SideMenuGroupDef>& groups = sideMenu();
    // Zero, negatives and positions past the end give a default entry with all three strings
    // empty; with five groups, group 6 returns empty.
    if (group < 1 || group > groups.size()) return {};
    const QList<SideMenuItemDef>& items = groups[group - 1].items;
    // Checked per group because groups differ in length: Inventories has one item, so (2, 2)
    // returns an empty entry.
    if (item < 1 || item > items.size()) return {};
    return items[item - 1];
}

} // namespace WindowTable
