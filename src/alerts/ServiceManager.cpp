/*
 * Builds the service picker window in code and runs its handlers: three combo boxes for domain,
 * server and service, a "running only" check box, a display-name box and the buttons. The domain
 * and server boxes are handed to a DomainServerBoxes helper along with the two failure boxes. The
 * service box is refilled by EnumServices each time it gets focus, and the check box is read at
 * that moment. "Display" asks ServiceQuery for the display name and shows a box for each failed
 * step. "Create alert" checks that all three boxes are filled, copies the four texts into a
 * SelectServicesAlerts form it opens, then closes this window.
 */
#include "alerts/ServiceManager.h"

#include "alerts/ActionChoosers.h"
#include "alerts/PickerParts.h"
#include "consoles/DomainServerBoxes.h"
#include "consoles/EnumServices.h"
#include "consoles/ServiceQuery.h"
#include "consoles/StatusPanels.h"
#include "consoles/WindowParts.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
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

namespace alerts {

namespace {

using consoles::named;

// Window size in twips. 800 twips is the height given to the bottom button panel when it is docked
// above the status bar.
constexpr int kWidth = 8400;
constexpr int kHeight = 5700;
constexpr int kBottomTwips = 800;

// Texts of the two boxes shown when an enumeration or a domain/server fill fails.
const QString kUnreachable = QStringLiteral(" Domain unreachable! ");
const QString kNoRights = QStringLiteral(
    " You have no sufficient rights or connectivity to reach this domain or server...");

// The two boxes of a failed fill, in place of the consoles' panel text.
QList<consoles::DomainServerBoxes::Texts::Box> failureBoxes() {
    // The Information box comes first, then the Exclamation box. Both showFailureBoxes and
    // DomainServerBoxes show them in this list's order.
    return {{kUnreachable, ui::Vb::Information}, {kNoRights, ui::Vb::Exclamation}};
}

void showFailureBoxes() {
    for (const auto& box : failureBoxes())
        ui::msgBox(box.prompt, box.style);
}

// Gives the message prefix for the step where the display-name lookup failed; the caller appends
// the code. For example, ServiceOpen with code 123 shows "Error - CmdDisplay - OpenService 123".
QString displayStepText(ServiceQuery::Step step) {
    switch (step) {
    case ServiceQuery::Step::ManagerOpen:
        return QStringLiteral("Error - CmdDisplay - OpenSCManager ");
    case ServiceQuery::Step::ServiceOpen:
        return QStringLiteral("Error - CmdDisplay - OpenService ");
    case ServiceQuery::Step::StatusQuery:
        return QStringLiteral("Error - CmdDisplay - QueryServiceStatus ");
    case ServiceQuery::Step::ConfigSize:
        return QStringLiteral("Error -CmdDisplay - QueryServiceConfig 1 ");
    case ServiceQuery::Step::Config:
        return QStringLiteral("Error - CmdDisplay - QueryServiceConfig 2 ");
    }
    // Reached only for a value outside the enumerators; the message then holds the code alone.
    return {};
}

} // namespace

ServiceManager::ServiceManager() {
    using ui::twipsRect;
    setWindowTitle(QStringLiteral("     Select a service to check"));

    xpPanelH = consoles::headerPanel(this, QStringLiteral("Select Service to control"));
    xpPanelH->setGeometry(twipsRect(0, 0, kWidth, 600));

    auto* frame = named(new ui::ThemedPanel(this), QStringLiteral("xpFrame1"));
    frame->setCaption(QStringLiteral("Selection"));
    ui::PanelLook::body(frame);
    frame->setGeometry(twipsRect(360, 840, kWidth - 720, 2460));
    // Each row makes a label and a combo box and stores the box through the pointer, which sets
    // ComboDomaine, ComboServer and ComboService in turn.
    const struct {
        const char* name;
        const char* label;
        ui::ComboBox** box;
    } pickers[] = {{"ComboDomaine", "Domain", &ComboDomaine},
                   {"ComboServer", "Server", &ComboServer},
                   {"ComboService", "Service", &ComboService}};
    // Rows are 600 twips apart: combo tops are 420, 1020 and 1620, and labels sit 40 lower at 460,
    // 1060 and 1660.
    int top = 420;
    for (const auto& p : pickers) {
        auto* label = new QLabel(QString::fromLatin1(p.label), frame);
        label->setGeometry(twipsRect(240, top + 40, 1100, 285));
        *p.box = named(new ui::ComboBox(frame), QString::fromLatin1(p.name));
        (*p.box)->setGeometry(twipsRect(1400, top, 3300, 330));
        top += 600;
    }
    // The check box and its caption share the first row's label height, 460.
    SActInact = named(new QCheckBox(frame), QStringLiteral("SActInact"));
    SActInact->setGeometry(twipsRect(4920, 460, 300, 300));
    auto* only = new QLabel(QStringLiteral("Only running services"), frame);
    only->setGeometry(twipsRect(5260, 460, 2300, 285));

    // The button pack: the display name and the two actions.
    Text1 = named(new QLineEdit(this), QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(360, 3500, 4640, 330));
    CmdDisplay =
        named(new QPushButton(QStringLiteral("Display"), this), QStringLiteral("CmdDisplay"));
    CmdDisplay->setGeometry(twipsRect(5160, 3470, 1300, 400));
    Command1 =
        named(new QPushButton(QStringLiteral("Create alert"), this), QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(6600, 3470, 1440, 400));

    // The bottom panel gets no geometry here; dockBottom places it on each resize and layout
    // request.
    xpPanelB = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    CmdCancel =
        named(new QPushButton(QStringLiteral("Cancel"), xpPanelB), QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(kWidth - 3240, 200, 1300, 400));
    CmdOK = named(new QPushButton(QStringLiteral("Close"), xpPanelB), QStringLiteral("CmdOK"));
    CmdOK->setGeometry(twipsRect(kWidth - 1740, 200, 1300, 400));

    BarStatus = named(new ui::StatusBar(4, this), QStringLiteral("BarStatus"));
    m_status = new consoles::StatusPanels(BarStatus, this);
    // The same two failure boxes serve both a failed domain fill and a failed server fill.
    consoles::DomainServerBoxes::Texts texts;
    texts.domainBoxes = failureBoxes();
    texts.serverBoxes = failureBoxes();
    m_boxes = new consoles::DomainServerBoxes(ComboDomaine, ComboServer, m_status, texts, this);

    // The service list is never filled at construction. Each focus on the box enumerates again, so
    // a change to the server or to the check box shows on the next focus.
    connect(ComboService, &ui::ComboBox::gotFocus, this, &ServiceManager::FillServiceCombo);
    connect(CmdDisplay, &QPushButton::clicked, this, &ServiceManager::CmdDisplay_Click);
    connect(Command1, &QPushButton::clicked, this, &ServiceManager::Command1_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &ServiceManager::CmdCancel_Click);
    connect(CmdOK, &QPushButton::clicked, this, &ServiceManager::CmdOK_Click);
    setCancelButton(CmdCancel);

    ui::liftTextLimits(this);
    setFixedTwipsSize(kWidth, kHeight);
}

ServiceManager::~ServiceManager() = default;

void ServiceManager::load() {
    // Applies the themed look to the header and bottom panels when the form loads.
    ui::PanelLook::apply(xpPanelH, xpPanelB);
}

void ServiceManager::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // m_shown limits the focus move to the first show; later shows keep whatever focus the user
    // left.
    if (m_shown) return;
    m_shown = true;
    // Nothing is filled at load: the first focus goes to a control that browses nothing, so
    // that the user's first click into a box fills it.
    SActInact->setFocus(Qt::OtherFocusReason);
}

