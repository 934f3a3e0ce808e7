/*
 * Builds the disk inventory window. Its configuration row names the eight disk columns, the
 * window's texts and its per-kind flags. The constructor pairs that row with a disk collector that
 * shows markers and writes SQL Server rows. Class1set runs that collector's disk query on the
 * panel's current connection.
 */
#include "inventory/FullInvDisk.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/DiskCollector.h"

namespace inventory {

InventoryWindowConfig FullInvDisk::windowRow() {
    InventoryWindowConfig r =
        inventoryWindowRow(QStringLiteral("FullInvDisk"), QStringLiteral("Advanced Disk Inventory"),
                           QStringLiteral("Advanced Disk Inventory"), QStringLiteral("lstDisk"),
                           {{QStringLiteral("Disk_Name"), 1100},
                            {QStringLiteral("Description"), 2200},
                            {QStringLiteral("Remaining_Mo"), 1400},
                            {QStringLiteral("Total_Size_Mo"), 1400},
                            {QStringLiteral("File_System"), 1200},
                            {QStringLiteral("Percent_Free_Space"), 1800},
                            {QStringLiteral("Volume_Serial_Number"), 2000},
                            {QStringLiteral("Drive_Type"), 1500}},
                           QStringLiteral("No server selected..."), QStringLiteral("disk infos"),
                           {QStringLiteral("Disk Name"), QStringLiteral("Description"),
                            QStringLiteral("Remaining_Mo"), QStringLiteral("Total_Size_Mo"),
                            QStringLiteral("File_System"), QStringLiteral("Percent_Free_Space"),
                            QStringLiteral("Volume_Serial_Number"), QStringLiteral("Drive_Type")});
    r.console.widthTwips = 11970;
    r.console.heightTwips = 10110;
    r.loadClosesChooser = true;
    r.clearsPanel4 = true;
    r.noDatabase = QStringLiteral("No database to clean...");
    r.keepsNoDatabase = true;
    r.unreachableLogWord = QStringLiteral("No_Access");
    r.noInfoLogWord = QStringLiteral("No_Disk_Info");
    // One marker log field per column, eight in all, matching the eight values of a disk record.
    r.markerLogFields = 8;
    r.logTrailingBlank = false;
    r.pumpsEvents = false;
    r.connectClearsOtherSources = true;
    return r;
}

// DiskVariant{true, true}: a missing value shows its marker, and each item carries its SQL Server
// temp row.
FullInvDisk::FullInvDisk(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<DiskCollector>(DiskVariant{true, true}),
                      parent) {}

FullInvDisk::~FullInvDisk() = default;

// The static cast holds because the constructor always hands the base a DiskCollector.
DiskCollector& FullInvDisk::collector() const {
    return static_cast<DiskCollector&>(collectorBase());
}

// A failing query leaves the window alone and only sets the collector's NoDisk.
void FullInvDisk::Class1set() {
    collector().Class1set(panel()->services());
}

} // namespace inventory
