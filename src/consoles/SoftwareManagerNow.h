#pragma once

#include "consoles/ConsoleWindow.h"
#include "consoles/NoAccessLog.h"

class QPushButton;

namespace consoles {

// "Software Inventory": the products the installer of one computer reports (CIM_Product),
// the day's software log, the day's log of computers that could not be reached, and the page
// made from a software log.
class SoftwareManagerNow final : public ConsoleWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SoftwareManagerNow)
public:
    explicit SoftwareManagerNow(QWidget* parent = nullptr);

    static ConsoleConfig consoleConfig();
    static NoAccessLogConfig noAccessConfig();

    void CmdExportIE_Click();

    void refreshClicked();

protected:
    void load() override;
    void listing(const wmi::Services& services) override { ListSoftware(services); }
    void connectFailed() override;
    void layoutExtra() override;

private:
    void ListSoftware(const wmi::Services& services);

    QPushButton* m_refresh = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace consoles