void ServiceManager::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    // The bottom panel is docked above the status bar, and the header is stretched to the full
    // width, keeping its height.
    dockBottom(this, xpPanelB, kBottomTwips, BarStatus);
    xpPanelH->resize(width(), xpPanelH->height());
}

bool ServiceManager::event(QEvent* event) {
    // Re-docks on layout requests too, not only on resizes.
    if (event->type() == QEvent::LayoutRequest) dockBottom(this, xpPanelB, kBottomTwips, BarStatus);
    return ui::Form::event(event);
}

void ServiceManager::presetTarget(const QString& domain, const QString& server,
                                  const QString& service) {
    ComboDomaine->setText(domain);
    ComboServer->setText(server);
    ComboService->setText(service);
}

void ServiceManager::FillServiceCombo() {
    // The check box counts from the next focus on: it is read here, not when it changes.
    const quint32 state = SActInact->isChecked() ? 1 : 3;
    QStringList names;
    // The enumeration may run other code. If the window was destroyed or unloaded meanwhile,
    // nothing further is touched.
    QPointer<ServiceManager> self(this);
    const bool ok = EnumServices::EnumServiceNames(state, ComboServer->text(), names);
    if (!self || !isLoaded()) return;
    // The typed text is saved across clearItems and put back, so the user's entry survives the
    // refill even when enumeration fails.
    const QString typed = ComboService->text();
    ComboService->clearItems();
    ComboService->setText(typed);
    // On failure the list stays empty and the two failure boxes are shown.
    if (!ok) {
        showFailureBoxes();
        return;
    }
    // Names are added in the order EnumServiceNames returned them.
    for (const QString& name : names)
        ComboService->addItemText(name);
}

