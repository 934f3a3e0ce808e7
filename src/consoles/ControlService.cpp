/*
 * Builds and runs the "Service Status" window. The constructor lays out a header, four labelled
 * line edits, a status row with a state label and two lamps, and a row of four buttons, all in
 * twips. VerifyService asks ServiceQuery::verify about the service named in the server and service
 * boxes, then shows the state on the label and lamps and fills the display name. Start and Stop
 * announce the action in a message box before running the service command. Refresh passes the work
 * to an open ServiceManagerNow when there is one, and Close clears the status row before closing.
 */
#include "consoles/ControlService.h"

#include "consoles/ServiceManagerNow.h"
#include "consoles/ServiceQuery.h"
#include "consoles/WindowParts.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/Lamp.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace consoles {

ControlService::ControlService(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Service Status"));
    setFixedTwipsSize(6600, 4500);
    m_header = headerPanel(this, QStringLiteral("API Service Status"));
    m_header->setGeometry(ui::twipsRect(0, 0, 6600, 600));

    const struct {
        const char* name;
        const char* caption;
        QLineEdit** box;
    } boxes[] = {{"DomainList", "Domain: ", &m_domain},
                 {"ServerList", "Server: ", &m_server},
                 {"ServiceList", "Service: ", &m_service},
                 {"ServiceDisplay", "Display name:", &m_display}};
    // Rows start at 840 and step 450 twips, so the boxes sit at 840, 1290, 1740 and 2190, and top
    // ends at 2640 for the status row.
    int top = 840;
    for (const auto& b : boxes) {
        auto* l = new QLabel(QString::fromLatin1(b.caption), this);
        l->setGeometry(ui::twipsRect(360, top + 30, 1500, 285));
        *b.box = named(new QLineEdit(this), QString::fromLatin1(b.name));
        (*b.box)->setGeometry(ui::twipsRect(1900, top, 4300, 330));
        top += 450;
    }
    auto* statusCaption = new QLabel(QStringLiteral("Service status :"), this);
    // The status row sits 90 twips below the last step, at 2730.
    statusCaption->setGeometry(ui::twipsRect(360, top + 90, 1500, 285));
    m_state = named(new QLabel(this), QStringLiteral("Label8"));
    m_state->setGeometry(ui::twipsRect(1900, top + 90, 3900, 285));
    m_green = named(new ui::Lamp(this), QStringLiteral("Shape1"));
    m_green->setColor(ui::vbColor(0x00C000));
    m_red = named(new ui::Lamp(this), QStringLiteral("Shape2"));
    m_red->setColor(ui::vbColor(0x0000FF));
    m_green->move(ui::twipsToPixels(5900), ui::twipsToPixels(top + 90));
    // Both lamps share one spot. load and Close hide both, so neither shows until a state is
    // displayed.
    m_red->move(m_green->pos());

    const struct {
        const char* name;
        const char* caption;
        void (ControlService::*handler)();
    } buttons[] = {{"Command1", "Start", &ControlService::Command1_Click},
                   {"Command2", "Stop", &ControlService::Command2_Click},
                   {"Command3", "Refresh", &ControlService::Command3_Click},
                   {"CmdRetour", "Close", &ControlService::CmdRetour_Click}};
    // Buttons step 1500 twips from 360, giving 360, 1860, 3360 and 4860. Each is 1350 wide, so the
    // last ends at 6210, inside the 6600 form.
    int left = 360;
    for (const auto& b : buttons) {
        auto* button = named(new QPushButton(QString::fromLatin1(b.caption), this),
                             QString::fromLatin1(b.name));
        button->setGeometry(ui::twipsRect(left, 3600, 1350, 400));
        connect(button, &QPushButton::clicked, this, b.handler);
        left += 1500;
    }
}

void ControlService::load() {
    ui::PanelLook::header(m_header);
    m_green->hide();
    m_red->hide();
}

void ControlService::VerifyService() {
    // The failed step is ignored; only its code reaches the box.
    const auto warn = [](ServiceQuery::Step, quint32 code) {
        // The pending run-time error is none here: its number 0 and an empty description.
        ui::msgBox(QStringLiteral("Error : ") + QString::number(code) + QStringLiteral(" 0 "),
                   int(ui::Vb::OKOnly) | int(ui::Vb::Exclamation));
    };
    QPointer<ControlService> self(this);
    const ServiceQuery::Status s = ServiceQuery::verify(m_server->text(), m_service->text(), warn);
    // A warning box may have let this window be deleted or unloaded. In that case the result is
    // dropped without touching any widget.
    if (!self || !isLoaded()) return;
    if (s.state) ServiceQuery::showState(*s.state, m_state, m_green, m_red);
    if (s.displayName) m_display->setText(*s.displayName);
}

void ControlService::runCommand(const QString& doing, const QString& verb) {
    // Server and service are read before the modal box, so edits made while it is open do not
    // change the command that runs.
    const QString server = m_server->text();
    const QString service = m_service->text();
    // The announcement reads, for example, "Stopping service X on Y" for service X and server Y.
    // The command runs only after the box is dismissed.
    ui::msgBox(doing + service + QStringLiteral(" on ") + server);
    ServiceQuery::runServiceCommand(server, verb, service);
}

void ControlService::Command1_Click() {
    runCommand(QStringLiteral("Starting service "), QStringLiteral("start"));
}

void ControlService::Command2_Click() {
    runCommand(QStringLiteral("Stopping service "), QStringLiteral("stop"));
}

void ControlService::Command3_Click() {
    // Without an open service console the window checks what its own boxes say.
    if (auto* console = ui::Forms::find<ServiceManagerNow>())
        console->ReCheckService();
    else
        VerifyService();
}

void ControlService::CmdRetour_Click() {
    m_state->clear();
    m_green->hide();
    m_red->hide();
    closeForm();
}

// Same 6600 x 4500 twips as the fixed size set in the constructor.
QSize ControlService::sizeHint() const {
    return {ui::twipsToPixels(6600), ui::twipsToPixels(4500)};
}

} // namespace consoles
