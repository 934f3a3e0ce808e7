#pragma once

#include "consoles/ConsoleWindow.h"

#include <QString>

#include <optional>

class QAction;
class QPushButton;

namespace consoles {

// " Service Manager": the services of one computer through WMI, with start, stop, start-mode
// changes, remote log off, restart and power off, the day's service log and its HTML page.
class ServiceManagerNow final : public ConsoleWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceManagerNow)
public:
    explicit ServiceManagerNow(QWidget* parent = nullptr);

    static ConsoleConfig consoleConfig();

    // Public members, as the popup menu and the service status window call them.
    void ActSvc_Load();    // "Set manual mode"
    void ReCheckService(); // "Service Status" window's Refresh
    void butLogOff_Load();
    void butReboot_Load();
    void butShutdown_Load();
    void RefreshSvc_Load();
    void ListService(const wmi::Services& objSWbemServices);
    void AutoSvc_Load(); // "Set automatic mode"
    void StartSvc_Load();
    void StopSvc_Load();
    void DesactSvc_Load(); // "Disable service"
    void ExportIE_Load();
    // Opens "Service Status" on the selected service (the console's way to that window).
    void CheckStatus_Load();
    void CreateAlert_Load(); // "Create alert...": the service picker, filled from this console

    const QString& ButtonReturn() const { return m_buttonReturn; }
    int IntReboot() const { return m_intReboot; }
    QAction* menuItem(const QString& name) const;

protected:
    void listing(const wmi::Services& services) override { ListService(services); }
    void buildMenu(QMenu* menu) override;
    void beforePopup() override { EnableServiceMenu(); }
    void layoutExtra() override;

private:
    void EnableServiceMenu();
    void StartSelectedService(const QString& name);
    void StopSelectedService(const QString& name);
    void ChangeServiceStartMode(const QString& name, const QString& mode);
    void ShutdownServer(const QString& word);
    void confirmShutdown(const QString& question, const QString& word, const QString& suffix);
    QString shutdownTarget() const;
    // The selected row's service name and display name; nullopt when no row is selected.
    struct Selection {
        QString name;
        QString displayName;
    };
    std::optional<Selection> selected() const;
    // Common gate of the service actions: connected, not listing, a row selected.
    std::optional<Selection> actionTarget();
    void runServiceMethod(const QString& name, const QString& method, const QString& display,
                          const QString& doing, const QString& done, const QString& failed);

    QPushButton* m_display = nullptr;
    QString m_buttonReturn;
    int m_intReboot = 0;
};

} // namespace consoles
