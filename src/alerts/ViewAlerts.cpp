/*
 * Shows stored alert rules one at a time and lets the user filter, page through and delete them.
 * load opens the local database and checks that the table has every column readColumns names. It
 * then opens the AlertCursor m_rs over that table and shows the record the cursor starts on.
 * LoadDataInControls fills the read-only boxes from the cursor's current row. The navigation
 * buttons, the server combo and the side menu reopen or move the cursor, then refill the boxes.
 * Status panel 1 holds the alert mode, 2 the position, 3 the active filter and 4 warnings. A null
 * m_cn marks a catalogue that failed to open; the filter, combo and delete commands return at once
 * when they see it.
 */
#include "alerts/ViewAlerts.h"

#include "alerts/AlertRecord.h"
#include "alerts/PickerParts.h"
#include "consoles/StatusPanels.h"
#include "consoles/WindowParts.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SqlText.h"
#include "platform/files/PlatformError.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/PanelLook.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

namespace alerts {

namespace {

using consoles::named;

// Sizes in twips. The side menu takes the left 2520, and content starts 180 to its right, at 2700.
constexpr int kWidth = 11700;
constexpr int kHeight = 7700;
constexpr int kHeaderTwips = 900;
constexpr int kBottomTwips = 700;
constexpr int kMenuTwips = 2520;

// Every column the catalogue reads; a table without one of them opens no catalogue.
const QStringList& readColumns() {
    // Built once on first call and passed to openTable, which is what fails load when a column is
    // missing.
    static const QStringList names = {
        QStringLiteral("domains"),   QStringLiteral("server"),     QStringLiteral("Service"),
        QStringLiteral("Status"),    QStringLiteral("Process"),    QStringLiteral("Port"),
        QStringLiteral("Share"),     QStringLiteral("Printer"),    QStringLiteral("counter"),
        QStringLiteral("Rule"),      QStringLiteral("PerfValue"),  QStringLiteral("SystemControl"),
        QStringLiteral("Year"),      QStringLiteral("Date"),       QStringLiteral("Program"),
        QStringLiteral("modeALERT"), QStringLiteral("ServerSMTP"), QStringLiteral("EmailSender"),
        QStringLiteral("EmailRcpt"), QStringLiteral("Subject"),    QStringLiteral("Month"),
        QStringLiteral("Day"),       QStringLiteral("Hour"),       QStringLiteral("Minute")};
    return names;
}

// Puts a caption on the left and a read-only edit on the right. For top 330, the caption sits at
// 360 and the edit starts labelWidth twips further right.
QLineEdit* box(ui::ThemedPanel* frame, const QString& name, const QString& label, int left, int top,
               int labelWidth, int width) {
    auto* caption = new QLabel(label, frame);
    caption->setGeometry(ui::twipsRect(left, top + 30, labelWidth, 285));
    auto* edit = named(new QLineEdit(frame), name);
    edit->setReadOnly(true);
    edit->setGeometry(ui::twipsRect(left + labelWidth, top, width, 315));
    return edit;
}

// Every frame is 1140 twips tall, enough for the two box rows at 330 and 720.
ui::ThemedPanel* frame(QWidget* host, const QString& name, const QString& caption, int left,
                       int top, int width) {
    auto* f = named(new ui::ThemedPanel(host), name);
    f->setCaption(caption);
    ui::PanelLook::body(f);
    f->setGeometry(ui::twipsRect(left, top, width, 1140));
    return f;
}

// Looks the box up by object name in another form; a name that form lacks is skipped silently.
void writeBox(ui::Form* dialog, const char* name, const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name));
    if (!edit) return;
    edit->setText(text);
    // A text longer than its box is read from its start, not from where the cursor was left.
    edit->setCursorPosition(0);
}

} // namespace

