/*
 * Finds loaded windows by name and casts them to one side of the link, so a window of another type
 * reads as null.
 */
#include "inventory/DiscoveryLink.h"

#include "ui/Forms.h"

namespace inventory {

InventoryHost* findInventoryHost(const QString& windowName) {
    return dynamic_cast<InventoryHost*>(ui::Forms::findByName(windowName));
}

DiscoveryDialog* findDiscoveryDialog(const QString& windowName) {
    return dynamic_cast<DiscoveryDialog*>(ui::Forms::findByName(windowName));
}

void adoptDiscoveryDialogs(InventoryHost& window) {
    // Both dialog names are tried; one that is not loaded is skipped.
    for (const QString& name : {window.browserDialogName(), window.scannerDialogName()}) {
        if (DiscoveryDialog* dialog = findDiscoveryDialog(name)) dialog->adoptBy(window);
    }
}

} // namespace inventory
