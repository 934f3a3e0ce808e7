#pragma once

#include "consoles/ConsoleWindow.h"

#include <QString>
#include <QStringList>

namespace consoles {

// "Printer Manager": the printers of one computer through WMI with their port and error,
// printer and status words; pause, resume, property and settings pages through the printer
// user interface, the print server's properties, the day's printer log and its page.
class PrinterManagerNow final : public ConsoleWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterManagerNow)
public:
    explicit PrinterManagerNow(QWidget* parent = nullptr);

    static ConsoleConfig consoleConfig();

    // Public members, in the order the popup menu and the window call them.
    void ListPrinter(const wmi::Services& objSWbemServices);
    void Refresh_Load();
    void DisplayPrinterProperties();
    void DisplayServerProperties();
    void DisplayPrinterSetting();
    void PausePrinterSetting();
    void StartPrinterSetting();
    void CmdExportIE_Load();

    // The printer-UI arguments of an action on the printer named `printer` of the computer
    // `server`: a name that is already a network path ("\\host\queue") is its own target.
    enum class Action { Properties, Settings, Pause, Resume };
    static QStringList printerArguments(Action action, const QString& printer,
                                        const QString& server);
    static QStringList serverArguments(const QString& server);

protected:
    void listing(const wmi::Services& services) override { ListPrinter(services); }
    void buildMenu(QMenu* menu) override;
    void connectFailed() override;

private:
    void printerAction(Action action);
    void runPrinterUi(const QStringList& arguments);
};

} // namespace consoles