// Turns a stored schedule string into words, matching only exact strings for the given box kind.
// For example, Hour "0,6,12,18," becomes "Every 6 hours", while any string not in the table comes
// back unchanged. An empty Month, Day or Hour reads as "Every …", but an empty Minute stays empty.
QString scheduleWords(ScheduleBox box, const QString& stored) {
    struct Words {
        ScheduleBox box;
        const char* stored;
        const char* shown;
    };
    static const Words table[] = {
        {ScheduleBox::Month, "all", "Every month"},
        {ScheduleBox::Month, "", "Every month"},
        {ScheduleBox::Day, "all", "Every day"},
        {ScheduleBox::Day, "", "Every day"},
        {ScheduleBox::Hour, "all", "Every hour"},
        {ScheduleBox::Hour, "", "Every hour"},
        {ScheduleBox::Hour, "0,12", "Every 12 hours"},
        {ScheduleBox::Hour, "0,6,12,18,", "Every 6 hours"},
        {ScheduleBox::Hour, "0,3,6,9,12,15,18,21,", "Every 3 hours"},
        {ScheduleBox::Minute, "5,10,15,20,25,30,35,40,45,50,55,0,", "Every 5 minutes"},
        {ScheduleBox::Minute, "15,30,45,0,", "Every 15 minutes"},
        {ScheduleBox::Minute, "30,0,", "Every 30 minutes"},
        {ScheduleBox::Minute, "0,", "None"},
    };
    for (const Words& w : table) {
        if (w.box == box && stored == QLatin1String(w.stored)) return QString::fromLatin1(w.shown);
    }
    return stored;
}

// Describes one side-menu kind filter for filterKind. When emptiesPanel4 is false, a warning
// already in panel 4 stays shown.
struct ViewAlerts::KindFilter {
    const char* kind;    // bound in the query, as the catalogue has always spelled it
    const char* caption; // panel 3
    bool emptiesPanel4;
};

ViewAlerts::ViewAlerts() {
    using ui::twipsRect;
    setWindowTitle(QStringLiteral("View / Delete alerts"));

    xpPanelH = consoles::headerPanel(this, QStringLiteral("View / delete alerts"));
    xpPanelH->setGeometry(twipsRect(0, 0, kWidth, kHeaderTwips));
    xpSideMenu1 = named(new ui::SideMenu(this), QStringLiteral("xpSideMenu1"));
    auto* subtitle =
        new QLabel(QStringLiteral("View existing alerts and details / deleting alerts"), this);
    subtitle->setObjectName(QStringLiteral("lblSubtitle"));
    QFont bold = subtitle->font();
    bold.setBold(true);
    subtitle->setFont(bold);
    // The subtitle lines up with the frames at the content's left edge, 2700.
    subtitle->setGeometry(twipsRect(kMenuTwips + 180, 1000, 8000, 300));
    buildFrames();

    xpPanelB = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    Cbo = named(new ui::ComboBox(xpPanelB), QStringLiteral("Cbo"));
    Cbo->setGeometry(twipsRect(240, 180, 2400, 330));
    // Buttons run left to right, 1400 twips apart: First at 2700, then 4100, 5500, 6900, and Close
    // at 8300. Each one is connected to its handler here.
    const struct {
        const char* name;
        const char* caption;
        QPushButton** button;
        void (ViewAlerts::*handler)();
    } buttons[] = {{"CmdFirst", "First", &CmdFirst, &ViewAlerts::CmdFirst_Click},
                   {"CmdPrevious", "Previous", &CmdPrevious, &ViewAlerts::CmdPrevious_Click},
                   {"CmdNext", "Next", &CmdNext, &ViewAlerts::CmdNext_Click},
                   {"CmdLast", "Last", &CmdLast, &ViewAlerts::CmdLast_Click},
                   {"CmdClose", "Close", &CmdClose, &ViewAlerts::CmdClose_Click}};
    int left = kMenuTwips + 180;
    for (const auto& b : buttons) {
        *b.button = named(new QPushButton(QString::fromLatin1(b.caption), xpPanelB),
                          QString::fromLatin1(b.name));
        (*b.button)->setGeometry(twipsRect(left, 150, 1260, 400));
        connect(*b.button, &QPushButton::clicked, this, b.handler);
        left += 1400;
    }
    // Only a pick from the list fires Cbo_Click; the setText calls made by the filters do not.
    connect(Cbo, &ui::ComboBox::clickedItem, this, &ViewAlerts::Cbo_Click);
    connect(xpSideMenu1, &ui::SideMenu::itemClicked, this, &ViewAlerts::SideMenuClick);

    BarStatus = named(new ui::StatusBar(5, this), QStringLiteral("BarStatus"));
    m_status = new consoles::StatusPanels(BarStatus, this);
    setTwipsSize(kWidth, kHeight);
}

