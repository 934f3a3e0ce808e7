/*
 * Builds the socket picker window: an entry frame for domain, server and port, an output frame of
 * captions, value labels and lamps, and a bottom button bar. load starts a 500 ms timer. Each tick
 * goes through SendTestData and then setLamps: it restarts a socket still resolving its host,
 * sends the server's name when connected, and sets the go, wait and error lamps from the socket
 * state. unload stops the timer and closes the socket. Try closes any open socket and connects to
 * the server and port in the boxes, and Stop clears the outputs and closes. Create alert checks
 * the port, domain and server, writes them into the three text boxes of the form named
 * SelectSocketsAlerts, shows that form and closes this window.
 */
#include "alerts/WMISelectSocket.h"

#include "alerts/PickerParts.h"
#include "consoles/DomainServerBoxes.h"
#include "consoles/StatusPanels.h"
#include "consoles/WindowParts.h"
#include "platform/files/PlatformError.h"
#include "platform/tcp/PortRule.h"
#include "platform/tcp/SocketState.h"
#include "platform/tcp/WinsockClient.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/Lamp.h"
#include "ui/PanelLook.h"
#include "ui/StatusBar.h"
#include "ui/TextLimits.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace alerts {

namespace {

using consoles::named;
using tcp::WinsockClient;

// Window size in twips; kBottomTwips is the height passed to dockBottom for the button panel above
// the status bar.
constexpr int kWidth = 9000;
constexpr int kHeight = 6600;
constexpr int kBottomTwips = 800;

// A caption label at twips left l, top t and width w, one row of 285 twips high.
QLabel* label(QWidget* parent, const QString& text, int l, int t, int w) {
    auto* l0 = new QLabel(text, parent);
    l0->setGeometry(ui::twipsRect(l, t, w, 285));
    return l0;
}

// A square lamp 195 twips a side, placed at twips (l, t); the colour is given in the byte order
// its name shows and converted by ui::vbColor.
ui::Lamp* lamp(QWidget* parent, const QString& name, quint32 bbggrr, int l, int t) {
    auto* shape = named(new ui::Lamp(parent), name);
    shape->setColor(ui::vbColor(bbggrr));
    shape->setFixedSize(ui::twipsToPixels(195), ui::twipsToPixels(195));
    shape->move(ui::twipsToPixels(l), ui::twipsToPixels(t));
    return shape;
}

} // namespace

