/*
 * Builds and drives the "Check a service" window. It checks one service's state on a chosen
 * server, shows the service's display name, and starts or stops the service. The three pickers
 * feed a hidden check target of four line edits. Status and Refresh copy the pickers into it,
 * while VerifyService, Start and Stop read only the target, so Start and Stop act on what was last
 * checked rather than on what is currently typed. DomainServerBoxes handles the domain and server
 * boxes, the service box is refilled each time it gains focus, and messages go to the StatusPanels
 * on the bottom bar.
 */
#include "consoles/ServiceManageNowOnce.h"

#include "consoles/DomainServerBoxes.h"
#include "consoles/EnumServices.h"
#include "consoles/ServiceQuery.h"
#include "consoles/WindowParts.h"
#include "consoles/StatusPanels.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"
#include "ui/Lamp.h"
#include "ui/PanelLook.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace consoles {

namespace {

// Left, top and width are in twips; every caption is 285 twips high.
QLabel* caption(QWidget* parent, const QString& text, int l, int t, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(ui::twipsRect(l, t, w, 285));
    return label;
}
} // namespace

ServiceManageNowOnce::ServiceManageNowOnce(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Check a service"));
    setFixedTwipsSize(8400, 6000);
    m_header = headerPanel(this, QStringLiteral("Display Name service "));
    m_header->setGeometry(ui::twipsRect(0, 0, 8400, 600));

    const struct {
        const char* name;
        const char* label;
        ui::ComboBox** box;
    } pickers[] = {{"ComboDomaine", "Domain", &m_domain},
                   {"ComboServer", "Server", &m_server},
                   {"ComboService", "Service", &m_service}};
    // Rows sit 450 twips apart starting at 840 (840, 1290 and 1740), and each caption is 30 twips
    // lower than its box.
    int top = 840;
    for (const auto& p : pickers) {
        caption(this, QString::fromLatin1(p.label), 360, top + 30, 1100);
        *p.box = named(new ui::ComboBox(this), QString::fromLatin1(p.name));
        (*p.box)->setGeometry(ui::twipsRect(1500, top, 3000, 330));
        top += 450;
    }
    auto* filter = named(new ui::ThemedPanel(this), QStringLiteral("xpFrameFilter"));
    filter->setCaption(QStringLiteral("Filter"));
    ui::PanelLook::body(filter);
    filter->setGeometry(ui::twipsRect(4700, 780, 3500, 900));
    m_activeOnly = named(new QCheckBox(filter), QStringLiteral("SActInact"));
    m_activeOnly->setGeometry(ui::twipsRect(150, 420, 300, 300));
    caption(filter, QStringLiteral("Sorting only running services"), 480, 430, 2950);

    caption(this, QStringLiteral("Display name"), 360, 2250, 1300);
    m_displayName = named(new QLabel(this), QStringLiteral("Text1"));
    m_displayName->setGeometry(ui::twipsRect(1700, 2250, 6400, 285));

    auto* info = named(new ui::ThemedPanel(this), QStringLiteral("xpFrameInfo"));
    info->setCaption(QStringLiteral("Service informations"));
    ui::PanelLook::body(info);
    info->setGeometry(ui::twipsRect(360, 2700, 7740, 900));
    m_state = named(new QLabel(QStringLiteral("Service status"), info), QStringLiteral("Label8"));
    m_state->setGeometry(ui::twipsRect(150, 420, 6600, 285));
    // Both lamps are placed at the same point. load hides both, and afterwards only showState,
    // which receives both, changes them.
    m_green = named(new ui::Lamp(info), QStringLiteral("Shape1"));
    m_green->setColor(ui::vbColor(0x00C000));
    m_red = named(new ui::Lamp(info), QStringLiteral("Shape2"));
    m_red->setColor(ui::vbColor(0x0000FF));
    m_green->move(ui::twipsToPixels(7200), ui::twipsToPixels(430));
    m_red->move(m_green->pos());

    // The check target: copied by Status and Refresh, read by Start, Stop and the check.
    const struct {
        const char* name;
        QLineEdit** box;
    } targets[] = {{"DomainList", &m_targetDomain},
                   {"ServerList", &m_targetServer},
                   {"ServiceList", &m_targetService},
                   {"ServiceDisplay", &m_targetDisplay}};
    // The target edits get no geometry and load hides them, so they only hold text.
    for (const auto& t : targets)
        *t.box = named(new QLineEdit(this), QString::fromLatin1(t.name));

    const struct {
        const char* name;
        const char* caption;
        void (ServiceManageNowOnce::*handler)();
    } buttons[] = {{"Command2", "Status", &ServiceManageNowOnce::Command2_Click},
                   {"CmdDisp", "Display", &ServiceManageNowOnce::CmdDisp_Click},
                   {"Command1", "Start", &ServiceManageNowOnce::Command1_Click},
                   {"CmdStop", "Stop ", &ServiceManageNowOnce::CmdStop_Click},
                   {"Command3", "Refresh", &ServiceManageNowOnce::Command3_Click}};
    // Five buttons, 1400 twips wide and 1540 apart: lefts 360, 1900, 3440, 4980 and 6520.
    int left = 360;
    for (const auto& b : buttons) {
        auto* button = named(new QPushButton(QString::fromLatin1(b.caption), this),
                             QString::fromLatin1(b.name));
        button->setGeometry(ui::twipsRect(left, 3800, 1400, 400));
        connect(button, &QPushButton::clicked, this, b.handler);
        left += 1540;
    }

    m_bottom = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    m_bottom->setGeometry(ui::twipsRect(0, 4440, 8400, 900));
    auto* close =
        named(new QPushButton(QStringLiteral("Close"), m_bottom), QStringLiteral("CmdOK"));
    close->setGeometry(ui::twipsRect(6800, 250, 1300, 400));
    connect(close, &QPushButton::clicked, this, [this] { closeForm(); });

    m_bar = named(new ui::StatusBar(4, this), QStringLiteral("BarStatus"));
    m_status = new StatusPanels(m_bar, this);
    DomainServerBoxes::Texts texts;
    // The unreachable-server message is set to the domain one, so both failures show the same
    // text.
    texts.serverUnreachable = texts.domainUnreachable;
    m_boxes = new DomainServerBoxes(m_domain, m_server, m_status, texts, this);
    // The service list is rebuilt each time its box gets focus, from the server box's current
    // text.
    connect(m_service, &ui::ComboBox::gotFocus, this, &ServiceManageNowOnce::FillServiceCombo);
}

