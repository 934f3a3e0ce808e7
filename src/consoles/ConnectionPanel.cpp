/*
 * Builds and runs a reusable connection block on a host window: domain and server boxes, user and
 * password boxes, a two-choice logon frame, connect and disconnect buttons with off and on lamps,
 * and a progress label and bar. PanelConfig picks captions, object names, which widgets show and
 * which status panels each step clears. Hooks let the host clear its list, list the connected
 * services and hear of a failure. ConnectWmi connects to the server box's machine, stores the
 * services, emits connectionChanged(true) and then runs the listing hook. fail and DisconnectWmi
 * drop the services and emit connectionChanged(false) only when a connection was held. Browsing,
 * connecting and disconnecting do nothing while m_busy is set.
 */
#include "consoles/ConnectionPanel.h"

#include "consoles/StatusPanels.h"
#include "consoles/WindowParts.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Locator.h"
#include "platform/wmi/WmiError.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"
#include "ui/Lamp.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>

namespace consoles {

namespace {

// A label carrying the given object name and text, parented to the host.
QLabel* label(QWidget* host, const QString& name, const QString& text) {
    return named(new QLabel(text, host), name);
}

void place(QWidget* w, int l, int t, int width, int height) {
    w->setGeometry(ui::twipsRect(l, t, width, height));
}
} // namespace

ConnectionPanel::ConnectionPanel(QWidget* host, StatusPanels* status, PanelConfig config,
                                 Hooks hooks)
    : QObject(host), m_status(status), m_config(std::move(config)), m_hooks(std::move(hooks)) {
    // Every widget is created on the host, except the two options, which sit in the frame;
    // placeDefault or the host gives them their geometry.
    setObjectName(QStringLiteral("ConnectionPanel"));
    m_domainLabel = label(host, QStringLiteral("lblDomain"), m_config.domainLabel);
    m_serverLabel = label(host, QStringLiteral("lblServer"), m_config.serverLabel);
    m_userLabel = label(host, QStringLiteral("lblUsername"), QStringLiteral("Username:"));
    m_passwordLabel = label(host, QStringLiteral("lblPassword"), QStringLiteral("Password:"));
    m_domain = named(new ui::ComboBox(host), QStringLiteral("ComboDomaine"));
    m_server = named(new ui::ComboBox(host), QStringLiteral("ComboServer"));
    m_frame = named(new ui::ThemedPanel(host), m_config.frameName);
    m_frame->setCaption(m_config.frameCaption);
    ui::PanelLook::body(m_frame);
    m_option1 = named(new QRadioButton(QStringLiteral("Current logon "), m_frame),
                      QStringLiteral("Option1"));
    m_option3 = named(new QRadioButton(QStringLiteral("Other credential"), m_frame),
                      QStringLiteral("Option3"));
    m_user = named(new QLineEdit(host), QStringLiteral("txtUsername"));
    m_password = named(new QLineEdit(host), QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    m_connect = named(new QPushButton(m_config.connectCaption, host), m_config.connectButtonName);
    m_disconnect =
        named(new QPushButton(QStringLiteral("Disconnect"), host), QStringLiteral("Disconnect"));
    m_off = named(new ui::Lamp(host), QStringLiteral("Shape1"));
    m_off->setColor(ui::vbColor(0x0000FF));
    m_on = named(new ui::Lamp(host), QStringLiteral("Shape2"));
    m_on->setColor(ui::vbColor(0x00FF00));
    for (ui::Lamp* lamp : {m_off, m_on})
        lamp->setFixedSize(ui::twipsToPixels(135), ui::twipsToPixels(135));
    m_progressLabel = named(new QLabel(host), QStringLiteral("ProgressLabel1"));
    m_progress = named(new QProgressBar(host), QStringLiteral("xpProgress1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // The domain and server boxes get the browse texts from the config.
    m_boxes = new DomainServerBoxes(m_domain, m_server, status, m_config.browse, this);

    // With connectButtonConnects false, the connect button does nothing here, and the host can
    // connect its own handler to the click.
    if (m_config.connectButtonConnects)
        connect(m_connect, &QPushButton::clicked, this, &ConnectionPanel::connectClicked);
    connect(m_disconnect, &QPushButton::clicked, this, &ConnectionPanel::disconnectClicked);
    connect(m_option1, &QRadioButton::clicked, this, &ConnectionPanel::option1Clicked);
    connect(m_option3, &QRadioButton::clicked, this, &ConnectionPanel::option3Clicked);

    // Without buttons, the connect and disconnect buttons, both lamps and the progress bar are
    // hidden, and setLamps never shows the lamps again.
    if (!m_config.withButtons) {
        const std::initializer_list<QWidget*> unused{m_connect, m_disconnect, m_off, m_on,
                                                     m_progress};
        for (QWidget* w : unused)
            w->hide();
    }
    if (m_config.browseDropsConnection) {
        // The panel decides when the boxes browse: not while the window lists.
        disconnect(m_domain, &ui::ComboBox::gotFocus, m_boxes, nullptr);
        disconnect(m_server, &ui::ComboBox::gotFocus, m_boxes, nullptr);
        connect(m_domain, &ui::ComboBox::gotFocus, this, [this] { browseFocus(true); });
        connect(m_server, &ui::ComboBox::gotFocus, this, [this] { browseFocus(false); });
    }
}

// Reached only through the focus lambdas, which exist only when browseDropsConnection holds a
// value. A true value drops the connection before the box refills; false refills it and keeps the
// connection.
void ConnectionPanel::browseFocus(bool domainBox) {
    if (m_busy) return;
    if (*m_config.browseDropsConnection) DisconnectWmi();
    if (domainBox)
        m_boxes->FillDomainCombo();
    else
        m_boxes->FillServerCombo();
}

void ConnectionPanel::placeDefault(int l, int t) {
    // A wider label column narrows the boxes: the logon frame keeps its place. The column holds
    // the widest label and a gap before the boxes, whatever the font.
    constexpr int kGapTwips = 90;
    int lw = m_config.labelWidth;
    for (const QLabel* label : {m_domainLabel, m_serverLabel, m_userLabel, m_passwordLabel})
        lw = std::max(lw, ui::pixelsToTwips(label->sizeHint().width()) + kGapTwips);
    const int bw = 3600 - lw;
    place(m_domainLabel, l, t + 40, lw, 285);
    place(m_domain, l + lw, t, bw, 330);
    place(m_serverLabel, l, t + 460, lw, 285);
    place(m_server, l + lw, t + 420, bw, 330);
    place(m_userLabel, l, t + 880, lw, 285);
    place(m_user, l + lw, t + 840, bw, 330);
    place(m_passwordLabel, l, t + 1300, lw, 285);
    place(m_password, l + lw, t + 1260, bw, 330);
    // The logon frame and the buttons start at l + 3800, 200 twips right of the boxes' end; the
    // option positions are relative to the frame.
    place(m_frame, l + 3800, t - 60, 2400, 1140);
    place(m_option1, 150, 330, 2100, 330);
    place(m_option3, 150, 690, 2100, 330);
    place(m_connect, l + 3800, t + 1230, 1150, 400);
    place(m_disconnect, l + 5050, t + 1230, 1150, 400);
    m_off->move(ui::twipsToPixels(l + 6350), ui::twipsToPixels(t + 1360));
    // Both lamps share one spot; setLamps shows only one of them at a time.
    m_on->move(m_off->pos());
}

QString ConnectionPanel::domain() const {
    return m_domain->text();
}

QString ConnectionPanel::server() const {
    return m_server->text();
}

void ConnectionPanel::setLamps(bool connected) {
    if (!m_config.withButtons) return;
    m_off->setVisible(!connected);
    m_on->setVisible(connected);
}

// The state a host sets at load: current logon, credential boxes hidden and no connection; reset
// emits connectionChanged(false) only if a connection was held.
void ConnectionPanel::setLoadState() {
    m_option1->setChecked(true);
    m_domain->show();
    m_server->show();
    m_user->hide();
    m_password->hide();
    reset();
}

void ConnectionPanel::reset() {
    const bool was = m_isConnected;
    m_isConnected = false;
    setLamps(false);
    m_services = wmi::Services();
    if (was) emit connectionChanged(false);
}

void ConnectionPanel::option1Clicked() {
    m_option1->setChecked(true);
    m_domain->show();
    m_server->show();
    m_user->hide();
    m_password->hide();
}

void ConnectionPanel::option3Clicked() {
    m_option3->setChecked(true);
    m_domain->show();
    // Other credential also shows the user and password boxes, which ConnectWmi reads for this
    // choice.
    m_user->show();
    m_password->show();
}

// Clears the list, panels 2 to 4 (and 1 when asked), the progress label and bar.
void ConnectionPanel::clearWindow(bool panel1) {
    if (m_hooks.clearList) m_hooks.clearList();
    if (m_status) m_status->clear(panel1 ? 1 : 2, 4);
    m_progressLabel->clear();
    m_progress->setValue(0);
}

// A button press clears the whole window, panel 1 included, before it connects.
void ConnectionPanel::connectClicked() {
    if (m_busy) return;
    clearWindow(true);
    ConnectWmi();
}

void ConnectionPanel::ConnectWmi() {
    if (m_busy) return;
    if (m_config.connectClearsPanels) m_status->clear(1, 3);
    const QString target = m_server->text();
    // With no server, noServerBox decides between a message box and panel 4 for the noServer text;
    // nothing else changes.
    if (target.isEmpty()) {
        if (m_config.noServerBox)
            ui::msgBox(m_config.noServer, ui::Vb::Exclamation);
        else
            m_status->show(4, m_config.noServer);
        return;
    }
    QPointer<ConnectionPanel> self(this);
    try {
        QString user;
        QString password;
        if (m_option1->isChecked()) {
            m_status->show(1, QStringLiteral("Connecting..."));
            m_status->show(4, QStringLiteral("Current session"));
        } else if (m_option3->isChecked()) {
            if (m_config.credentialBranchClears) clearWindow(false);
            m_status->show(1, QStringLiteral("Connecting..."));
            m_connectionUser = m_domain->text() + QLatin1Char('\\') + m_user->text();
            m_status->show(4, m_connectionUser);
            user = m_connectionUser;
            password = m_password->text();
        } else {
            return;
        }
        // A new attempt replaces the old connection, whatever its outcome.
        m_services = wmi::Services();
        const wmi::Locator locator;
        wmi::Services services = locator.ConnectServer(target, m_config.nameSpace, user, password);
        services.setImpersonationLevel(3);
        services.setAuthenticationLevel(0);
        m_services = services;
        m_connectedServer = target;
        m_lastErrorNumber = 0;
        m_isConnected = true;
        setLamps(true);
        m_status->show(1, QStringLiteral("Connected"));
        emit connectionChanged(true);
    } catch (const PlatformError& e) {
        fail(e.number(), e.description());
        return;
    } catch (const std::exception& e) {
        fail(wmi::GenericFailure, QString::fromLocal8Bit(e.what()));
        return;
    }
    // The listing runs only if the panel survived and is still connected and the host gave a
    // listing hook; the services are copied first so the hook has them even if the panel goes.
    if (!self || !m_isConnected || !m_hooks.listing) return;
    // The listing may pump events, so this panel may be gone when it returns.
    const wmi::Services services = m_services;
    // listingFailsConnection decides whether an exception from the listing turns into a connection
    // failure; without it, exceptions from the hook are not caught here.
    if (!m_config.listingFailsConnection) {
        m_hooks.listing(services); // it reports its own failures
        return;
    }
    try {
        m_hooks.listing(services);
    } catch (const PlatformError& e) {
        if (self) fail(e.number(), e.description());
    } catch (const std::exception& e) {
        if (self) fail(wmi::GenericFailure, QString::fromLocal8Bit(e.what()));
    }
}

// Records the error number, puts the description in the progress label, sets panel 1 and clears 2
// to 4, runs the host's failure hook, then drops the services.
void ConnectionPanel::fail(qint64 number, const QString& description) {
    m_lastErrorNumber = number;
    m_progressLabel->setText(description);
    m_status->show(1, QStringLiteral("Unable to connect"));
    m_status->clear(2, 4);
    if (m_hooks.connectFailed) m_hooks.connectFailed();
    const bool was = m_isConnected;
    m_isConnected = false;
    setLamps(false);
    m_services = wmi::Services();
    if (was) emit connectionChanged(false);
}

// What the button clears depends on the config: a panel 1 text if one is set, panels 2 to 3 or 2
// to 4, and the progress label if asked; the bar is always reset.
void ConnectionPanel::disconnectClicked() {
    if (m_busy) return;
    if (m_hooks.clearList) m_hooks.clearList();
    if (m_config.disconnectPanel1) m_status->show(1, *m_config.disconnectPanel1);
    m_status->clear(2, m_config.disconnectClearsPanel4 ? 4 : 3);
    if (m_config.disconnectClearsProgressLabel) m_progressLabel->clear();
    m_progress->setValue(0);
    DisconnectWmi();
}

// Also reached from browseFocus. Panel 1 always reads Disconnected, even when nothing was
// connected, while connectionChanged(false) fires only after a held connection.
void ConnectionPanel::DisconnectWmi() {
    if (m_busy) return;
    const bool was = m_isConnected;
    m_isConnected = false;
    setLamps(false);
    if (m_config.disconnectWmiClearsList && m_hooks.clearList) m_hooks.clearList();
    if (m_config.disconnectWmiResetsProgress) m_progress->setValue(0);
    m_services = wmi::Services();
    m_status->show(1, QStringLiteral("Disconnected"));
    if (m_config.disconnectWmiClearsPanels) m_status->clear(2, 3);
    if (was) emit connectionChanged(false);
}

// The domain is checked before the server: the first empty box gets the focus and its message in
// panel 4, and false is returned.
bool ConnectionPanel::CheckDomainServer() {
    if (m_domain->text().isEmpty()) {
        m_domain->setFocus(Qt::OtherFocusReason);
        m_status->show(4, QStringLiteral("Domain missing !"));
        return false;
    }
    if (m_server->text().isEmpty()) {
        m_server->setFocus(Qt::OtherFocusReason);
        m_status->show(4, QStringLiteral("Server missing !"));
        return false;
    }
    return true;
}

} // namespace consoles
