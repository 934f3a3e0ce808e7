#pragma once

#include "ui/Form.h"

#include <QString>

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
class ListView;
class ThemedPanel;
} // namespace ui

namespace consoles {

class DomainServerBoxes;

// "Socket Manager": a host and a TCP port tested by hand. Connect opens a real connection;
// every five seconds the host's name is sent over it; what the peer sends back, every state
// seen and every step go to the activity list, and lamps show the state.
class WinsockManagerNow final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WinsockManagerNow)
public:
    WinsockManagerNow();
    ~WinsockManagerNow() override;

    ui::ComboBox* ComboDomaine = nullptr;
    ui::ComboBox* ComboServer = nullptr;
    QLineEdit* RemoteP = nullptr;
    tcp::WinsockClient* Winsock1 = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* Label5 = nullptr;     // receiving
    QLabel* Label3 = nullptr;     // sending
    QLabel* Label4 = nullptr;     // connection state
    ui::Lamp* Shape1 = nullptr;   // data received
    ui::Lamp* shpGo = nullptr;    // green
    ui::Lamp* ShpWait = nullptr;  // yellow
    ui::Lamp* ShpError = nullptr; // red
    ui::ListView* ListLog = nullptr;
    QPushButton* CmdConnect = nullptr;
    QPushButton* Cmddisconnect = nullptr;
    QPushButton* CmdClose = nullptr;

    // Handlers, as the controls and the socket run them.
    void CmdConnect_Click();
    void Cmddisconnect_Click();
    void CmdClose_Click();
    void Timer1_Timer();
    void Winsock1_DataArrival();
    void Winsock1_SendComplete();

    void ShowWinsockState();
    // Appends the stamped row; `text` comes back as the row's text.
    void AddLogRow(QString& text);
    void AddLogRow(const QString& text);
    void SendSocketText();
    void ReconnectSocket();
    void ListView_AutoSize(ui::ListView* list);
    void LayoutListView();

    // The state words of the label and of the rows, for 0 to 9.
    static QString stateLabel(int state);
    static QString stateRow(int state);

protected:
    void load() override;
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startConnection(); // remote host and port from the boxes, then Connect
    void reportError(qint64 number, const QString& description);
    void setLamps();
    // The activity list's column as wide as its header and every row: rows are only ever
    // appended, so the newest row alone can widen it.
    void fitNewRow(int item);
    // Selects the newest row and scrolls it into view.
    void followNewestRow();

    ui::ThemedPanel* m_header = nullptr;
    ui::ThemedPanel* m_bottom = nullptr;
    DomainServerBoxes* m_boxes = nullptr;
    int m_rowCount = 0;
    int m_widestRow = 0; // pixels, of the rows now in the list
    bool m_followPending = false;
};

} // namespace consoles
