#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class HardwareCollector;

// " Advanced Hardware Inventory": BIOS, processors and computer system of one or many
// computers.
class FullInvHardware final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvHardware)
public:
    explicit FullInvHardware(QWidget* parent = nullptr);
    ~FullInvHardware() override;

    static InventoryWindowConfig windowRow();

    // The BIOS query on the current connection (NoHw is set when it fails).
    void Class1set();
    HardwareCollector& collector() const;
};

} // namespace inventory
