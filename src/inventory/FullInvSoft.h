#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class SoftwareCollector;

// "Advanced software inventory": the installer products of one or many computers.
class FullInvSoft final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoft)
public:
    explicit FullInvSoft(QWidget* parent = nullptr);
    ~FullInvSoft() override;

    static InventoryWindowConfig windowRow();

    // The product query on the current connection (NoSoft is set when it fails).
    void softset();
    SoftwareCollector& collector() const;
};

} // namespace inventory
