/*
 * Defines the local groups window and pairs its configuration with a LocalGroupCollector. It also
 * copies connection progress into the domain browser's status panel. connectionStep turns the
 * Connecting, Connected and Failed steps into status lines. disconnectEcho is linked to the
 * panel's Disconnect button and reports the disconnect. Both go through browserStatus, which
 * writes only while FullInvBrowse is 1 and the browser dialog can be found.
 */
#include "inventory/FullInvUser.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/LocalGroupCollector.h"
#include "ui/ThemedPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace inventory {

InventoryWindowConfig FullInvUser::windowRow() {
    // The title's stored caption doubles its ampersand; one shows.
    InventoryWindowConfig r = inventoryWindowRow(
        QStringLiteral("FullInvUser"), QStringLiteral(" Advanced local user inventory"),
        QStringLiteral("Active Directory users & groups"), QStringLiteral("lstUser"),
        {{QStringLiteral("Group_Name "), 2400},
         {QStringLiteral("Group_Description"), 3000},
         {QStringLiteral("Group_SID"), 3600},
         {QStringLiteral("User_Name"), 3000}},
        QStringLiteral("No server selected..."), QStringLiteral("local accounts"),
        {QStringLiteral("Group_Name"), QStringLiteral("Group_Description"),
         QStringLiteral("Group_SID"), QStringLiteral("User_Infos")});
    r.loadClosesChooser = true;
    r.clearsPanel4 = false;
    r.disconnectClearsProgressLabel = true;
    r.noDatabase = QStringLiteral("No database to clean");
    r.unreachableLogWord = QStringLiteral("No_Access");
    r.noInfoLogWord = QStringLiteral("No_User_Info");
    r.markerLogFields = 4;
    r.logTrailingBlank = true;
    r.pumpsEvents = false;
    // These two captions are set only by this window among those here.
    r.startCaption = QStringLiteral("Processing...");
    r.endCaption = QStringLiteral("Completed...");
    // The no-domain text goes to panel 4 here, but to panel 1 in the policy and job windows.
    r.noDomainPanel = 4;
    return r;
}

FullInvUser::FullInvUser(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<LocalGroupCollector>(), parent) {
    if (auto* title = headerPanel()->findChild<QLabel*>(QStringLiteral("lblTitle")))
        title->setObjectName(QStringLiteral("Label3"));
    // After the panel's own Disconnect steps.
    connect(panel()->disconnectButton(), &QPushButton::clicked, this, &FullInvUser::disconnectEcho);
}

FullInvUser::~FullInvUser() = default;

LocalGroupCollector& FullInvUser::collector() const {
    return static_cast<LocalGroupCollector&>(collectorBase());
}

void FullInvUser::Class1set() {
    collector().Class1set(panel()->services());
}

void FullInvUser::browserStatus(const QString& text) {
    // This does nothing unless FullInvBrowse is 1. It also does nothing when no dialog with the
    // kind's browser name is found; for this window that name is "FullInvUser_Browser".
    if (FullInvBrowse != 1) return;
    if (DiscoveryDialog* browser = findDiscoveryDialog(kind().browserDialog))
        browser->ShowStatus1(text);
}

void FullInvUser::connectionStep(ConnectionStep step) {
    // The name is the run's line: the computer connected to.
    const bool current = panel()->option1()->isChecked();
    const bool other = panel()->option3()->isChecked();
    switch (step) {
    case ConnectionStep::Connecting:
        // Connecting is reported only when option1 or option3 is checked. Connected and Failed are
        // reported whichever option is checked.
        if (current || other)
            browserStatus(
                (current ? QStringLiteral("Connecting ") : QStringLiteral("Connecting to ")) +
                StrServer);
        break;
    case ConnectionStep::Connected:
        browserStatus((current ? QStringLiteral("Connected ") : QStringLiteral("Connected to ")) +
                      StrServer);
        break;
    case ConnectionStep::Failed:
        browserStatus(QStringLiteral("Unable to connect ") + StrServer);
        break;
    // A collected computer adds no status line.
    case ConnectionStep::Collected:
        break;
    }
}

void FullInvUser::disconnectEcho() {
    // Nothing is echoed while a run is going on or the panel is busy, so a Disconnect click at
    // those times leaves the browser's status unchanged.
    if (isRunning() || panel()->isBusy()) return;
    browserStatus(QStringLiteral("Disconnected ") + StrServer);
}

} // namespace inventory
