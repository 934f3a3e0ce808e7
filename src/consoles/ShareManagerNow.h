#pragma once

#include "consoles/ConsoleWindow.h"

#include <QString>

namespace consoles {

// " Share Manager": the shares of one computer through WMI with their type words; creates a
// share through the Createshare dialog, deletes the selected one, writes the day's share log
// and turns a log into a page.
class ShareManagerNow final : public ConsoleWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareManagerNow)
public:
    explicit ShareManagerNow(QWidget* parent = nullptr);

    static ConsoleConfig consoleConfig();

    // Public members, as the popup menu and the dialog call them.
    void CmdCreateShare_Load();
    void CmdDeleteShare_Load();
    void RefreshShare_Load();
    void ListShare(const wmi::Services& objSWbemServices);
    void NewShare(const QString& strShareName, const QString& strSharePath,
                  const QString& strShareComment, const QString& strShareType);
    void CmdExportIE_Load();

protected:
    void listing(const wmi::Services& services) override { ListShare(services); }
    void buildMenu(QMenu* menu) override;
    void beforePopup() override { EnableShareMenu(); }
    void unload() override;

private:
    void DeleteSelectedShare();
    void EnableShareMenu();
};

} // namespace consoles