void ServiceManageNowOnce::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    layoutFrame();
}

bool ServiceManageNowOnce::event(QEvent* event) {
    // A LayoutRequest also runs layoutFrame, so the bar follows changes in its texts even without
    // a resize.
    if (event->type() == QEvent::LayoutRequest) layoutFrame();
    return ui::Form::event(event);
}

void ServiceManageNowOnce::layoutFrame() {
    // heightForWidth gives the bar the height its texts need at the full width. The bottom panel
    // sits 900 twips high, directly above the bar.
    const int barHeight = m_bar->heightForWidth(width());
    m_bar->setGeometry(0, height() - barHeight, width(), barHeight);
    m_bottom->setGeometry(0, height() - barHeight - ui::twipsToPixels(900), width(),
                          ui::twipsToPixels(900));
    m_header->resize(width(), m_header->height());
}

// With the lamps hidden, no state shows until the first check. The hidden target edits stay
// readable by code.
void ServiceManageNowOnce::load() {
    ui::PanelLook::apply(m_header, m_bottom);
    m_green->hide();
    m_red->hide();
    for (QLineEdit* t : {m_targetDomain, m_targetServer, m_targetService, m_targetDisplay})
        t->hide();
}

void ServiceManageNowOnce::FillServiceCombo() {
    // The checkbox picks the state argument for EnumServiceNames: 1 when checked, else 3.
    const quint32 state = m_activeOnly->isChecked() ? 1 : 3;
    QStringList names;
    QPointer<ServiceManageNowOnce> self(this);
    const bool ok = EnumServices::EnumServiceNames(state, m_server->text(), names);
    // self and isLoaded are checked after the call, so a window destroyed or unloaded during it is
    // left untouched.
    if (!self || !isLoaded()) return;
    // The typed text is saved before clearItems and put back after the new names are added. On a
    // failed enumeration it is not restored, and the box is left empty.
    const QString typed = m_service->text();
    m_service->clearItems();
    if (!ok) {
        m_status->show(4, QStringLiteral("No administrator's rights!"));
        return;
    }
    for (const QString& n : names)
        m_service->addItemText(n);
    m_service->setText(typed);
}

