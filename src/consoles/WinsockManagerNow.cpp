/*
 * Builds a Socket Manager form from twip-placed widgets and drives one tcp::WinsockClient from its
 * buttons and a five-second timer. Connect checks the server and port boxes, opens the connection
 * and starts the timer. Each tick sends the server box's text over the socket, reconnecting first
 * while the host is still resolving, and then sets the three state lamps. Socket signals, state
 * changes and each step pass through AddLogRow, which stamps each row with the date, widens the
 * single column to fit and queues one follow of the newest row per event-loop turn. Disconnect and
 * unload stop the timer and close the socket.
 */
#include "consoles/WinsockManagerNow.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/DomainServerBoxes.h"
#include "consoles/WindowParts.h"
#include "lists/TextWidth.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/tcp/PortRule.h"
#include "platform/tcp/SocketState.h"
#include "platform/tcp/WinsockClient.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"
#include "ui/Lamp.h"
#include "ui/ListView.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace consoles {

namespace {

// The form's design size in twips; kBottomHeight is the button panel's height, which both the
// list's height and resizeEvent subtract.
constexpr int kWidth = 7440;
constexpr int kHeight = 11200;
constexpr int kBottomHeight = 855;

// Sets a widget's geometry from twip values, which ui::twipsRect converts to pixels.
void place(QWidget* w, int l, int t, int width, int height) {
    w->setGeometry(ui::twipsRect(l, t, width, height));
}

// A caption label 285 twips high at a twip position inside parent; its width is in twips too.
QLabel* caption(QWidget* parent, const QString& text, int l, int t, int w) {
    auto* label = new QLabel(text, parent);
    place(label, l, t, w, 285);
    return label;
}

// A 132-twip square lamp, hidden until a socket state or an arrival shows it.
ui::Lamp* lamp(QWidget* parent, const char* name, const QColor& color, int left, int top) {
    auto* l = named(new ui::Lamp(parent), QString::fromLatin1(name));
    l->setColor(color);
    l->setFixedSize(ui::twipsToPixels(132), ui::twipsToPixels(132));
    l->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
    l->hide();
    return l;
}

// The orange heading sits 360 twips above the frame's top, so callers pass only the frame's top
// and get both; every frame is 600 twips from the left and 6012 wide.
ui::ThemedPanel* titledFrame(QWidget* host, const char* name, const QString& title, int top,
                             int height) {
    auto* heading = new QLabel(title, host);
    heading->setStyleSheet(QStringLiteral("color: #FF8000; font-weight: bold"));
    place(heading, 600, top - 360, 3000, 300);
    auto* frame = named(new ui::ThemedPanel(host), QString::fromLatin1(name));
    ui::PanelLook::body(frame);
    place(frame, 600, top, 6012, height);
    return frame;
}

const QString kNotConnected = QStringLiteral("Not currently connected to host");

// One arrival is one row: line breaks and other control characters become blanks, and a
// huge arrival shows its start only.
constexpr int kArrivalCharacters = 4096;
// For example, an arrival of 5000 characters, once on one line, gives a row of its first 4096
// characters.
QString arrivalRow(const QString& data) {
    QString scratch;
    return TextWidth::leftCharacters(TextWidth::oneLine(data, scratch), kArrivalCharacters)
        .toString();
}

// One exclamation box whose text is the two lines joined by CRLF, for the texts given to
// DomainServerBoxes.
QList<DomainServerBoxes::Texts::Box> box(const char* first, const char* second) {
    return {{QString::fromLatin1(first) + QStringLiteral("\r\n") + QString::fromLatin1(second),
             ui::Vb::Exclamation}};
}

} // namespace

// The word tcp::stateWord gives for state, or an empty string for a state it has no word for.
QString WinsockManagerNow::stateLabel(int state) {
    return tcp::stateWord(state).value_or(QString());
}

// Log rows differ from the label only for state 0, which is written "close " with its trailing
// blank.
QString WinsockManagerNow::stateRow(int state) {
    return state == 0 ? QStringLiteral("close ") : stateLabel(state);
}

