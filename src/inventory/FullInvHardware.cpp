/*
 * Builds the hardware inventory window. Its configuration row gives the seven hardware columns,
 * the window's texts and its flags, and the constructor joins that row to a hardware collector.
 * Class1set runs the BIOS query through that collector on the panel's current connection.
 */
#include "inventory/FullInvHardware.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/HardwareCollector.h"

namespace inventory {

InventoryWindowConfig FullInvHardware::windowRow() {
    // The caption keeps its leading blank; the header title has none.
    InventoryWindowConfig r = inventoryWindowRow(
        QStringLiteral("FullInvHardware"), QStringLiteral(" Advanced Hardware Inventory"),
        QStringLiteral("Advanced Hardware Inventory"), QStringLiteral("lstHw"),
        {{QStringLiteral("Bios_Name"), 2200},
         {QStringLiteral("Processor_Name"), 2600},
         {QStringLiteral("Max_Clock_Speed_Mhz"), 1600},
         {QStringLiteral("Total_Physical_Memory_Mo"), 1900},
         {QStringLiteral("Computer_Model"), 1800},
         {QStringLiteral("Domain_Role"), 2000},
         {QStringLiteral("User_Name"), 1600}},
        QStringLiteral("No server selected!"), QStringLiteral("hardwares"),
        {QStringLiteral("Bios_Name"), QStringLiteral("Processor_Name"),
         QStringLiteral("Max_Clock_Speed_Mhz"), QStringLiteral("Total_Physical_Memory_Mo"),
         QStringLiteral("Computer_Model"), QStringLiteral("Domain_Role"),
         QStringLiteral("User_Name")});
    r.loadClosesChooser = true;
    r.clearsPanel4 = false;
    r.noDatabase = QStringLiteral("No database found!");
    r.unreachableLogWord = QStringLiteral("No_Access");
    r.noInfoLogWord = QStringLiteral("No_Hardware_Info");
    // Seven marker log fields, one per column.
    r.markerLogFields = 7;
    r.logTrailingBlank = false;
    r.pumpsEvents = false;
    // Both disconnect flags are set here, while the operating system window sets only the first.
    r.disconnectClearsProgressLabel = true;
    r.disconnectWmiClearsProgressLabel = true;
    return r;
}

FullInvHardware::FullInvHardware(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<HardwareCollector>(), parent) {}

FullInvHardware::~FullInvHardware() = default;

// The static cast relies on the constructor giving the base a HardwareCollector.
HardwareCollector& FullInvHardware::collector() const {
    return static_cast<HardwareCollector&>(collectorBase());
}

void FullInvHardware::Class1set() {
    collector().Class1set(panel()->services());
}

} // namespace inventory