void ServiceManageNowOnce::CheckServiceTarget() {
    const struct {
        ui::ComboBox* box;
        const char* message;
    } order[] = {{m_domain, "Domain missing !"},
                 {m_server, "Server missing !"},
                 {m_service, "Service missing !"}};
    // Only the first empty box, in the order domain, server, service, gets focus and a message.
    for (const auto& o : order) {
        if (o.box->text().isEmpty()) {
            o.box->setFocus(Qt::OtherFocusReason);
            m_status->show(4, QString::fromLatin1(o.message));
            return; // the check goes on regardless
        }
    }
}

void ServiceManageNowOnce::ReCheckService() {
    CheckServiceTarget();
    // The display-name label is copied too, so the target keeps the name that was shown when it
    // was checked.
    m_targetDomain->setText(m_domain->text());
    m_targetServer->setText(m_server->text());
    m_targetService->setText(m_service->text());
    m_targetDisplay->setText(m_displayName->text());
    VerifyService();
}

void ServiceManageNowOnce::VerifyService() {
    const ServiceQuery::Status s =
        ServiceQuery::verify(m_targetServer->text(), m_targetService->text(), {});
    // When the result has no state, the label and lamps keep what they showed before.
    if (s.state) ServiceQuery::showState(*s.state, m_state, m_green, m_red);
}

// Status clears panel 4 and Refresh clears panel 3; both then copy the pickers and check.
void ServiceManageNowOnce::Command2_Click() {
    m_status->show(4, QString());
    ReCheckService();
}

void ServiceManageNowOnce::Command3_Click() {
    m_status->show(3, QString());
    ReCheckService();
}

void ServiceManageNowOnce::CmdDisp_Click() {
    m_status->show(4, QString());
    // Display reads the pickers directly, not the check target, and changes the label only when a
    // name comes back.
    if (const auto name = ServiceQuery::queryDisplayName(m_server->text(), m_service->text(), {}))
        m_displayName->setText(*name);
}

void ServiceManageNowOnce::runCommand(const QString& doing, const QString& verb) {
    // Server and service are read before the question is shown, so the command uses the target as
    // it stood when the question was asked.
    const QString server = m_targetServer->text();
    const QString service = m_targetService->text();
    QPointer<ServiceManageNowOnce> self(this);
    const int answer = ui::msgBox(doing + service + QStringLiteral(" on ") + server, ui::Vb::YesNo);
    // The window may be closed while the question waits, so nothing is touched unless it still
    // exists and is loaded.
    if (!self || !isLoaded()) return;
    if (answer == ui::Vb::Yes) {
        // This message is set before the command runs.
        m_status->show(4, QStringLiteral("Operation done"));
        ServiceQuery::runServiceCommand(server, verb, service);
    } else {
        m_status->show(4, QStringLiteral("Operation cancelled"));
    }
    // Panel 3 asks for a Refresh after either answer, since the lamps still show the state from
    // before the command.
    m_status->show(3, QStringLiteral("Refresh"));
}

void ServiceManageNowOnce::Command1_Click() {
    runCommand(QStringLiteral("Starting service "), QStringLiteral("start"));
}

void ServiceManageNowOnce::CmdStop_Click() {
    runCommand(QStringLiteral("Stopping service "), QStringLiteral("stop"));
}

QSize ServiceManageNowOnce::sizeHint() const {
    // The same 8400 by 6000 twips that the constructor fixes.
    return {ui::twipsToPixels(8400), ui::twipsToPixels(6000)};
}

} // namespace consoles