ViewAlerts::~ViewAlerts() = default;

// Frames form two columns, at 2700 and 7200, and three rows, at 1400, 2660 and 3920. The counter
// frame below spans both columns, and each box is 4320 − 1000 − 360 = 2960 twips wide.
void ViewAlerts::buildFrames() {
    const int left = kMenuTwips + 180;
    const int right = left + 4500;
    const int width = 4320;
    const int label = 1000;
    const int boxWidth = width - label - 360;
    const int rows[] = {1400, 2660, 3920};
    auto* server = frame(this, QStringLiteral("xpFrameServer"), QStringLiteral("Server Infos"),
                         left, rows[0], width);
    Text1 =
        box(server, QStringLiteral("Text1"), QStringLiteral("Domain:"), 180, 330, label, boxWidth);
    Text2 =
        box(server, QStringLiteral("Text2"), QStringLiteral("Server:"), 180, 720, label, boxWidth);
    auto* service = frame(this, QStringLiteral("xpFrameService"), QStringLiteral("Service alert"),
                          left, rows[1], width);
    Text3 = box(service, QStringLiteral("Text3"), QStringLiteral("Service:"), 180, 330, label,
                boxWidth);
    Text20 =
        box(service, QStringLiteral("Text20"), QStringLiteral("When:"), 180, 720, label, boxWidth);
    auto* process = frame(this, QStringLiteral("xpFrameProcess"), QStringLiteral("Process alert"),
                          left, rows[2], width);
    ReyTextBox1 = box(process, QStringLiteral("ReyTextBox1"), QStringLiteral("Process:"), 180, 330,
                      label, boxWidth);
    ReyTextBox2 = box(process, QStringLiteral("ReyTextBox2"), QStringLiteral("When:"), 180, 720,
                      label, boxWidth);
    auto* socket = frame(this, QStringLiteral("xpFrameSocket"), QStringLiteral("Socket alert"),
                         right, rows[0], width);
    ReyTextBox3 = box(socket, QStringLiteral("ReyTextBox3"), QStringLiteral("Port:"), 180, 330,
                      label, boxWidth);
    ReyTextBox4 = box(socket, QStringLiteral("ReyTextBox4"), QStringLiteral("When:"), 180, 720,
                      label, boxWidth);
    auto* share = frame(this, QStringLiteral("xpFrameShare"), QStringLiteral("Share alert"), right,
                        rows[1], width);
    Text5 =
        box(share, QStringLiteral("Text5"), QStringLiteral("Share:"), 180, 330, label, boxWidth);
    Text6 = box(share, QStringLiteral("Text6"), QStringLiteral("When:"), 180, 720, label, boxWidth);
    auto* printer = frame(this, QStringLiteral("xpFramePrinter"), QStringLiteral("Printer alert"),
                          right, rows[2], width);
    Text7 = box(printer, QStringLiteral("Text7"), QStringLiteral("Printer:"), 180, 330, label,
                boxWidth);
    Text8 =
        box(printer, QStringLiteral("Text8"), QStringLiteral("When:"), 180, 720, label, boxWidth);
    auto* counter =
        frame(this, QStringLiteral("xpFrameCounter"), QStringLiteral("Performance counter alert"),
              left, 5180, right + width - left);
    Text21 = box(counter, QStringLiteral("Text21"), QStringLiteral("Counter:"), 180, 330, label,
                 right + width - left - label - 360);
    Text22 =
        box(counter, QStringLiteral("Text22"), QStringLiteral("Rule:"), 180, 720, label, boxWidth);
    // The Perfmon value sits under the right column, at 4680 inside the frame, with a 1600 label
    // and a 2360 box.
    Text23 = box(counter, QStringLiteral("Text23"), QStringLiteral("Perfmon Value:"),
                 right - left + 180, 720, 1600, boxWidth - 600);

    // These hold values the record carries but the window does not display.
    const struct {
        const char* name;
        QLineEdit** edit;
    } hidden[] = {{"txtSystemControl", &txtSystemControl},
                  {"txtYear", &txtYear},
                  {"txtDate", &txtDate},
                  {"txtProgram", &txtProgram}};
    for (const auto& h : hidden) {
        *h.edit = named(new QLineEdit(this), QString::fromLatin1(h.name));
        (*h.edit)->setReadOnly(true);
        (*h.edit)->hide();
    }
}

