/*
 * Builds the performance-counter alert window in twips, wires its buttons and keeps the read-only
 * server box in step with the counter path. The flow has two steps. Verify checks the four
 * required boxes and, on success, swaps itself for the hidden Create alert button. Create alert
 * checks again, copies five texts into a newly opened performance-counter action chooser and
 * closes this window. Counter paths come from the counter-browse dialog, run against a query
 * opened only for that pick.
 */
#include "alerts/PerfmonManager.h"

#include "alerts/ActionChoosers.h"
#include "alerts/PickerParts.h"
#include "consoles/DomainServerBoxes.h"
#include "consoles/WindowParts.h"
#include "platform/pdh/Pdh.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/PanelLook.h"
#include "ui/TextLimits.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace alerts {

namespace {

using consoles::named;

constexpr int kWidth = 6480;
constexpr int kHeight = 5160;
constexpr int kBodyTop = 1080; // the rows' tops count from here
constexpr int kBottomTwips = 800;

// Every position and size in this window is given in twips and converted to pixels through
// twipsRect.
void place(QWidget* w, int l, int t, int width, int height) {
    w->setGeometry(ui::twipsRect(l, t, width, height));
}

// Every caption is one 285-twip line high; only its left, top and width vary.
QLabel* caption(QWidget* parent, const QString& text, int l, int t, int w) {
    auto* label = new QLabel(text, parent);
    place(label, l, t, w, 285);
    return label;
}

// A failed domain listing is reported as the socket tester reports it.
QList<consoles::DomainServerBoxes::Texts::Box> domainFailureBoxes() {
    return {{QStringLiteral(" Domain unreachable, no sufficient rights \r\n or connectivity to "
                            "reach this domain or server... "),
             ui::Vb::Exclamation}};
}

} // namespace

PerfmonManager::PerfmonManager() {
    setWindowTitle(QStringLiteral("Create alert for Perfmormance counter"));
    xpPanelH = consoles::headerPanel(this, QStringLiteral("Select performance counter to control"));
    place(xpPanelH, 0, 0, kWidth, 600);
    auto* heading =
        caption(this, QStringLiteral("Create a Performance counter alert"), 240, 720, 5800);
    heading->setObjectName(QStringLiteral("Label1"));

    auto* body = named(new ui::ThemedPanel(this), QStringLiteral("xpFrame1"));
    ui::PanelLook::body(body);
    // The body is inset 240 twips on each side, hence its width of 6480 - 480 = 6000 twips.
    place(body, 240, kBodyTop, kWidth - 480, 2880);

    caption(body, QStringLiteral(" Domain:"), 240, 480, 1800);
    ComboDomaine = named(new ui::ComboBox(body), QStringLiteral("ComboDomaine"));
    place(ComboDomaine, 2160, 360, 3615, 330);
    cmdAddCounter =
        named(new QPushButton(QStringLiteral("Select"), body), QStringLiteral("cmdAddCounter"));
    place(cmdAddCounter, 240, 840, 1400, 375);
    Text1 = named(new QLineEdit(body), QStringLiteral("Text1"));
    place(Text1, 2160, 840, 3615, 330);
    caption(body, QStringLiteral(" Select Rule: "), 240, 1440, 2000);
    Combo1 = named(new ui::ComboBox(body), QStringLiteral("Combo1"));
    place(Combo1, 5040, 1320, 735, 330);
    caption(body, QStringLiteral("Alarm value: "), 240, 1920, 2000);
    Text4 = named(new QLineEdit(body), QStringLiteral("Text4"));
    place(Text4, 3960, 1800, 1815, 330);
    caption(body, QStringLiteral("Server:"), 240, 2400, 1800);
    Text2 = named(new QLineEdit(body), QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    place(Text2, 2160, 2280, 3615, 330);

    xpPanelB = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    CmdVerify = named(new QPushButton(QStringLiteral("Verify parameters"), xpPanelB),
                      QStringLiteral("CmdVerify"));
    place(CmdVerify, 240, 200, 1800, 400);
    Command1 = named(new QPushButton(QStringLiteral("Create alert"), xpPanelB),
                     QStringLiteral("Command1"));
    place(Command1, 2160, 200, 1560, 400);
    CmdCancel =
        named(new QPushButton(QStringLiteral("Cancel"), xpPanelB), QStringLiteral("CmdCancel"));
    place(CmdCancel, 3840, 200, 1100, 400);
    CmdOK = named(new QPushButton(QStringLiteral("Close"), xpPanelB), QStringLiteral("CmdOK"));
    place(CmdOK, 5040, 200, 1100, 400);

    consoles::DomainServerBoxes::Texts texts;
    texts.domainBoxes = domainFailureBoxes();
    m_boxes = new consoles::DomainServerBoxes(ComboDomaine, nullptr, nullptr, texts, this);

    connect(Combo1, &ui::ComboBox::gotFocus, this, &PerfmonManager::Combo1_GotFocus);
    connect(cmdAddCounter, &QPushButton::clicked, this, &PerfmonManager::cmdAddCounter_Click);
    connect(CmdVerify, &QPushButton::clicked, this, &PerfmonManager::CmdVerify_Click);
    // The server box always names the server of the path in the counter box, a typed one too:
    // an alert is never handed over for one server with another's counter.
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& path) { Text2->setText(serverOfPath(path)); });
    connect(Command1, &QPushButton::clicked, this, &PerfmonManager::Command1_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &PerfmonManager::CmdCancel_Click);
    connect(CmdOK, &QPushButton::clicked, this, &PerfmonManager::CmdOK_Click);
    setCancelButton(CmdCancel);

    ui::liftTextLimits(this);
    setFixedTwipsSize(kWidth, kHeight);
}

