#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class RsopCollector;

// "Advanced RSoP inventory": the security settings policy applied to one or many computers,
// read in root\rsop\computer. The connection of a computer is dropped once it is collected;
// the lamps keep showing it until the run ends.
class FullInvRSOP final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvRSOP)
public:
    explicit FullInvRSOP(QWidget* parent = nullptr);
    ~FullInvRSOP() override;

    static InventoryWindowConfig windowRow();

    // The boolean and the numeric settings query on the current connection (NoRSOP is set
    // when one fails).
    void Class1set();
    void Class2set();
    RsopCollector& collector() const;

protected:
    void connectionStep(ConnectionStep step) override;
};

} // namespace inventory