// Adds three groups with their items in this order. SideMenuClick's tables rely on the same order,
// counting both groups and items from 1.
void ViewAlerts::BuildSideMenu() {
    xpSideMenu1->setMenuFont(QFont(QStringLiteral("Verdana"), 8));
    xpSideMenu1->setBackgroundGradient(QColor(192, 192, 192), QColor(128, 128, 128));
    const struct {
        const char* caption;
        QStringList items;
    } groups[] = {
        {"Sorting...",
         {QStringLiteral("Services"), QStringLiteral("Processes"), QStringLiteral("Perfmons"),
          QStringLiteral("Sockets"), QStringLiteral("Shares"), QStringLiteral("Printers")}},
        {"Advanced...",
         {QStringLiteral("View all alerts"), QStringLiteral("View details"),
          QStringLiteral("Delete this alert")}},
        {"Help infos", {QStringLiteral(" About WMI")}}};
    for (const auto& g : groups) {
        const int group = xpSideMenu1->addGroup(QString::fromLatin1(g.caption));
        xpSideMenu1->setGroupHeaderBold(group, true);
        for (const QString& caption : g.items) {
            const int item = xpSideMenu1->addItem(group, caption);
            xpSideMenu1->setItemColor(group, item, QColor(0, 0, 255));
        }
    }
}

void ViewAlerts::load() {
    ui::PanelLook::apply(xpPanelH, xpPanelB);
    BuildSideMenu();
    try {
        // Any PlatformError from opening the database, checking the table or opening the cursor
        // lands in the catch below.
        m_cn = std::make_unique<db::LocalDatabase>();
        m_cn->open(db::LocalDatabase::pathFor(AlertRecord::databaseSubPath()));
        m_table = AlertRecord::openTable(*m_cn, readColumns());
        m_rs.open(m_cn->database(), m_table.name);
    } catch (const PlatformError& e) {
        // No catalogue without its table: the reason, then an empty window whose commands do
        // nothing.
        m_rs.close();
        m_cn.reset();
        m_table = {};
        ui::msgBox(e.description(), ui::Vb::Critical);
        // The box may outlive the window, so panel 4 is written only if the window is still
        // loaded.
        if (isLoaded()) m_status->show(4, QStringLiteral("No alert Created!"));
        return;
    }
    // An unknown position counts as an empty table: panel 4 says so, and the combo is left
    // unfilled.
    if (m_rs.position() == AlertCursor::kPositionUnknown) {
        m_status->show(4, QStringLiteral("No alert Created!"));
        return;
    }
    // Panel 2 is written as record 1 without asking the cursor.
    m_status->show(2, QStringLiteral(" Record 1 of ") + QString::number(m_rs.count()));
    LoadDataInControls();
    fillCombo(Cbo);
}