void ServiceManager::CmdDisplay_Click() {
    QPointer<ServiceManager> self(this);
    // queryDisplayName calls this once for each failed step, with that step's code.
    const auto report = [](ServiceQuery::Step step, quint32 code) {
        // Only a refused service open comes without an icon.
        const int style = step == ServiceQuery::Step::ServiceOpen ? int(ui::Vb::OKOnly)
                                                                  : int(ui::Vb::Exclamation);
        ui::msgBox(displayStepText(step) + QString::number(code), style);
    };
    // An empty result leaves Text1 holding what it had.
    const std::optional<QString> name =
        ServiceQuery::queryDisplayName(ComboServer->text(), ComboService->text(), report);
    if (!self || !isLoaded()) return;
    if (name) Text1->setText(*name);
}

bool ServiceManager::CheckServiceTarget() {
    // Boxes are checked in this order, so with domain and service both empty, only "Domain missing
    // !" is shown.
    const struct {
        ui::ComboBox* box;
        const char* message;
    } order[] = {{ComboDomaine, "Domain missing !"},
                 {ComboServer, "Server missing !"},
                 {ComboService, "Service missing !"}};
    QPointer<ServiceManager> self(this);
    for (const auto& o : order) {
        if (!o.box->text().isEmpty()) continue;
        // Giving focus to ComboService fires its gotFocus fill, which can show boxes itself; the
        // guard stops here if the window went away during that.
        giveFocus(o.box);
        if (!self || !isLoaded()) return false;
        ui::msgBox(QString::fromLatin1(o.message), ui::Vb::Information);
        return false;
    }
    return true;
}

void ServiceManager::Command1_Click() {
    if (!CheckServiceTarget()) return;
    // The display name goes as it stands, also one looked up for an earlier service: the
    // chooser reads it nowhere.
    const QStringList values{ComboDomaine->text(), ComboServer->text(), ComboService->text(),
                             Text1->text()};
    QPointer<ServiceManager> self(this);
    // If the chooser cannot be opened, nothing is copied, but this window still closes.
    if (SelectServicesAlerts* chooser = ui::Forms::open<SelectServicesAlerts>()) {
        chooser->Text1->setText(values[0]);
        chooser->Text2->setText(values[1]);
        chooser->Text3->setText(values[2]);
        chooser->Text4->setText(values[3]);
    }
    // Closes only when the window outlived the chooser's opening and is still loaded.
    if (self && isLoaded()) closeForm();
}

void ServiceManager::CmdCancel_Click() {
    closeForm();
}

void ServiceManager::CmdOK_Click() {
    closeForm();
}

} // namespace alerts
