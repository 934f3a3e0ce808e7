/*
 * Builds the operating system inventory window. Its configuration row has eleven columns, the
 * window's texts and its flags, and the constructor joins that row to an operating system
 * collector. OSSet runs that collector's query on the panel's current connection, reaching the
 * collector through the collector() cast.
 */
#include "inventory/FullInvOS.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/OperatingSystemCollector.h"

namespace inventory {

InventoryWindowConfig FullInvOS::windowRow() {
    // The header title writes "inventory" in lower case, unlike the caption.
    InventoryWindowConfig r = inventoryWindowRow(
        QStringLiteral("FullInvOS"), QStringLiteral("Advanced Operating System Inventory"),
        QStringLiteral("Advanced Operating System inventory"), QStringLiteral("lstOS"),
        {{QStringLiteral("Operating_System"), 2600},
         {QStringLiteral("Build_Number"), 1200},
         {QStringLiteral("Build_Type"), 1600},
         {QStringLiteral("Description"), 2000},
         {QStringLiteral("Service_Pack"), 1400},
         {QStringLiteral("Serial_Number"), 2400},
         {QStringLiteral("Registered_User"), 1600},
         {QStringLiteral("Windows_Directory"), 1600},
         {QStringLiteral("Version"), 1000},
         {QStringLiteral("HostName_IP"), 2000},
         {QStringLiteral("Status"), 800}},
        QStringLiteral("No server selected..."), QStringLiteral("operating systems"),
        {QStringLiteral("Operating_System"), QStringLiteral("Build_Number"),
         QStringLiteral("Build_Type"), QStringLiteral("Service_Pack"),
         QStringLiteral("Description"), QStringLiteral("Serial_Number"),
         QStringLiteral("Registered_User"), QStringLiteral("Windows_Directory"),
         QStringLiteral("Version"), QStringLiteral("HostName_IP"), QStringLiteral("Status")});
    // Only the last three headers, Version, HostName_IP and Status, are listed as tight for
    // export.
    r.console.exportConfig.tightHeaders = {QStringLiteral("Version"), QStringLiteral("HostName_IP"),
                                           QStringLiteral("Status")};
    r.loadClosesChooser = true;
    r.clearsPanel4 = false;
    r.noDatabase = QStringLiteral("No Database to clean...");
    r.unreachableLogWord = QStringLiteral("No_access"); // a stored token, spelled so
    r.noInfoLogWord = QStringLiteral("No_Identified_Operating_System");
    // Eleven marker log fields, one per column.
    r.markerLogFields = 11;
    r.logTrailingBlank = false;
    r.pumpsEvents = false;
    // Only the first disconnect flag is set; the hardware window sets both.
    r.disconnectClearsProgressLabel = true;
    return r;
}

FullInvOS::FullInvOS(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<OperatingSystemCollector>(), parent) {}

FullInvOS::~FullInvOS() = default;

// The static cast holds because the constructor always gives the base an OperatingSystemCollector.
OperatingSystemCollector& FullInvOS::collector() const {
    return static_cast<OperatingSystemCollector&>(collectorBase());
}

// Uses the services of the panel's current connection, so it reads whichever computer the panel is
// connected to at the time of the call.
void FullInvOS::OSSet() {
    collector().OSSet(panel()->services());
}

} // namespace inventory