void ViewAlerts::unload() {
    m_status->clear(1, 3);
    m_rs.close();
    m_cn.reset();
}

void ViewAlerts::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    placeBottom();
}

bool ViewAlerts::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) placeBottom();
    return ui::Form::event(event);
}

// Docks the bottom panel, stretches the header, and fits the side menu in the gap between them.
// std::max keeps the menu's height at 0 when the window is shorter than header and footer
// together.
void ViewAlerts::placeBottom() {
    dockBottom(this, xpPanelB, kBottomTwips, BarStatus);
    xpPanelH->resize(width(), xpPanelH->height());
    const int top = xpPanelH->height();
    xpSideMenu1->setGeometry(0, top, ui::twipsToPixels(kMenuTwips),
                             std::max(0, xpPanelB->y() - top));
}

// Clears the list first in every case. It returns false when there is no connection or the query
// fails; a failure also shows the error text.
bool ViewAlerts::fillCombo(ui::ComboBox* list) {
    list->clearItems();
    if (!m_cn) return false;
    // Jet lists the distinct values in order; a rule without a server offers nothing to pick.
    const QString column = db::quoteIdentifier(m_table.column(QStringLiteral("server")));
    QSqlQuery query(m_cn->database());
    try {
        db::execOrThrow(query, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL "
                                              "ORDER BY %1")
                                   .arg(column, db::quoteIdentifier(m_table.name)));
        while (query.next())
            list->addItemText(query.value(0).toString());
    } catch (const PlatformError& e) {
        ui::msgBox(e.description());
        return false;
    }
    return true;
}

// Empties all nineteen edits, including the four hidden ones, and clears the status panels from 1.
void ViewAlerts::ClearControls() {
    for (QLineEdit* edit : {Text1, Text2, Text3, Text20, ReyTextBox1, ReyTextBox2, ReyTextBox3,
                            ReyTextBox4, Text5, Text6, Text7, Text8, Text21, Text22, Text23,
                            txtSystemControl, txtYear, txtDate, txtProgram})
        edit->clear();
    m_status->clear(1, 2);
}

void ViewAlerts::LoadDataInControls() {
    // Does nothing unless the cursor is open and on a record, so callers may call it after a move
    // to an empty set.
    if (!m_rs.isOpen() || m_rs.bof() || m_rs.eof()) return;
    try {
        const struct {
            QLineEdit* edit;
            const char* column;
        } shown[] = {{Text1, "domains"},
                     {Text2, "server"},
                     {Text3, "Service"},
                     {ReyTextBox1, "Process"},
                     {ReyTextBox3, "Port"},
                     {Text5, "Share"},
                     {Text7, "Printer"},
                     {Text21, "counter"},
                     {Text22, "Rule"},
                     {Text23, "PerfValue"},
                     {txtSystemControl, "SystemControl"},
                     {txtYear, "Year"},
                     {txtDate, "Date"},
                     {txtProgram, "Program"}};
        for (const auto& s : shown)
            s.edit->setText(m_rs.value(QString::fromLatin1(s.column)));
        m_status->show(1, QStringLiteral("Mode alarm: ") + m_rs.value(QStringLiteral("modeALERT")));

        // For the record's kind, its "When" box gets Status, and every other kind's boxes are
        // cleared, so only the matching frame keeps text. A "SystemShare" record, for example,
        // sets Text6 and clears the service, process, socket, printer and counter boxes.
        // PerfCounter has no "When" box.
        const struct {
            const char* kind;
            QList<QLineEdit*> boxes;
            QLineEdit* when;
        } kinds[] = {{"SystemService", {Text3, Text20}, Text20},
                     {"SystemProcess", {ReyTextBox1, ReyTextBox2}, ReyTextBox2},
                     {"SystemWinsock", {ReyTextBox3, ReyTextBox4}, ReyTextBox4},
                     {"SystemShare", {Text5, Text6}, Text6},
                     {"SystemPrinter", {Text7, Text8}, Text8},
                     {"PerfCounter", {Text21, Text22, Text23}, nullptr}};
        const QString kind = m_rs.value(QStringLiteral("SystemControl"));
        const QString status = m_rs.value(QStringLiteral("Status"));
        // The first pass finds whether the kind is one of the six, so that the second pass can
        // take its per-frame branch.
        bool known = false;
        for (const auto& k : kinds)
            known = known || kind == QLatin1String(k.kind);
        for (const auto& k : kinds) {
            if (!known) {
                // An unknown kind shows no state: the rule shown before has none to lend it.
                if (k.when) k.when->clear();
            } else if (kind == QLatin1String(k.kind)) {
                if (k.when) k.when->setText(status);
            } else {
                for (QLineEdit* edit : k.boxes)
                    edit->clear();
            }
        }
    } catch (const PlatformError&) {
        // The columns were there at start-up; a rule that cannot be read shows what it could.
    }
}

