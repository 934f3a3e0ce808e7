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
#include "lists/frm_Main.h"

namespace WindowTable {

namespace {

template <class T> ui::Form* make() {
    return new T();
}

struct Factory {
    const char* name;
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
};

const QString kOnlineHelp = QStringLiteral("\\Help\\OnlineHelp.htm");
const QString kOnlineRequest = QStringLiteral("\\Help\\OnlineRequest.htm");

} // namespace

void registerWindows() {
    for (const Factory& f : kFactories)
        ui::Forms::registerWindow(QString::fromLatin1(f.name), f.make);
}

QStringList windowNames() {
    QStringList names;
    for (const Factory& f : kFactories)
        names << QString::fromLatin1(f.name);
    return names;
}

const QList<SideMenuGroupDef>& sideMenu() {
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

SideMenuItemDef sideMenuEntry(int group, int item) {
    const QList<SideMenuGroupDef>& groups = sideMenu();
    if (group < 1 || group > groups.size()) return {};
    const QList<SideMenuItemDef>& items = groups[group - 1].items;
    if (item < 1 || item > items.size()) return {};
    return items[item - 1];
}

} // namespace WindowTable
