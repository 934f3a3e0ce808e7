#pragma once

#include "platform/wmi/Services.h"
#include "ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;

namespace ui {
class ListView;
class StatusBar;
class ThemedPanel;
class TreeView;
} // namespace ui

namespace consoles {

class ConnectionPanel;
class StatusPanels;
class SystemInfoSheet;

// "System & hotfix inventory": one remote computer's operating system, memory, page files,
// free space, disks, partitions, processors and network adapters, read through WMI and shown
// as a sheet of label and value rows for the category clicked in the tree.
class FrmSystemInfo final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmSystemInfo)
public:
    FrmSystemInfo();
    ~FrmSystemInfo() override;

    ConnectionPanel* panel() const { return m_panel; }
    StatusPanels* status() const { return m_status; }
    ui::TreeView* treMenu() const { return m_tree; }
    ui::ListView* lstDisplay() const { return m_list; }
    ui::StatusBar* BarStatus() const { return m_bar; }
    QLabel* ProgressLabel1() const;
    bool isConnected() const;
    // The number of list columns last asked of SetListColumns.
    int columnCount() const { return m_columnCount; }

    // The categories; each takes the window's services object.
    void ShowOSInfo(const wmi::Services& objSWbemServices);
    void ShowPageFile(const wmi::Services& objSWbemServices);
    void ShowFreeSpace(const wmi::Services& objSWbemServices);
    void ShowMemInfo(const wmi::Services& objSWbemServices);
    void ShowDiskPart(const wmi::Services& objSWbemServices);
    void ShowDiskInfo(const wmi::Services& objSWbemServices);
    void ShowProcInfo(const wmi::Services& objSWbemServices);
    void ShowNetInfo(const wmi::Services& objSWbemServices);
    void CreateNetTree(const wmi::Services& objSWbemServices);
    void ShowNetConfig(const wmi::Services& objSWbemServices);

    // Handlers, as the controls run them.
    void treMenu_NodeClick(const QString& key);
    void butConnect_Click();
    void RefreshSvc_Click();
    void Disconnect_Click();
    void CmdOK_Click();

protected:
    void load() override;
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowNetAdapterInfo(const wmi::Services& objSWbemServices, qint32 intAdapterIndex);
    void SetListColumns(int count, const QString& captions);
    void spreadColumns(int listWidthTwips);
    void layoutFrame();
    void Form_Resize();

    ui::ThemedPanel* m_header = nullptr;
    ui::ThemedPanel* m_bottom = nullptr;
    ui::TreeView* m_tree = nullptr;
    ui::ListView* m_list = nullptr;
    ui::StatusBar* m_bar = nullptr;
    StatusPanels* m_status = nullptr;
    ConnectionPanel* m_panel = nullptr;
    std::unique_ptr<SystemInfoSheet> m_sheet;
    int m_columnCount = 1;
};

} // namespace consoles