WMISelectSocket::WMISelectSocket() {
    using ui::twipsRect;
    setWindowTitle(QStringLiteral("Socket to control"));
    xpPanelH = consoles::headerPanel(this, QStringLiteral("Select socket to control"));
    xpPanelH->setGeometry(twipsRect(0, 0, kWidth, 720));

    auto* entries = named(new ui::ThemedPanel(this), QStringLiteral("xpFrame1"));
    entries->setCaption(QStringLiteral("Select socket"));
    ui::PanelLook::body(entries);
    entries->setGeometry(twipsRect(360, 960, 4200, 3000));
    label(entries, QStringLiteral("Domain:"), 240, 480, 1300);
    ComboDomaine = named(new ui::ComboBox(entries), QStringLiteral("ComboDomaine"));
    ComboDomaine->setGeometry(twipsRect(1560, 440, 2400, 330));
    label(entries, QStringLiteral("Server:"), 240, 1020, 1300);
    ComboServer = named(new ui::ComboBox(entries), QStringLiteral("ComboServer"));
    ComboServer->setGeometry(twipsRect(1560, 980, 2400, 330));
    label(entries, QStringLiteral("Port Number:"), 240, 1560, 1300);
    RemoteP = named(new QLineEdit(entries), QStringLiteral("RemoteP"));
    RemoteP->setGeometry(twipsRect(1560, 1520, 1200, 330));
    CheckBox1 = named(new QCheckBox(QStringLiteral("External address (no domain)"), entries),
                      QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(twipsRect(240, 2160, 3700, 330));

    auto* output = named(new ui::ThemedPanel(this), QStringLiteral("xpFrame2"));
    output->setCaption(QStringLiteral("Output"));
    ui::PanelLook::body(output);
    // The output frame starts at 4800 and keeps a 360-twip margin on the right: 9000 - 5160 = 3840
    // wide, so it ends at 8640.
    output->setGeometry(twipsRect(4800, 960, kWidth - 5160, 3000));
    // The frame is too narrow for a caption and its longest value side by side: each value
    // stands under its caption, up to its row's lamp.
    label(output, QStringLiteral("Receiving Data:"), 240, 300, 3120);
    Label5 = named(label(output, QString(), 240, 585, 3120), QStringLiteral("Label5"));
    label(output, QStringLiteral("Sending Data:"), 240, 1020, 3120);
    Label3 = named(label(output, QString(), 240, 1305, 3360), QStringLiteral("Label3"));
    label(output, QStringLiteral("Connection Status:"), 240, 1740, 3120);
    Label4 = named(label(output, QString(), 240, 2025, 2640), QStringLiteral("Label4"));
    // Shape1 sits on the receiving row and shpGo on the status row, each beside its value; the
    // wait and error lamps share the row below, side by side.
    Shape1 = lamp(output, QStringLiteral("Shape1"), 0x00FF00, 3480, 630);
    shpGo = lamp(output, QStringLiteral("shpGo"), 0x00FF00, 3480, 2070);
    ShpWait = lamp(output, QStringLiteral("ShpWait"), 0x00FFFF, 3000, 2550);
    ShpError = lamp(output, QStringLiteral("ShpError"), 0x0000FF, 3480, 2550);
    // All four lamps start hidden; the data handler and the timer's setLamps show them.
    for (ui::Lamp* shape : {Shape1, shpGo, ShpWait, ShpError})
        shape->hide();

    xpPanelB = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    // Each button's object name, caption, member pointer and click handler, laid out left to right
    // in this order.
    const struct {
        const char* name;
        const char* caption;
        QPushButton** button;
        void (WMISelectSocket::*handler)();
    } buttons[] = {
        {"Command1", "Create alert", &Command1, &WMISelectSocket::Command1_Click},
        {"CmdConnect", "Try", &CmdConnect, &WMISelectSocket::CmdConnect_Click},
        {"Cmddisconnect", "Stop", &Cmddisconnect, &WMISelectSocket::Cmddisconnect_Click},
        {"CmdClose", "Close", &CmdClose, &WMISelectSocket::CmdClose_Click},
    };
    // Buttons are 1500 twips wide with a 180-twip gap, so their lefts are 360, 2040, 3720 and
    // 5400.
    int left = 360;
    for (const auto& b : buttons) {
        *b.button = named(new QPushButton(QString::fromLatin1(b.caption), xpPanelB),
                          QString::fromLatin1(b.name));
        (*b.button)->setGeometry(twipsRect(left, 200, 1500, 400));
        connect(*b.button, &QPushButton::clicked, this, b.handler);
        left += 1680;
    }
    connect(CheckBox1, &QCheckBox::clicked, this, &WMISelectSocket::CheckBox1_Click);

    BarStatus = named(new ui::StatusBar(4, this), QStringLiteral("BarStatus"));
    m_status = new consoles::StatusPanels(BarStatus, this);
    consoles::DomainServerBoxes::Texts texts;
    const QString failure = QStringLiteral(" Domain unreachable or ") + QLatin1Char('\n') +
                            QStringLiteral(" no sufficient rights or connectivity to reach "
                                           "this domain or server... ");
    // The same message and icon are handed to both the domain and the server boxes.
    texts.domainBoxes = {{failure, ui::Vb::Exclamation}};
    texts.serverBoxes = texts.domainBoxes;
    m_boxes = new consoles::DomainServerBoxes(ComboDomaine, ComboServer, m_status, texts, this);

    Winsock1 = new WinsockClient(this);
    Winsock1->setObjectName(QStringLiteral("Winsock1"));
    // Socket events only update the receiving and sending labels; the timer tracks the state.
    connect(Winsock1, &WinsockClient::dataArrival, this, &WMISelectSocket::Winsock1_DataArrival);
    connect(Winsock1, &WinsockClient::sendComplete, this, &WMISelectSocket::Winsock1_SendComplete);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Twice a second: each tick runs SendTestData and then setLamps.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &WMISelectSocket::Timer1_Timer);

    ui::liftTextLimits(this);
    setFixedTwipsSize(kWidth, kHeight);
}

WMISelectSocket::~WMISelectSocket() = default;

// Starts the periodic test with the window; nothing is sent until a socket is connected, because
// SendTestData only sends in the connected state.
void WMISelectSocket::load() {
    ui::PanelLook::apply(xpPanelH, xpPanelB);
    Timer1->start();
}