// Builds every control at twip positions inside two titled frames, the log list and the bottom
// button panel, then wires the buttons, the timer and the socket signals to their handlers; the
// timer is created stopped.
WinsockManagerNow::WinsockManagerNow() {
    setWindowTitle(QStringLiteral("Socket Manager"));
    setTwipsSize(kWidth, kHeight);
    m_header = headerPanel(this, QStringLiteral("Socket Manager"));

    ui::ThemedPanel* select =
        titledFrame(this, "xpFrame1", QStringLiteral("Select a socket"), 1920, 1932);
    caption(select, QStringLiteral("Domain:"), 240, 400, 2500);
    ComboDomaine = named(new ui::ComboBox(select), QStringLiteral("ComboDomaine"));
    place(ComboDomaine, 3000, 360, 2775, 330);
    caption(select, QStringLiteral("Server:"), 240, 880, 2500);
    ComboServer = named(new ui::ComboBox(select), QStringLiteral("ComboServer"));
    place(ComboServer, 3000, 840, 2775, 330);
    caption(select, QStringLiteral("Port Number:"), 240, 1360, 2500);
    RemoteP = named(new QLineEdit(select), QStringLiteral("RemoteP"));
    place(RemoteP, 3000, 1320, 2775, 330);

    ui::ThemedPanel* output = titledFrame(this, "xpFrame2", QStringLiteral("Output"), 4680, 1692);
    // A value runs up to its row's lamps, or to the frame's edge in the row without one.
    const struct {
        const char* caption;
        const char* name;
        QLabel** label;
        int top;
        int width;
    } rows[] = {{"Receiving Data:", "Label5", &Label5, 360, 2460},
                {"Sending Data:", "Label3", &Label3, 840, 3492},
                {"Connection Status:", "Label4", &Label4, 1320, 2460}};
    // Each row gets its caption at 240 twips and its value label at 2280, and the new label is
    // stored through the member pointer in the table.
    for (const auto& r : rows) {
        caption(output, QString::fromLatin1(r.caption), 240, r.top, 2000);
        *r.label = named(new QLabel(output), QString::fromLatin1(r.name));
        place(*r.label, 2280, r.top, r.width, 285);
    }
    // Only the state label gets a grey background.
    Label4->setAutoFillBackground(true);
    Label4->setStyleSheet(QStringLiteral("background-color: #E0E0E0"));
    const QColor green(0x00, 0xFF, 0x00), yellow(0xFF, 0xFF, 0x00), red(0xFF, 0x00, 0x00);
    // Shape1 sits on the receiving row; the go, wait and error lamps line up on the status row,
    // 360 twips apart.
    Shape1 = lamp(output, "Shape1", green, 4800, 390);
    shpGo = lamp(output, "shpGo", green, 4800, 1350);
    ShpWait = lamp(output, "ShpWait", yellow, 5160, 1350);
    ShpError = lamp(output, "ShpError", red, 5520, 1350);

    ListLog = named(new ui::ListView(this), QStringLiteral("ListLog"));
    // The single column's header is 77 underscores; fitNewRow uses the header's width as the
    // column's least width.
    ListLog->addColumn(QString(77, QLatin1Char('_')));
    // Uses the same size formula as LayoutListView: 6015 by 2400 twips at the design size.
    place(ListLog, 600, 6720, kWidth - 1425, kHeight - kBottomHeight - 7945);

    // resizeEvent pins this panel to the window's bottom edge at kBottomHeight.
    m_bottom = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    const struct {
        const char* name;
        const char* caption;
        QPushButton** button;
        void (WinsockManagerNow::*handler)();
        int left;
    } buttons[] = {
        {"CmdConnect", "Connect", &CmdConnect, &WinsockManagerNow::CmdConnect_Click, 240},
        {"Cmddisconnect", "Disconnect", &Cmddisconnect, &WinsockManagerNow::Cmddisconnect_Click,
         1440},
        {"CmdClose", "Close", &CmdClose, &WinsockManagerNow::CmdClose_Click, 2640}};
    // Each button is 1095 by 375 twips at its table's left offset, and its clicked signal runs the
    // table's member handler.
    for (const auto& b : buttons) {
        *b.button = named(new QPushButton(QString::fromLatin1(b.caption), m_bottom),
                          QString::fromLatin1(b.name));
        place(*b.button, b.left, 240, 1095, 375);
        connect(*b.button, &QPushButton::clicked, this, b.handler);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Five seconds between sends; CmdConnect_Click starts the timer, and Cmddisconnect_Click and
    // unload stop it.
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &WinsockManagerNow::Timer1_Timer);

    // Only data arrival and send completion are connected; state changes are read by polling
    // state() in ShowWinsockState.
    Winsock1 = new tcp::WinsockClient(this);
    Winsock1->setObjectName(QStringLiteral("Winsock1"));
    connect(Winsock1, &tcp::WinsockClient::dataArrival, this,
            &WinsockManagerNow::Winsock1_DataArrival);
    connect(Winsock1, &tcp::WinsockClient::sendComplete, this,
            &WinsockManagerNow::Winsock1_SendComplete);

    DomainServerBoxes::Texts texts;
    texts.domainBoxes = box(" Domain unreachable, no sufficient rights ",
                            " or connectivity to reach this domain or server... ");
    texts.serverBoxes = box(" Domain unreachable or ",
                            " no sufficient rights or connectivity to reach this domain or "
                            "server... ");
    // Takes the domain and server combos and the two box texts; the third argument is left null.
    m_boxes = new DomainServerBoxes(ComboDomaine, ComboServer, nullptr, texts, this);
}

