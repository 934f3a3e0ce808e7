#pragma once

#include "ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ComboBox;
class Lamp;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace consoles {

class DomainServerBoxes;
class StatusPanels;

// "Check a service": domain, server and service picked in three boxes; the state, the display
// name, and start or stop through the sc stand-in, all under the current logon.
class ServiceManageNowOnce final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceManageNowOnce)
public:
    // The design size: what an MDI child window opens with.
    QSize sizeHint() const override;
    explicit ServiceManageNowOnce(QWidget* parent = nullptr);

    ui::ComboBox* ComboDomaine() const { return m_domain; }
    ui::ComboBox* ComboServer() const { return m_server; }
    ui::ComboBox* ComboService() const { return m_service; }
    QCheckBox* SActInact() const { return m_activeOnly; }
    QLabel* Text1() const { return m_displayName; }
    QLabel* Label8() const { return m_state; }
    ui::Lamp* Shape1() const { return m_green; }
    ui::Lamp* Shape2() const { return m_red; }
    QLineEdit* DomainList() const { return m_targetDomain; }
    QLineEdit* ServerList() const { return m_targetServer; }
    QLineEdit* ServiceList() const { return m_targetService; }
    QLineEdit* ServiceDisplay() const { return m_targetDisplay; }
    StatusPanels* status() const { return m_status; }

    // The silent check of the check target.
    void VerifyService();
    // Copies the pickers into the check target and checks it (panel 4 kept).
    void ReCheckService();

    void FillServiceCombo();
    void Command2_Click(); // Status
    void CmdDisp_Click();  // Display
    void Command1_Click(); // Start
    void CmdStop_Click();  // "Stop "
    void Command3_Click(); // Refresh

protected:
    void load() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Bottom panel and status bar along the lower edge; the bar as high as its texts need.
    void layoutFrame();
    void CheckServiceTarget();
    void runCommand(const QString& doing, const QString& verb);

    ui::ThemedPanel* m_header;
    ui::ThemedPanel* m_bottom;
    ui::ComboBox* m_domain;
    ui::ComboBox* m_server;
    ui::ComboBox* m_service;
    QCheckBox* m_activeOnly;
    QLabel* m_displayName;
    QLabel* m_state;
    ui::Lamp* m_green;
    ui::Lamp* m_red;
    QLineEdit* m_targetDomain;
    QLineEdit* m_targetServer;
    QLineEdit* m_targetService;
    QLineEdit* m_targetDisplay;
    ui::StatusBar* m_bar;
    StatusPanels* m_status;
    DomainServerBoxes* m_boxes;
};

} // namespace consoles
