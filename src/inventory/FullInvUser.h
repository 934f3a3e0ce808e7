#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class LocalGroupCollector;

// " Advanced local user inventory": the local groups of one or many computers and their
// members. While its domain browser is the chosen dialog, the browser's panel 1 follows each
// connection.
class FullInvUser final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvUser)
public:
    explicit FullInvUser(QWidget* parent = nullptr);
    ~FullInvUser() override;

    static InventoryWindowConfig windowRow();

    // The group query on the current connection (NoUser is set when it fails).
    void Class1set();
    LocalGroupCollector& collector() const;

protected:
    void connectionStep(ConnectionStep step) override;

private:
    // Panel 1 of the domain browser, while it is the chosen dialog.
    void browserStatus(const QString& text);
    void disconnectEcho();
};

} // namespace inventory
