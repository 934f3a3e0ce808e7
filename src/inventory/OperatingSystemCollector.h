#pragma once

#include "inventory/Collector.h"
#include "platform/wmi/ObjectSet.h"

#include <QString>

#include <functional>

namespace inventory {

// The operating-system collector: every Win32_OperatingSystem instance of the computer becomes
// one record of eleven values in the list, the log, the table and the SQL temp table
// (CollectOperatingSystem); OSSet runs the query.
class OperatingSystemCollector final : public Collector {
public:
    // Return at once: the instances come when the set is counted or walked.
    static constexpr int kQueryFlags = 16;

    int NoOS = 0;            // no operating system could be read for the computer
    wmi::ObjectSet objOSSet; // the current computer's instances

    // OSSet: the query on the connection; a failing call sets NoOS.
    void OSSet(const wmi::Services& services);
    Collected CollectOperatingSystem(InventoryWindow& window, const wmi::Services& services);

    // The host name of a computer given as a dotted IPv4 address that the resolver names: the
    // full name, cut at a NUL and trimmed of blanks. Empty for anything else (a computer name,
    // an address without a name, a text that is no address). No window is opened for it. The
    // resolver is asked beside `turn`, which runs while it waits.
    static QString hostNameOf(const QString& computer, const std::function<void()>& turn = {});

    void reset() override { NoOS = 0; }
    Collected collect(InventoryWindow& window, const wmi::Services& services) override {
        return CollectOperatingSystem(window, services);
    }
};

} // namespace inventory