void ViewAlerts::showPosition() {
    m_status->show(2, QStringLiteral(" Record ") + QString::number(m_rs.position()) +
                          QStringLiteral(" of ") + QString::number(m_rs.count()));
}

// The cursor is closed first, so on failure it stays closed. An empty column opens the whole table
// unfiltered; any other name is mapped to the table's spelling.
bool ViewAlerts::reopen(const QString& column, const QString& value) {
    m_rs.close();
    if (!m_cn) return false;
    try {
        const QString own = column.isEmpty() ? QString() : m_table.column(column);
        m_rs.open(m_cn->database(), m_table.name, own, value);
    } catch (const PlatformError&) {
        return false; // the set stays closed; what the command did so far stays done
    }
    return true;
}

// Group and item are counted from 1, and any other pair is ignored. Group 1, item 4, for instance,
// runs sorting[3], FilterSocketAlerts.
void ViewAlerts::SideMenuClick(int group, int item) {
    using Handler = void (ViewAlerts::*)();
    static const Handler sorting[] = {
        &ViewAlerts::FilterServiceAlerts, &ViewAlerts::FilterProcessAlerts,
        &ViewAlerts::FilterPerfmonAlerts, &ViewAlerts::FilterSocketAlerts,
        &ViewAlerts::FilterShareAlerts,   &ViewAlerts::FilterPrinterAlerts};
    static const Handler advanced[] = {&ViewAlerts::ShowAllAlerts, &ViewAlerts::ShowAlertDetails,
                                       &ViewAlerts::DeleteCurrentAlert};
    if (group == 1 && item >= 1 && item <= 6) (this->*sorting[item - 1])();
    if (group == 2 && item >= 1 && item <= 3) (this->*advanced[item - 1])();
    // Group 3, " About WMI", does nothing.
}

// Resets the combo caption and panel 3 and clears the boxes before reopening. On an empty set,
// panel 4 warns. The position and the boxes are refreshed either way; LoadDataInControls shows
// nothing for an empty set.
void ViewAlerts::filterKind(const KindFilter& filter) {
    if (!m_cn) return;
    if (filter.emptiesPanel4) m_status->show(4, QString());
    Cbo->setText(QStringLiteral("all Servers")); // a text set is no pick
    m_status->show(3, QString::fromLatin1(filter.caption));
    ClearControls();
    if (!reopen(QStringLiteral("SystemControl"), QString::fromLatin1(filter.kind))) return;
    if (m_rs.count() == 0)
        m_status->show(4, QStringLiteral("No record!"));
    else
        m_rs.moveFirst();
    showPosition();
    LoadDataInControls();
}

void ViewAlerts::FilterServiceAlerts() {
    filterKind({"SystemService", "Only service alerts", true});
}

