#include "inventory/DiscoveryLink.h"

#include "ui/Forms.h"

namespace inventory {

InventoryHost* findInventoryHost(const QString& windowName) {
    return dynamic_cast<InventoryHost*>(ui::Forms::findByName(windowName));
}

DiscoveryDialog* findDiscoveryDialog(const QString& windowName) {
    return dynamic_cast<DiscoveryDialog*>(ui::Forms::findByName(windowName));
}

} // namespace inventory
