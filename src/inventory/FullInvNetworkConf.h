#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class DiskCollector;

// "Network Configuration": despite its name, a second disk inventory without SQL Server. It
// shares the disk window's folder, logs and table, and its "Discover" shows the disk window's
// discovery-mode dialog, which serves the disk window only.
class FullInvNetworkConf final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvNetworkConf)
public:
    explicit FullInvNetworkConf(QWidget* parent = nullptr);
    ~FullInvNetworkConf() override;

    // The disk window's row with this window's differences.
    static InventoryWindowConfig windowRow();

    void Class1set();
    DiskCollector& collector() const;
};

} // namespace inventory
