/*
 * Defines the policy inventory window. windowRow builds its configuration: four list columns with
 * their widths, captions, messages and log words. The constructor hands that configuration and a
 * new RsopCollector to InventoryWindow. The two query methods pass the connection panel's current
 * services to the collector, and connectionStep releases those services once a computer has been
 * collected.
 */
#include "inventory/FullInvRSOP.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/RsopCollector.h"
#include "ui/Lamp.h"
#include "ui/ThemedPanel.h"

#include <QLabel>

namespace inventory {

InventoryWindowConfig FullInvRSOP::windowRow() {
    InventoryWindowConfig r =
        inventoryWindowRow(QStringLiteral("FullInvRSOP"), QStringLiteral("Advanced RSoP inventory"),
                           QStringLiteral("Advanced RSoP Inventory"), QStringLiteral("lstRSOP"),
                           {{QStringLiteral("Key_Name"), 3600},
                            {QStringLiteral("Precedence"), 1200},
                            {QStringLiteral("Setting"), 1400},
                            {QStringLiteral("Type"), 1000}},
                           QStringLiteral("No server selected..."), QStringLiteral("RSOP infos"),
                           {QStringLiteral("Key Name"), QStringLiteral("Precedence"),
                            QStringLiteral("Setting"), QStringLiteral("Type")});
    r.loadClosesChooser = true;
    r.clearsPanel4 = true; // Disconnect also empties panel 4 and the progress label
    r.scheduledBox = true;
    r.noDatabase = QStringLiteral("No database to clean...");
    // The failure text stays in panel 4 past the collection's own emptying of it.
    r.keepsNoDatabase = true;
    r.unreachableLogWord = QStringLiteral("No_Access");
    r.noInfoLogWord = QStringLiteral("No_RSOP_Info");
    // Four marker fields, one for each of the four list columns above.
    r.markerLogFields = 4;
    r.logTrailingBlank = false;
    r.pumpsEvents = false;
    r.noDomainPanel = 1;
    return r;
}

FullInvRSOP::FullInvRSOP(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<RsopCollector>(), parent) {
    // findChild returns null when no label has that name, so a header without the title label is
    // left as it is.
    if (auto* title = headerPanel()->findChild<QLabel*>(QStringLiteral("lblTitle")))
        title->setObjectName(QStringLiteral("Label6"));
}

FullInvRSOP::~FullInvRSOP() = default;

// The static_cast holds because the constructor always passes an RsopCollector, and collectorBase
// returns that object.
RsopCollector& FullInvRSOP::collector() const {
    return static_cast<RsopCollector&>(collectorBase());
}

void FullInvRSOP::Class1set() {
    collector().Class1set(panel()->services());
}

void FullInvRSOP::Class2set() {
    collector().Class2set(panel()->services());
}

void FullInvRSOP::connectionStep(ConnectionStep step) {
    // Only the Collected step does anything here. Connecting, Connected and Failed steps return at
    // once.
    if (step != ConnectionStep::Collected) return;
    // The window lets go of the computer's connection; the lamps stay as they are.
    panel()->releaseServices();
}

} // namespace inventory