PerfmonManager::~PerfmonManager() = default;

void PerfmonManager::load() {
    ui::PanelLook::apply(xpPanelH, xpPanelB);
    // Create alert stays hidden until a Verify succeeds, and any failed check hides it again.
    Command1->hide();
}

void PerfmonManager::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    // With no status bar the 800-twip band sits directly on the lower edge; the header follows
    // only the width and keeps its own height.
    dockBottom(this, xpPanelB, kBottomTwips, nullptr);
    xpPanelH->resize(width(), xpPanelH->height());
}

void PerfmonManager::FillDomainCombo() {
    m_boxes->FillDomainCombo();
}

void PerfmonManager::Combo1_GotFocus() {
    // The rule box always ends up with exactly these three items in this order. With any other
    // count, the list is rebuilt and the text typed before is put back. With three items, their
    // texts are rewritten in place.
    static const char* const rules[] = {">", "<", "="};
    const QString typed = Combo1->text();
    if (Combo1->count() != 3) {
        Combo1->clearItems();
        for (const char* rule : rules)
            Combo1->addItemText(QString::fromLatin1(rule));
        Combo1->setText(typed);
        return;
    }
    for (int i = 0; i < 3; ++i)
        Combo1->setItemText(i, QString::fromLatin1(rules[i]));
}

QString PerfmonManager::serverOfPath(const QString& path) {
    // For example, `\\SRV01\Processor(_Total)\% Processor Time` gives "SRV01". `\\SRV01` with no
    // later backslash gives empty because indexOf returns -1. `\\\x` also gives empty because the
    // backslash at index 2 leaves no name.
    if (!path.startsWith(QLatin1String("\\\\"))) return {};
    const qsizetype slash = path.indexOf(QLatin1Char('\\'), 2);
    return slash > 2 ? path.mid(2, slash - 2) : QString();
}

// Called with the query that cmdAddCounter_Click opened; that query is closed as soon as the pick
// is done.
void PerfmonManager::AddCounter(const QString& path, quint32 query) {
    quint32 handle = 0;
    pdh::PdhVbAddCounter(query, path, &handle);
    m_counter = handle;
    m_counterPath = path;
}

