/*
 * Fakes the discovery dialogs of inventory windows and their browse-or-scan choice for tests. Each
 * dialog finds its window by name through findInventoryHost on every call, so once that window is
 * gone it does nothing. load, unload and adoptBy set the window's source flags and its open
 * marker, FullInvBrowse for the browser role and FullInvBScan for the scanner role. Each choice
 * closes the other role's dialog while that marker is 1, then sets its own.
 */
#include "support/FakeDiscoveryDialog.h"

FakeDiscoveryDialog::FakeDiscoveryDialog(QString hostName, Role role)
    : m_hostName(std::move(hostName)), m_role(role) {}

void FakeDiscoveryDialog::load() {
    inventory::InventoryHost* w = host();
    if (!w) return;
    // The scanner role also clears blFromAD; the browser role leaves it as it was.
    if (m_role == Role::Browser) {
        w->blFromBrowser = true;
        w->blFromIP = false;
        w->setSqlMode(false);
    } else if (m_role == Role::Scanner) {
        w->blFromIP = true;
        w->blFromBrowser = false;
        w->blFromAD = false;
        w->setSqlMode(false);
    }
}

void FakeDiscoveryDialog::unload() {
    inventory::InventoryHost* w = host();
    if (!w) return;
    // Only this role's marker is cleared, so the other dialog's marker survives.
    if (m_role == Role::Browser) w->FullInvBrowse = 0;
    if (m_role == Role::Scanner) w->FullInvBScan = 0;
}

void FakeChoiceDialog::chooseBrowse() {
    if (inventory::InventoryHost* w = inventory::findInventoryHost(m_hostName)) {
        // The scanner dialog is found by the name the window gives it and closed before browsing
        // is marked.
        if (w->FullInvBScan == 1) {
            if (ui::Form* scanner = ui::Forms::findByName(w->scannerDialogName()))
                scanner->closeForm();
        }
        w->FullInvBrowse = 1;
    }
    // Accepted even when no window has this name.
    accept();
}

void FakeChoiceDialog::chooseScan() {
    if (inventory::InventoryHost* w = inventory::findInventoryHost(m_hostName)) {
        if (w->FullInvBrowse == 1) {
            if (ui::Form* browser = ui::Forms::findByName(w->browserDialogName()))
                browser->closeForm();
        }
        w->FullInvBScan = 1;
    }
    accept();
}

void FakeDiscoveryDialog::inventorySelected() {
    inventory::InventoryHost* w = host();
    if (!w) return;
    // The dialog is minimized before the window is maximized, then the role picks which inventory
    // command runs.
    minimizeDialog();
    w->maximizeWindow();
    if (m_role == Role::Browser)
        w->CmdInventory_Network();
    else
        w->CmdInventory_Scanner();
}

QString FakeDiscoveryDialog::AddressToName(const QString& address) {
    lookedUp << address;
    // The hook runs after the address is recorded, so it already sees it in lookedUp.
    if (duringLookup) duringLookup();
    const QString name = hostNames.value(address);
    // An unknown address returns empty and leaves StrComputers_Computer untouched.
    if (name.isEmpty()) return {};
    if (inventory::InventoryHost* w = host())
        w->StrComputers_Computer = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return name;
}

void FakeDiscoveryDialog::adoptBy(inventory::InventoryHost& window) {
    // Only its own window adopts the dialog.
    if (host() != &window) return;
    if (m_role == Role::Browser) {
        window.FullInvBrowse = 1;
        window.blFromBrowser = true;
    } else {
        window.FullInvBScan = 1;
        window.blFromIP = true;
    }
}