void WMISelectSocket::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // Only the first show moves the focus; later shows leave it where the user put it.
    if (m_shown) return;
    m_shown = true;
    // The first focus goes to the port box: the domain and server boxes browse when the user
    // enters them, not because the window opened.
    RemoteP->setFocus(Qt::OtherFocusReason);
}

void WMISelectSocket::unload() {
    // The timer and the test connection end with the window.
    Timer1->stop();
    Winsock1->Close();
}

// Keeps the button bar and status bar docked at the bottom and stretches the header to the full
// width.
void WMISelectSocket::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    dockBottom(this, xpPanelB, kBottomTwips, BarStatus);
    xpPanelH->resize(width(), xpPanelH->height());
}

bool WMISelectSocket::event(QEvent* event) {
    // A layout request docks the bottom panel again, so it stays in place without a resize.
    if (event->type() == QEvent::LayoutRequest) dockBottom(this, xpPanelB, kBottomTwips, BarStatus);
    return ui::Form::event(event);
}

void WMISelectSocket::ShowSocketState() {
    ShowSocketState(Winsock1->state());
}

void WMISelectSocket::ShowSocketState(int state) {
    if (const std::optional<QString> word = tcp::stateWord(state)) Label4->setText(*word);
}

// Checked means an external address: the domain box is hidden, and Command1_Click then fills an
// empty domain with NoDomain.
void WMISelectSocket::CheckBox1_Click() {
    ComboDomaine->setVisible(!CheckBox1->isChecked());
}

void WMISelectSocket::startAttempt() {
    Winsock1->setRemoteHost(ComboServer->text());
    Winsock1->setRemotePort(tcp::portNumber(RemoteP->text()));
    // The state is shown before and after Connect, so Label4 shows the state the connect call
    // leaves without waiting for a tick.
    ShowSocketState();
    Winsock1->Connect();
    ShowSocketState();
}

// Clears status panels 1 to 4 and hides the received and error lamps. It closes any socket not yet
// closed so Connect starts fresh, and connects only when both server and port are filled. A
// platform error is shown with its number and description.
void WMISelectSocket::CmdConnect_Click() {
    m_status->clear(1, 4);
    try {
        Shape1->hide();
        ShpError->hide();
        if (Winsock1->state() != WinsockClient::sckClosed) Winsock1->Close();
        if (!ComboServer->text().isEmpty() && !RemoteP->text().isEmpty()) startAttempt();
    } catch (const PlatformError& e) {
        ui::msgBox(QStringLiteral("Error : ") + QString::number(e.number()) + QLatin1Char(' ') +
                       e.description(),
                   ui::Vb::Exclamation);
    }
}

// Stop hides two lamps, blanks the three output labels and closes the socket; the timer keeps
// running, so its next tick sets the lamps again from the closed state.
void WMISelectSocket::Cmddisconnect_Click() {
    ShpError->hide();
    Shape1->hide();
    Label3->clear();
    Label4->clear();
    Label5->clear();
    ShowSocketState();
    Winsock1->Close();
    ShowSocketState();
}

void WMISelectSocket::ConnectTestSocket() {
    // The periodic restart reports nothing: a port turned to letters meanwhile leaves the
    // socket closed, which the word and the red lamp show.
    try {
        ShowSocketState();
        // As in CmdConnect_Click, any socket not closed is closed before a new attempt from the
        // boxes.
        if (Winsock1->state() != WinsockClient::sckClosed) Winsock1->Close();
        ShowSocketState();
        if (!ComboServer->text().isEmpty() && !RemoteP->text().isEmpty()) startAttempt();
    } catch (const PlatformError&) {
    }
}

// Run by the timer. A socket still resolving its host is restarted from the boxes. The server's
// name is sent as test data only in the connected state; otherwise Label3 says so and nothing is
// sent.
void WMISelectSocket::SendTestData() {
    if (Winsock1->state() == WinsockClient::sckResolvingHost) ConnectTestSocket();
    ShowSocketState();
    if (Winsock1->state() != WinsockClient::sckConnected) {
        Label3->setText(QStringLiteral("Not currently connected to host"));
        return;
    }
    try {
        Winsock1->SendData(ComboServer->text());
    } catch (const PlatformError&) {
        // Not connected after all: the next tick says so.
    }
    // Label3 reads Sending Data even when SendData threw; the sendComplete handler replaces it
    // when a send finishes.
    Label3->setText(QStringLiteral("Sending Data"));
    ShowSocketState();
}