void PerfmonManager::cmdAddCounter_Click() {
    quint32 query = 0;
    // The window may be closed or deleted while the counter browse runs, so self and isLoaded are
    // checked before its boxes are touched.
    QPointer<PerfmonManager> self(this);
    if (pdh::PdhOpenQuery(QString(), 1, &query) != pdh::ERROR_SUCCESS) {
        // No counter can be picked now; the window stays as it was.
        ui::msgBox(QStringLiteral("OpenQuery failed "), ui::Vb::OKOnly);
        return;
    }
    const QString path = ui::interaction().chooseCounterPath(QStringLiteral("Select a Counter"), 0);
    if (self && isLoaded() && !path.isEmpty()) {
        AddCounter(path, query);
        Text1->setText(path); // and the server with it
    }
    // After a successful open, the query is closed whether or not a counter was picked.
    pdh::PdhCloseQuery(query);
}

bool PerfmonManager::ValidatePerfmonAlert() {
    // Boxes are checked in their on-screen order. Their texts are read before any focus moves, so
    // a focus handler that rewrites a box does not change its verdict.
    const struct {
        QWidget* box;
        QString text;
        const char* message;
    } order[] = {{ComboDomaine, ComboDomaine->text(), "Domain name missing !"},
                 {Text1, Text1->text(), "Perfomrmance counter missing !"},
                 {Combo1, Combo1->text(), "Rule missing ! "},
                 {Text4, Text4->text(), "Alarm value missing ! "}};
    QPointer<PerfmonManager> self(this);
    for (const auto& o : order) {
        if (!o.text.isEmpty()) continue;
        if (auto* combo = qobject_cast<ui::ComboBox*>(o.box))
            giveFocus(combo); // its focus handler runs, as a person's focus would run it
        else
            o.box->setFocus(Qt::OtherFocusReason);
        // The focus handler may have closed the window; then the check just fails without touching
        // anything else.
        if (!self || !isLoaded()) return false;
        Command1->hide();
        // A check that fails at "Create alert" leaves the way to check again.
        CmdVerify->show();
        ui::msgBox(QString::fromLatin1(o.message), ui::Vb::Information);
        return false;
    }
    return true;
}

void PerfmonManager::CmdVerify_Click() {
    QPointer<PerfmonManager> self(this);
    // A failed check has already left Verify visible; success hides Verify and shows Create alert.
    if (!ValidatePerfmonAlert() || !self || !isLoaded()) return;
    Command1->show();
    CmdVerify->hide();
}

void PerfmonManager::Command1_Click() {
    // The boxes may have been emptied since the check: an empty one stops the hand-over.
    QPointer<PerfmonManager> self(this);
    if (!ValidatePerfmonAlert() || !self || !isLoaded()) return;
    // The texts are copied before the chooser opens, so they do not depend on this window
    // outliving the open. Domain, server, counter path, rule and alarm value become the chooser's
    // Text1 to Text5.
    const QStringList values{ComboDomaine->text(), Text2->text(), Text1->text(), Combo1->text(),
                             Text4->text()};
    // If no chooser is opened, nothing is handed over, but the window still closes.
    if (SelectPerfmonsAlerts* chooser = ui::Forms::open<SelectPerfmonsAlerts>()) {
        chooser->Text1->setText(values[0]);
        chooser->Text2->setText(values[1]);
        chooser->Text3->setText(values[2]);
        chooser->Text4->setText(values[3]);
        chooser->Text5->setText(values[4]);
    }
    if (self && isLoaded()) closeForm();
}

// Cancel and Close both only close the form; no alert is handed over.
void PerfmonManager::CmdCancel_Click() {
    closeForm();
}

void PerfmonManager::CmdOK_Click() {
    closeForm();
}

} // namespace alerts
