#pragma once

#include "consoles/ConsoleWindow.h"

#include <QString>
#include <QStringList>

namespace wmi {
class Object;
}

namespace consoles {

// "Process Manager": the processes of one computer through WMI with owner, path, start time,
// memory, CPU time and handles; ends the selected process, starts one from the command line
// of the CreateProcess dialog, writes the day's process log and turns a log into a page.
class ProcessManagerNow final : public ConsoleWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProcessManagerNow)
public:
    explicit ProcessManagerNow(QWidget* parent = nullptr);

    static ConsoleConfig consoleConfig();

    // Public members, as the popup menu and the dialog call them.
    void CmdKill_Load();
    void CmdNewProcess_Load();
    void ShowStatus(const QString& text);
    void butConnect_Load(); // the menu's "Refresh": reconnects and lists again
    void ListProcess(const wmi::Services& objSWbemServices);
    void NewProcess();
    void CmdExportIE_Load();

    // One process as the list shows it (8 cells) and as the log writes it (8 fields); the
    // picture is the listing's.
    using Row = ListingRow;
    static Row readProcess(const wmi::Object& process);

protected:
    void listing(const wmi::Services& services) override { ListProcess(services); }
    void buildMenu(QMenu* menu) override;

private:
    void TerminateSelectedProcess(const QString& pid);
};

} // namespace consoles
