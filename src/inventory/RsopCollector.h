#pragma once

#include "inventory/Collector.h"
#include "platform/wmi/ObjectSet.h"

#include <QString>

namespace inventory {

// The security-policy collector: the computer's boolean settings (RSOP_SecuritySettingBoolean),
// then its numeric ones (RSOP_SecuritySettingNumeric), each a list row, a log line and a table
// row; one no-information row after them when either class yields nothing
// (CollectRsopSettings).
class RsopCollector final : public Collector {
public:
    static constexpr int kQueryFlags = 16; // return at once

    int NoRSOP = 0;             // a class cannot be read or has no setting
    wmi::ObjectSet objRSOPSet1; // boolean settings
    wmi::ObjectSet objRSOPSet2; // numeric settings

    // The two queries on the connection; a failing call sets NoRSOP and returns false.
    bool Class1set(const wmi::Services& services);
    bool Class2set(const wmi::Services& services);
    Collected CollectRsopSettings(InventoryWindow& window, const wmi::Services& services);

    void reset() override { NoRSOP = 0; }
    Collected collect(InventoryWindow& window, const wmi::Services& services) override {
        return CollectRsopSettings(window, services);
    }

private:
    struct Pass {
        int rows = 0;        // settings recorded
        bool failed = false; // the query or the walk failed
        QString failure;     // what a failed walk said
        bool closed = false; // the window was closed meanwhile
    };
    // One class's settings into the sinks.
    Pass settings(InventoryWindow& window, const wmi::ObjectSet& set);
};

} // namespace inventory
