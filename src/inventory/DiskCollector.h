#pragma once

#include "inventory/Collector.h"
#include "inventory/InventoryWindow.h"
#include "platform/wmi/ObjectSet.h"

#include <QString>
#include <QVariant>

namespace wmi {
class Object;
}

namespace inventory {

// What differs between the two windows that inventory logical disks.
struct DiskVariant {
    // A missing value shows its marker ("No File System", stored "No_File_System"); otherwise
    // it is an empty text in the list and in every store.
    bool markers = true;
    // The items also carry their SQL Server temp row (the window writes it in SQL mode).
    bool sql = true;
};

// The texts of the disk values that are computed: "" when the value cannot be computed (not
// a number, a size of 0). Megabytes and the percentage round a half away from zero.
QString megabytesText(const QVariant& bytes);
QString percentageText(const QVariant& freeSpace, const QVariant& size);
// "unknown", "No_Root_Directory", ... "RAM_Disk" for 0 to 6; "" for any other value.
QString driveTypeText(const QVariant& driveType);

// The list cells, log fields, table values and SQL texts of one Win32_LogicalDisk instance
// (the row's icon is the collector's).
InventoryWindow::ItemRecord diskRecord(const wmi::Object& disk, const DiskVariant& variant);

// The disk collector (CollectDisks): every logical disk of the computer, in the order WMI
// gives them, becomes a list row, a log line, a table row and, in SQL mode, a temp row;
// Class1set runs the query.
class DiskCollector final : public Collector {
public:
    explicit DiskCollector(DiskVariant variant) : m_variant(variant) {}

    int NoDisk = 0;            // the computer gave no disk information
    wmi::ObjectSet objDiskSet; // the current computer's logical disks

    const DiskVariant& variant() const { return m_variant; }
    // Class1set: every Win32_LogicalDisk of the connection; a failing call sets NoDisk.
    void Class1set(const wmi::Services& services);
    Collected CollectDisks(InventoryWindow& window, const wmi::Services& services);

    void reset() override { NoDisk = 0; }
    Collected collect(InventoryWindow& window, const wmi::Services& services) override {
        return CollectDisks(window, services);
    }

private:
    DiskVariant m_variant;
};

} // namespace inventory