WinsockManagerNow::~WinsockManagerNow() = default;

void WinsockManagerNow::load() {
    // Applies the panel look to the header and the bottom panel when the form loads.
    ui::PanelLook::apply(m_header, m_bottom);
}

void WinsockManagerNow::unload() {
    // The socket and the timer end with the window.
    Timer1->stop();
    Winsock1->Close();
}

// Shown as "Error : " followed by the number and the description, in an exclamation box.
void WinsockManagerNow::reportError(qint64 number, const QString& description) {
    ui::msgBox(QStringLiteral("Error : ") + QString::number(number) + QLatin1Char(' ') +
                   description,
               ui::Vb::Exclamation);
}

// Clearing the list also resets the row counters, so the column width starts again from the
// header. The timer starts before any check, so even when a box is empty or the port is refused
// the ticks still run and each logs that there is no connection.
void WinsockManagerNow::CmdConnect_Click() {
    ListLog->clear();
    m_rowCount = 0;
    m_widestRow = 0;
    Timer1->start();
    try {
        Shape1->hide();
        ShpError->hide();
        // An open or pending socket is closed first so that Connect starts from closed.
        if (Winsock1->state() != tcp::WinsockClient::sckClosed) Winsock1->Close();
        // An empty server or port box ends here quietly, with no message.
        if (ComboServer->text().isEmpty() || RemoteP->text().isEmpty()) return;
        const std::optional<double> port = tcp::portValue(RemoteP->text());
        // Text that portValue cannot read becomes a type-mismatch PlatformError, which the catch
        // below reports.
        if (!port) throw files::runtimeError(files::kTypeMismatch);
        // A port such as 70000 gets its own message and no connection; 65535 itself passes.
        if (*port > 65535) {
            ui::msgBox(QStringLiteral("Error Port number too high ! "), ui::Vb::Exclamation);
            return;
        }
        startConnection();
    } catch (const PlatformError& e) {
        reportError(e.number(), e.description());
    }
}

// The state is logged before and after Connect, so the list shows the step that the call made.
void WinsockManagerNow::startConnection() {
    Winsock1->setRemoteHost(ComboServer->text());
    Winsock1->setRemotePort(tcp::portNumber(RemoteP->text()));
    ShowWinsockState();
    Winsock1->Connect();
    ShowWinsockState();
}

// Used by SendSocketText when a tick finds the socket still resolving the host: it closes the
// socket and, when both boxes are filled, connects again.
void WinsockManagerNow::ReconnectSocket() {
    ShowWinsockState();
    if (Winsock1->state() != tcp::WinsockClient::sckClosed) Winsock1->Close();
    ShowWinsockState();
    if (!ComboServer->text().isEmpty() && !RemoteP->text().isEmpty()) startConnection();
}

void WinsockManagerNow::SendSocketText() {
    if (Winsock1->state() == tcp::WinsockClient::sckResolvingHost) ReconnectSocket();
    ShowWinsockState();
    // Only a connected socket is sent to; the text sent is the server box's, and
    // Winsock1_SendComplete later reports the end of the send.
    if (Winsock1->state() == tcp::WinsockClient::sckConnected) {
        Winsock1->SendData(ComboServer->text());
        Label3->setText(QStringLiteral("Sending Data"));
        AddLogRow(QStringLiteral("Sending Data"));
        ShowWinsockState();
    } else {
        Label3->setText(kNotConnected);
        AddLogRow(kNotConnected);
    }
}

// The catch keeps a failing send from opening a message box on every tick; the lamps are set even
// after a failure.
void WinsockManagerNow::Timer1_Timer() {
    try {
        SendSocketText();
    } catch (const PlatformError& e) {
        // A tick never ends the program: what failed goes to the list.
        AddLogRow(QStringLiteral("Error : ") + QString::number(e.number()) + QLatin1Char(' ') +
                  e.description());
    }
    setLamps();
}

void WinsockManagerNow::setLamps() {
    // A state for which stateLamps gives nothing leaves the three lamps as they were.
    if (const std::optional<tcp::StateLamps> lit = tcp::stateLamps(Winsock1->state())) {
        shpGo->setVisible(lit->go);
        ShpWait->setVisible(lit->wait);
        ShpError->setVisible(lit->error);
    }
}

