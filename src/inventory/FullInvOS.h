#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class OperatingSystemCollector;

// "Advanced Operating System Inventory": the operating system of one or many computers.
class FullInvOS final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvOS)
public:
    explicit FullInvOS(QWidget* parent = nullptr);
    ~FullInvOS() override;

    static InventoryWindowConfig windowRow();

    // The operating-system query on the current connection (NoOS is set when it fails).
    void OSSet();
    OperatingSystemCollector& collector() const;
};

} // namespace inventory
