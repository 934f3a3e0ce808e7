#pragma once

#include "ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Lamp;
class ThemedPanel;
} // namespace ui

namespace consoles {

// "Service Status": the state of one service read through the service control manager, with
// start and stop through the sc stand-in. The service console hands it its domain and server.
class ControlService final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlService)
public:
    // The design size: what an MDI child window opens with.
    QSize sizeHint() const override;
    explicit ControlService(QWidget* parent = nullptr);

    QLineEdit* DomainList() const { return m_domain; }
    QLineEdit* ServerList() const { return m_server; }
    QLineEdit* ServiceList() const { return m_service; }
    QLineEdit* ServiceDisplay() const { return m_display; }
    QLabel* Label8() const { return m_state; }
    ui::Lamp* Shape1() const { return m_green; }
    ui::Lamp* Shape2() const { return m_red; }

    // Checks the service named in ServiceList on the computer in ServerList; every failed
    // step shows its warning box.
    void VerifyService();

    void Command1_Click();  // Start
    void Command2_Click();  // Stop
    void Command3_Click();  // Refresh
    void CmdRetour_Click(); // Close

protected:
    void load() override;

private:
    void runCommand(const QString& doing, const QString& verb);

    ui::ThemedPanel* m_header;
    QLineEdit* m_domain;
    QLineEdit* m_server;
    QLineEdit* m_service;
    QLineEdit* m_display;
    QLabel* m_state;
    ui::Lamp* m_green;
    ui::Lamp* m_red;
};

} // namespace consoles
