#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class DiskCollector;

// "Advanced Disk Inventory": the logical disks of one or many computers, with SQL Server.
class FullInvDisk final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvDisk)
public:
    explicit FullInvDisk(QWidget* parent = nullptr);
    ~FullInvDisk() override;

    static InventoryWindowConfig windowRow();

    // The disk query on the current connection (NoDisk is set when it fails).
    void Class1set();
    DiskCollector& collector() const;
};

} // namespace inventory