void ViewAlerts::FilterProcessAlerts() {
    filterKind({"SystemProcess", "Only Process alerts", true});
}

void ViewAlerts::FilterPerfmonAlerts() {
    filterKind({"PerfCounter", "Only perfmon alerts", true});
}

void ViewAlerts::FilterSocketAlerts() {
    filterKind({"SystemWinsock", "Only socket alerts", true});
}

void ViewAlerts::FilterShareAlerts() {
    filterKind({"SystemShare", "Only share alerts", false});
}

void ViewAlerts::FilterPrinterAlerts() {
    // The table compares without regard to case: this finds the rules kept as "SystemPrinter".
    filterKind({"Systemprinter", "Only printer alerts", true});
}

void ViewAlerts::ShowAllAlerts() {
    if (!m_cn) return;
    m_status->show(4, QString());
    Cbo->setText(QStringLiteral("all Servers"));
    m_status->show(3, QStringLiteral("All alerts"));
    if (!reopen()) return;
    if (m_rs.count() == 0) return; // boxes and panels 1 and 2 stay as they were
    m_rs.moveFirst();
    showPosition();
    LoadDataInControls();
}

// The cursor is closed before the box, so the navigation buttons do nothing while it is shown.
void ViewAlerts::Cbo_Click() {
    if (!m_cn) return;
    const QString server = Cbo->text();
    m_status->show(3, QStringLiteral(" Only alerts for  ") + server);
    m_rs.close();
    QPointer<ViewAlerts> self(this);
    ui::msgBox(QStringLiteral("Displaying alert(s) for server : ") + server, ui::Vb::Information);
    if (!self || !isLoaded()) return;
    ClearControls();
    // The server is a bound value: a name with an apostrophe finds its rules.
    if (!reopen(QStringLiteral("server"), server)) return;
    // Moves from where the reopened cursor starts, wrapping to the first record at the end, and
    // shows the position.
    move(Move::Next);
}

// Previous wraps to the last record at the start, and Next wraps to the first at the end. An empty
// set warns in panel 4 but still refreshes the position and the boxes.
void ViewAlerts::move(Move step) {
    if (!m_rs.isOpen()) return;
    if (m_rs.count() == 0) {
        m_status->show(4, step == Move::Next ? QStringLiteral("No Record!")
                                             : QStringLiteral("No record!"));
    } else {
        switch (step) {
        case Move::First:
            m_rs.moveFirst();
            break;
        case Move::Previous:
            m_rs.movePrevious();
            if (m_rs.bof()) m_rs.moveLast();
            break;
        case Move::Next:
            m_rs.moveNext();
            if (m_rs.eof()) m_rs.moveFirst();
            break;
        case Move::Last:
            m_rs.moveLast();
            break;
        }
    }
    showPosition();
    LoadDataInControls();
}

void ViewAlerts::CmdFirst_Click() {
    move(Move::First);
}

void ViewAlerts::CmdPrevious_Click() {
    move(Move::Previous);
}

void ViewAlerts::CmdNext_Click() {
    move(Move::Next);
}

void ViewAlerts::CmdLast_Click() {
    move(Move::Last);
}

