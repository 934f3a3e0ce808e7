#pragma once

#include "inventory/Collector.h"
#include "platform/wmi/ObjectSet.h"

namespace inventory {

// The installer-product collector: every Win32_Product of the computer becomes a list row, a
// log line and a table row (CollectSoftware); softset runs the query.
class SoftwareCollector final : public Collector {
public:
    // The product query's flags: return at once, the set counted first and walked after.
    static constexpr int kQueryFlags = 16;

    int NoSoft = 0;            // the computer's products are missing or unreadable
    wmi::ObjectSet objSoftSet; // the current computer's product set

    // softset: the product query on the connection; a failing call sets NoSoft.
    void softset(const wmi::Services& services);
    Collected CollectSoftware(InventoryWindow& window, const wmi::Services& services);

    void reset() override { NoSoft = 0; }
    Collected collect(InventoryWindow& window, const wmi::Services& services) override {
        return CollectSoftware(window, services);
    }
};

} // namespace inventory