void WMISelectSocket::setLamps() {
    // tcp::stateLamps says which of the three lamps to light for a state; a state it has no entry
    // for leaves the lamps as they are.
    if (const std::optional<tcp::StateLamps> lit = tcp::stateLamps(Winsock1->state())) {
        shpGo->setVisible(lit->go);
        ShpWait->setVisible(lit->wait);
        ShpError->setVisible(lit->error);
    }
}

void WMISelectSocket::Timer1_Timer() {
    // Sending first means the lamps show the state after this tick's reconnect or send.
    SendTestData();
    setLamps();
}

void WMISelectSocket::Winsock1_DataArrival() {
    const QString data = Winsock1->GetData();
    // An empty read turns Shape1 off but leaves Label5's text; any non-empty data lights Shape1
    // and sets Label5.
    if (data.isEmpty()) {
        Shape1->hide();
        return;
    }
    Shape1->show();
    Label5->setText(QStringLiteral("Received Data"));
}

void WMISelectSocket::Winsock1_SendComplete() {
    Label3->setText(QStringLiteral("Completed Data Transmission"));
}

void WMISelectSocket::failAlert() {
    // Two messages, then the picker closes itself; the QPointer and isLoaded check that the window
    // was not destroyed or unloaded while the message boxes ran.
    QPointer<WMISelectSocket> self(this);
    ui::msgBox(QStringLiteral(" Error creating alert, verify entries...  "), ui::Vb::Exclamation);
    ui::msgBox(QStringLiteral(" Error port number alphanumeric entries not allowed, this alert "
                              "has not been created...  "),
               ui::Vb::Exclamation);
    if (self && isLoaded()) closeForm();
}

void WMISelectSocket::Command1_Click() {
    const std::optional<double> port = tcp::portValue(RemoteP->text());
    // No value from portValue leads to failAlert, whose message speaks of alphanumeric entries.
    if (!port) {
        failAlert();
        return;
    }
    // Only the upper bound is checked here: 65536 is refused with a message, and the port box is
    // cleared only if the window survived it.
    if (*port > 65535) {
        QPointer<WMISelectSocket> self(this);
        ui::msgBox(QStringLiteral("Error Port number too high ! "), ui::Vb::OKOnly);
        if (self && isLoaded()) RemoteP->clear();
        return;
    }
    QPointer<WMISelectSocket> self(this);
    // A domain is required unless the external-address box is checked. Focus moves first and may
    // start the box's own handling, so the window is checked again before the message.
    if (ComboDomaine->text().isEmpty() && !CheckBox1->isChecked()) {
        giveFocus(ComboDomaine);
        if (!self || !isLoaded()) return;
        ui::msgBox(QStringLiteral("Domain missing !"), ui::Vb::Information);
        return;
    }
    if (ComboServer->text().isEmpty()) {
        giveFocus(ComboServer);
        if (!self || !isLoaded()) return;
        ui::msgBox(QStringLiteral("Server missing !"), ui::Vb::Information);
        return;
    }
    // With an external address and no domain, the domain box is set to NoDomain, and that text is
    // passed on.
    if (ComboDomaine->text().isEmpty() && CheckBox1->isChecked())
        ComboDomaine->setText(QStringLiteral("NoDomain"));
    const QStringList values{ComboDomaine->text(), ComboServer->text(), RemoteP->text()};

    // The socket action chooser is found by name; if there is none, the alert fails as it does for
    // a bad port.
    ui::Form* chooser = ui::Forms::getByName(QStringLiteral("SelectSocketsAlerts"));
    if (!self || !isLoaded()) return;
    if (!chooser) {
        failAlert();
        return;
    }
    ui::Forms::show(chooser);
    // Domain, server and port go into the chooser's Text1, Text2 and Text3 in that order; a box
    // the chooser lacks is skipped.
    const char* boxes[] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i) {
        if (auto* box = chooser->findChild<QLineEdit*>(QLatin1String(boxes[i])))
            box->setText(values[i]);
    }
    // The picker closes once the chooser holds the values.
    if (self && isLoaded()) closeForm();
}

void WMISelectSocket::CmdClose_Click() {
    closeForm();
}

} // namespace alerts
