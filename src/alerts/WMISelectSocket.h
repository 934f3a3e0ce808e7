#pragma once

#include "ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tcp {
class WinsockClient;
}

namespace ui {
class ComboBox;
class Lamp;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace consoles {
class DomainServerBoxes;
class StatusPanels;
} // namespace consoles

namespace alerts {

// "Socket to control": a domain, a host and a TCP port. "Try" really connects to the host and
// port; twice a second the picker sends the host's name over the connection and shows the
// state as a word and as lamps. "Create alert" checks the entries and hands them to the socket
// action chooser.
class WMISelectSocket final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WMISelectSocket)
public:
    WMISelectSocket();
    ~WMISelectSocket() override;

    ui::ComboBox* ComboDomaine = nullptr;
    ui::ComboBox* ComboServer = nullptr;
    QLineEdit* RemoteP = nullptr;
    QCheckBox* CheckBox1 = nullptr; // external address (no domain)
    QLabel* Label5 = nullptr;       // receiving data
    QLabel* Label3 = nullptr;       // sending data
    QLabel* Label4 = nullptr;       // connection status
    ui::Lamp* Shape1 = nullptr;     // data received
    ui::Lamp* shpGo = nullptr;
    ui::Lamp* ShpWait = nullptr;
    ui::Lamp* ShpError = nullptr;
    QPushButton* Command1 = nullptr; // "Create alert"
    QPushButton* CmdConnect = nullptr;
    QPushButton* Cmddisconnect = nullptr;
    QPushButton* CmdClose = nullptr;
    ui::StatusBar* BarStatus = nullptr;
    QTimer* Timer1 = nullptr;
    tcp::WinsockClient* Winsock1 = nullptr;

    // The handlers, as the controls and the socket run them.
    void CmdConnect_Click();    // Try
    void Cmddisconnect_Click(); // Stop
    void Timer1_Timer();
    void Winsock1_DataArrival();
    void Winsock1_SendComplete();
    void Command1_Click(); // Create alert
    void CmdClose_Click();
    void CheckBox1_Click();

    // The socket's state in Label4; a state without a word leaves Label4 as it is.
    void ShowSocketState();
    void ShowSocketState(int state);

protected:
    void load() override;
    void unload() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SendTestData();
    void ConnectTestSocket();
    void startAttempt(); // remote host and port from the boxes, then connect
    void setLamps();
    void failAlert();

    ui::ThemedPanel* xpPanelH = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    consoles::StatusPanels* m_status = nullptr;
    consoles::DomainServerBoxes* m_boxes = nullptr;
    bool m_shown = false;
};

} // namespace alerts
