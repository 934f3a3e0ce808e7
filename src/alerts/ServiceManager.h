#pragma once

#include "ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ComboBox;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace consoles {
class DomainServerBoxes;
class StatusPanels;
} // namespace consoles

namespace alerts {

// "     Select a service to check": a domain, a server and one of its services, read through
// the service control manager under the administrator's own logon; "Create alert" hands them,
// with the display name "Display" found, to the service action chooser.
class ServiceManager final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceManager)
public:
    ServiceManager();
    ~ServiceManager() override;

    ui::ComboBox* ComboDomaine = nullptr;
    ui::ComboBox* ComboServer = nullptr;
    ui::ComboBox* ComboService = nullptr;
    QCheckBox* SActInact = nullptr; // only running services
    QLineEdit* Text1 = nullptr;     // the display name
    QPushButton* CmdDisplay = nullptr;
    QPushButton* Command1 = nullptr; // "Create alert"
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdOK = nullptr;
    ui::StatusBar* BarStatus = nullptr; // nothing writes it

    // Fills the boxes with a service a console shows (opened by name from a lower library, so
    // reached through the meta-object). The display name is left to "Display".
    Q_INVOKABLE void presetTarget(const QString& domain, const QString& server,
                                  const QString& service);

    // The handlers, as the controls run them.
    void FillServiceCombo();
    void CmdDisplay_Click(); // QueryDisplayName, with a box for each failed step
    void Command1_Click();
    void CmdCancel_Click();
    void CmdOK_Click();

protected:
    void load() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // First empty box wins: it gets the focus, then the message. True when all are filled.
    bool CheckServiceTarget();

    ui::ThemedPanel* xpPanelH = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    consoles::StatusPanels* m_status = nullptr;
    consoles::DomainServerBoxes* m_boxes = nullptr;
    bool m_shown = false;
};

} // namespace alerts
