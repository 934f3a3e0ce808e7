/*
 * Defines the registry uninstall-entries window. windowRow builds five list columns and five log
 * headers, and the constructor pairs that configuration with a new RegistrySoftwareCollector. The
 * class declares no query method of its own; it only configures the window and exposes its
 * collector.
 */
#include "inventory/FullInvSoftReg.h"

#include "inventory/RegistrySoftwareCollector.h"

namespace inventory {

InventoryWindowConfig FullInvSoftReg::windowRow() {
    InventoryWindowConfig r = inventoryWindowRow(
        QStringLiteral("FullInvSoftReg"), QStringLiteral("Advanced registry infos manager"),
        QStringLiteral("Advanced Registry Softwares Inventory"), QStringLiteral("lstSoftReg"),
        {{QStringLiteral("Soft_Name"), 2600},
         {QStringLiteral("Display_Name"), 2600},
         {QStringLiteral("Display_Version"), 1400},
         {QStringLiteral("Publisher"), 2000},
         {QStringLiteral("Install_Date"), 1200}},
        QStringLiteral("No server selected..."), QStringLiteral("SoftwareReg infos"),
        {QStringLiteral("Soft_Name"), QStringLiteral("Display_Name"),
         QStringLiteral("Display_Version"), QStringLiteral("Publisher"),
         QStringLiteral("Install_Date")});
    // Publisher is the only header listed as tight in this window's export configuration.
    r.console.exportConfig.tightHeaders = {QStringLiteral("Publisher")};
    // This is the only window among these that leaves the chooser open on load.
    r.loadClosesChooser = false;
    r.clearsPanel4 = true;
    r.scheduledBox = true;
    r.noDatabase = QStringLiteral("No database to clean...");
    r.unreachableLogWord = QStringLiteral("No_Access");
    r.noInfoLogWord = QStringLiteral("No_Software_Info");
    // Five marker fields, one for each list column.
    r.markerLogFields = 5;
    r.logTrailingBlank = false;
    r.pumpsEvents = false;
    return r;
}

FullInvSoftReg::FullInvSoftReg(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<RegistrySoftwareCollector>(), parent) {}

FullInvSoftReg::~FullInvSoftReg() = default;

RegistrySoftwareCollector& FullInvSoftReg::collector() const {
    // The cast holds because the constructor always passes a RegistrySoftwareCollector.
    return static_cast<RegistrySoftwareCollector&>(collectorBase());
}

} // namespace inventory
