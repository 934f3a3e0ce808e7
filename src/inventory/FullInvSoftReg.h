#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class RegistrySoftwareCollector;

// "Advanced registry infos manager": the uninstall entries of the registry of one or many
// computers.
class FullInvSoftReg final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSoftReg)
public:
    explicit FullInvSoftReg(QWidget* parent = nullptr);
    ~FullInvSoftReg() override;

    static InventoryWindowConfig windowRow();

    RegistrySoftwareCollector& collector() const;
};

} // namespace inventory
