#pragma once

namespace wmi {
class Services;
}

namespace inventory {

class InventoryWindow;

// How the items of one reached computer ended.
enum class Collected {
    All,          // every item recorded (or the kind's marker row): the computer is inventoried
    NoItems,      // reached, nothing to list: its no-information row; a finished collection
    Failed,       // the source failed: rows written so far stay, the computer is not complete
    WindowClosed, // the window was closed while events were pumped: touch nothing more
};

// The kind's part of an inventory: what one reached computer yields. The window runs the
// steps every kind shares around it (buttons, table, log, list, unreachable computers, the
// closing texts) and gives it the sinks of an item (InventoryWindow::recordItem).
class Collector {
public:
    virtual ~Collector() = default;

    // Before each computer: the collector's own flags (NoSoft, NoSoftReg) cleared.
    virtual void reset() {}
    // Right after the WMI connection: takes what else the kind needs of it. Throws
    // PlatformError when the connection cannot serve the kind (the computer then counts as
    // unreachable).
    virtual void connected(const wmi::Services& services) { (void)services; }
    // The items of the reached computer. May pump events only through the window's
    // pumpEvents(); once that says the window is gone, returns WindowClosed without touching
    // the window or itself (both may be destroyed).
    virtual Collected collect(InventoryWindow& window, const wmi::Services& services) = 0;
    // After the computer's closing steps (a reached or an unreachable one).
    virtual void finish(InventoryWindow& window) { (void)window; }
};

} // namespace inventory