void ViewAlerts::ShowAlertDetails() {
    if (!m_rs.isOpen() || m_rs.bof() || m_rs.eof()) {
        // The answer changes nothing.
        ui::msgBox(QStringLiteral(" No alert available, you must create a alert first! "),
                   ui::Vb::RetryCancel);
        return;
    }
    try {
        const QString mode = m_rs.value(QStringLiteral("modeALERT"));
        // All eight values are read before the Parameter form opens, so a failed read leaves that
        // form unopened. Under NETSEND mode the SMTP server slot gets fixed text instead.
        const QString texts[] = {
            mode == QLatin1String("NETSEND") ? QStringLiteral("Vastelin Station")
                                             : m_rs.value(QStringLiteral("ServerSMTP")),
            m_rs.value(QStringLiteral("EmailSender")),
            m_rs.value(QStringLiteral("EmailRcpt")),
            m_rs.value(QStringLiteral("Subject")),
            scheduleWords(ScheduleBox::Month, m_rs.value(QStringLiteral("Month"))),
            scheduleWords(ScheduleBox::Day, m_rs.value(QStringLiteral("Day"))),
            scheduleWords(ScheduleBox::Hour, m_rs.value(QStringLiteral("Hour"))),
            scheduleWords(ScheduleBox::Minute, m_rs.value(QStringLiteral("Minute")))};
        // No form of that name means nothing is shown.
        ui::Form* dialog = ui::Forms::getByName(QStringLiteral("Parameter"));
        if (!dialog) return;
        ui::Forms::show(dialog);
        // Paired by index with texts: the SMTP server goes to Text5, the subject to Text8, and the
        // four schedule words to Text12, Text19, Text16 and Text17.
        const char* boxes[] = {"Text5",  "Text6",  "Text7",  "Text8",
                               "Text12", "Text19", "Text16", "Text17"};
        for (int i = 0; i < 8; ++i)
            writeBox(dialog, boxes[i], texts[i]);
    } catch (const PlatformError&) {
        // Ends at the failing step without a message.
    }
}

void ViewAlerts::DeleteCurrentAlert() {
    if (!m_cn || !m_rs.isOpen()) return;
    QPointer<ViewAlerts> self(this);
    try {
        const int answer =
            ui::msgBox(QStringLiteral("Are you sure you want to delete this alert ?"),
                       int(ui::Vb::YesNo) + ui::Vb::Question + ui::Vb::DefaultButton2);
        if (!self || !isLoaded()) return;
        if (answer == ui::Vb::Yes) {
            m_rs.deleteCurrent(m_cn->database());
            ui::msgBox(QStringLiteral(" Selected record has been deleted!"));
            if (!self || !isLoaded()) return;
            m_rs.moveNext();
        }
        // Runs after both answers: the cursor goes back to the first record if it is past the end
        // and rows remain, and the view is refreshed.
        if (m_rs.eof() && m_rs.count() > 0) m_rs.moveFirst();
        showPosition();
        LoadDataInControls();
        if (m_rs.count() == 0) {
            ClearControls();
            m_status->show(4, QStringLiteral("No record!"));
        }
    } catch (const PlatformError&) {
        // Any error while deleting or refreshing closes the catalogue. The Console form is closed
        // too, but only if closing itself throws and the user answers Yes.
        CloseAlertCatalogue();
    }
}

// The usual path closes the cursor, the connection and the form. If any of those throws, two boxes
// follow, and only a Yes to the second closes the form, preceded by the form named Console when
// withConsole is set.
void ViewAlerts::closeCatalogue(bool withConsole) {
    try {
        m_rs.close();
        if (m_cn) m_cn->close();
        m_cn.reset();
        closeForm();
    } catch (const std::exception&) {
        QPointer<ViewAlerts> self(this);
        ui::msgBox(
            QStringLiteral(" The maximum number of change in the Database has been reached! "));
        if (!self || !isLoaded()) return;
        const int answer =
            ui::msgBox(QStringLiteral(" The database will be updated  in few secondes..."),
                       int(ui::Vb::YesNo) + ui::Vb::Question + ui::Vb::DefaultButton2);
        if (!self || !isLoaded() || answer != ui::Vb::Yes) return;
        if (withConsole) {
            if (ui::Form* console = ui::Forms::findByName(QStringLiteral("Console")))
                console->closeForm();
        }
        closeForm();
    }
}

void ViewAlerts::CmdClose_Click() {
    closeCatalogue(false);
}

void ViewAlerts::CloseAlertCatalogue() {
    closeCatalogue(true);
}

} // namespace alerts
