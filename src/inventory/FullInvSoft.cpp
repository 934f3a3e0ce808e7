/*
 * Defines the installer-products window. windowRow gives five list columns but only four log
 * headers, since Description has no header. The constructor pairs that configuration with a new
 * SoftwareCollector, and softset passes the panel's current services to the product query.
 */
#include "inventory/FullInvSoft.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/SoftwareCollector.h"

namespace inventory {

InventoryWindowConfig FullInvSoft::windowRow() {
    InventoryWindowConfig r = inventoryWindowRow(
        QStringLiteral("FullInvSoft"), QStringLiteral("Advanced software inventory"),
        QStringLiteral("MSI advanced software manager"), QStringLiteral("lstSoft"),
        {{QStringLiteral("Software_Name"), 2600},
         {QStringLiteral("Version"), 1200},
         {QStringLiteral("Software_Vendor"), 2000},
         {QStringLiteral("Description"), 2600},
         {QStringLiteral("Install_Date"), 1200}},
        QStringLiteral("No server selected!"), QStringLiteral("MSI softwares"),
        {QStringLiteral("Software"), QStringLiteral("Version"), QStringLiteral("Vendor"),
         QStringLiteral("Install_Date")});
    r.loadClosesChooser = true;
    r.noDatabase = QStringLiteral("No database found!");
    // Written with a lower-case a, unlike the other windows here.
    r.unreachableLogWord = QStringLiteral("No_access");
    r.noInfoLogWord = QStringLiteral("No_Software_Info");
    r.markerLogFields = 4;
    // Both this and pumpsEvents are true here and false in the policy, job, registry and user
    // windows.
    r.logTrailingBlank = true;
    r.pumpsEvents = true;
    return r;
}

FullInvSoft::FullInvSoft(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<SoftwareCollector>(), parent) {}

FullInvSoft::~FullInvSoft() = default;

SoftwareCollector& FullInvSoft::collector() const {
    // The cast holds because the constructor always passes a SoftwareCollector.
    return static_cast<SoftwareCollector&>(collectorBase());
}

void FullInvSoft::softset() {
    collector().softset(panel()->services());
}

} // namespace inventory