void WinsockManagerNow::ShowWinsockState() {
    // Only states 0 to 9 are looked for, so a state outside them changes neither the label nor the
    // list; state 3, for example, sets Label4 to stateLabel(3) and logs the same word.
    for (int value = 0; value <= 9; ++value) {
        if (Winsock1->state() != value) continue;
        Label4->setText(stateLabel(value));
        AddLogRow(stateRow(value));
    }
}

// An empty read turns the arrival lamp off and logs nothing.
void WinsockManagerNow::Winsock1_DataArrival() {
    const QString data = Winsock1->GetData();
    if (data.isEmpty()) {
        Shape1->hide();
        return;
    }
    Shape1->show();
    // The data row comes before the "Received Data" row, and AddLogRow stamps both.
    AddLogRow(arrivalRow(data));
    Label5->setText(QStringLiteral("Received Data"));
    AddLogRow(QStringLiteral("Received Data"));
}

void WinsockManagerNow::Winsock1_SendComplete() {
    Label3->setText(QStringLiteral("Completed Data Transmission"));
    AddLogRow(QStringLiteral("Completed Data Transmission"));
}

// The sends stop first, so no tick runs against the closing socket. The go and wait lamps keep
// what the last tick set, and the state is logged before and after Close.
void WinsockManagerNow::Cmddisconnect_Click() {
    Timer1->stop();
    ShpError->hide();
    Shape1->hide();
    Label3->clear();
    Label4->clear();
    Label5->clear();
    ShowWinsockState();
    Winsock1->Close();
    ShowWinsockState();
}

void WinsockManagerNow::CmdClose_Click() {
    closeForm();
}

// Works on a local copy, so the stamping overload can change its argument without touching the
// caller's string.
void WinsockManagerNow::AddLogRow(const QString& text) {
    QString row = text;
    AddLogRow(row);
}

// Empty text adds no row and comes back unchanged; any other text gains the date stamp and a blank
// in front, so "Sending Data" comes back as the stamp, a blank and "Sending Data".
void WinsockManagerNow::AddLogRow(QString& text) {
    if (!text.isEmpty()) {
        text = Formats::generalDate(Clock::now()) + QLatin1Char(' ') + text;
        // fitNewRow takes addItem's result as a row number counted from 1.
        const int item = ListLog->addItem(text);
        m_rowCount = ListLog->count();
        fitNewRow(item);
        // Selecting and scrolling make the view lay out every row again: the rows appended
        // in one turn of the event loop are followed once, before anything is painted.
        if (!m_followPending) {
            m_followPending = true;
            // Queued, so the call runs on a later turn of the event loop, after all the rows
            // appended in this one.
            QMetaObject::invokeMethod(this, &WinsockManagerNow::followNewestRow,
                                      Qt::QueuedConnection);
        }
    }
}

void WinsockManagerNow::followNewestRow() {
    // Cleared first, so rows added from here on queue a new follow.
    m_followPending = false;
    const int count = ListLog->count();
    // Connect may have cleared the list since the call was queued.
    if (count == 0) return;
    // The newest row becomes the one selected row, as in a single-selection list.
    const QModelIndex index = ListLog->listModel()->index(count - 1, 0);
    ListLog->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    ListLog->scrollTo(index);
}

// Measures only the new row, at model row item - 1, and sets the column to the widest row or the
// header, whichever is wider, plus 8 pixels; with rows up to 300 pixels and a 250-pixel header
// hint the column is 308.
void WinsockManagerNow::fitNewRow(int item) {
    const QModelIndex index = ListLog->listModel()->index(item - 1, 0);
    m_widestRow = std::max(m_widestRow, ListLog->sizeHintForIndex(index).width());
    ListLog->setColumnWidth(0, std::max(m_widestRow, ListLog->header()->sectionSizeHint(0)) + 8);
}

void WinsockManagerNow::ListView_AutoSize(ui::ListView* list) {
    // Hands the list to the free function of the same name in this namespace.
    consoles::ListView_AutoSize(list);
}

// The header keeps 1215 twips at the top and the button panel 855 at the bottom, both full width;
// then the list is resized to the new window.
void WinsockManagerNow::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    const int bottomPx = ui::twipsToPixels(kBottomHeight);
    m_header->setGeometry(0, 0, width(), ui::twipsToPixels(1215));
    m_bottom->setGeometry(0, height() - bottomPx, width(), bottomPx);
    LayoutListView();
}

void WinsockManagerNow::LayoutListView() {
    // Too small a window leaves an empty list, never a negative one.
    const int w = std::max(0, ui::pixelsToTwips(width()) - 1425);
    const int h = std::max(0, ui::pixelsToTwips(height()) - kBottomHeight - 7945);
    ListLog->resize(ui::twipsToPixels(w), ui::twipsToPixels(h));
}

} // namespace consoles
