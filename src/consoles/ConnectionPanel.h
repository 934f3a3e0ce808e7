#pragma once

#include "consoles/PanelConfig.h"
#include "platform/wmi/Services.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class ComboBox;
class Lamp;
class ThemedPanel;
} // namespace ui

namespace consoles {

class StatusPanels;

// The connection panel: the controls and steps with which a WMI window picks one computer and
// connects to it under the current logon or a typed user and password. It creates its
// controls as children of the host window, named as the windows name them, and reports
// through the window's status panels. Once connected it hands the services object to the
// window's listing.
class ConnectionPanel final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> clearList;                   // the window's list
        std::function<void(const wmi::Services&)> listing; // ListService and the like
        std::function<void()> connectFailed;               // after panels 2-4 are emptied
    };

    ConnectionPanel(QWidget* host, StatusPanels* status, PanelConfig config, Hooks hooks);

    // Controls (object names in brackets).
    ui::ComboBox* comboDomaine() const { return m_domain; } // ComboDomaine
    ui::ComboBox* comboServer() const { return m_server; }  // ComboServer
    QRadioButton* option1() const { return m_option1; }     // Option1 "Current logon "
    QRadioButton* option3() const { return m_option3; }     // Option3 "Other credential"
    ui::ThemedPanel* frame() const { return m_frame; }      // xpFrame1 "Logon"
    QLineEdit* txtUsername() const { return m_user; }
    QLineEdit* txtPassword() const { return m_password; }
    QPushButton* connectButton() const { return m_connect; }       // butConnect / CmdConnect
    QPushButton* disconnectButton() const { return m_disconnect; } // Disconnect
    ui::Lamp* shape1() const { return m_off; }                     // Shape1, red
    ui::Lamp* shape2() const { return m_on; }                      // Shape2, green
    QLabel* progressLabel() const { return m_progressLabel; }      // ProgressLabel1
    QProgressBar* progressBar() const { return m_progress; }       // xpProgress1
    DomainServerBoxes* boxes() const { return m_boxes; }

    // Places the boxes, the logon frame, the buttons and the lamps with their top-left corner
    // at (left, top) in twips; the block is blockWidth x blockHeight. The progress label and
    // bar are placed by the window.
    void placeDefault(int leftTwips, int topTwips);
    static constexpr int blockWidth = 7500;
    static constexpr int blockHeight = 1700;

    // State
    bool isConnected() const { return m_isConnected; }
    const wmi::Services& services() const { return m_services; }
    QString domain() const;
    QString server() const;
    // The server text of the last successful connection (the computer the services talk to).
    const QString& connectedServer() const { return m_connectedServer; }
    // WMI's error number of the last failed attempt (signed, as scripts see it); 0 once an
    // attempt succeeds.
    qint64 lastErrorNumber() const { return m_lastErrorNumber; }
    // "<domain>\<user>" of the last other-credential attempt; never cleared.
    const QString& connectionUser() const { return m_connectionUser; }

    // While the window's listing pumps events, Connect and Disconnect are ignored.
    void setBusy(bool busy) { m_busy = busy; }
    bool isBusy() const { return m_busy; }

    // Load state: current logon chosen, user and password boxes hidden, disconnected lamps,
    // no connection.
    void setLoadState();
    // Unload: disconnected and objects dropped, without status texts.
    void reset();
    // Lets go of the computer's objects; the connection state and the lamps stay.
    void releaseServices() { m_services = wmi::Services(); }

    // Procedures
    void connectClicked();    // clears the window, then ConnectWmi
    void disconnectClicked(); // clears the window, then DisconnectWmi
    void ConnectWmi();
    void DisconnectWmi();
    // Reports the first empty box in panel 4 and gives it the focus; true when both are filled.
    bool CheckDomainServer();
    void option1Clicked();
    void option3Clicked();

signals:
    void connectionChanged(bool connected);

private:
    void clearWindow(bool panel1);
    void browseFocus(bool domainBox);
    void setLamps(bool connected);
    void fail(qint64 number, const QString& description);

    QPointer<StatusPanels> m_status;
    PanelConfig m_config;
    Hooks m_hooks;

    ui::ComboBox* m_domain;
    ui::ComboBox* m_server;
    QLabel* m_domainLabel;
    QLabel* m_serverLabel;
    QLabel* m_userLabel;
    QLabel* m_passwordLabel;
    ui::ThemedPanel* m_frame;
    QRadioButton* m_option1;
    QRadioButton* m_option3;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QPushButton* m_connect;
    QPushButton* m_disconnect;
    ui::Lamp* m_off;
    ui::Lamp* m_on;
    QLabel* m_progressLabel;
    QProgressBar* m_progress;
    DomainServerBoxes* m_boxes;

    bool m_isConnected = false;
    bool m_busy = false;
    wmi::Services m_services;
    QString m_connectedServer;
    QString m_connectionUser;
    qint64 m_lastErrorNumber = 0;
};

} // namespace consoles
