#pragma once

#include "inventory/Collector.h"
#include "platform/wmi/ObjectSet.h"

#include <QString>

namespace inventory {

// The start time as the jobs list shows and stores it: the last 4 of its first 12 characters
// ("********123000.000000+060" gives "1230"); a shorter text is cut the same way.
QString jobStartTime(const QString& startTime);

// The scheduled-job collector: every Win32_ScheduledJob of the computer becomes a list row, a
// log line and a table row (CollectScheduledJobs).
class ScheduledJobCollector final : public Collector {
public:
    static constexpr int kQueryFlags = 16; // return at once

    int NoSchedJob = 0;            // the jobs cannot be read or there are none
    wmi::ObjectSet ObjSchedJobSet; // the current computer's jobs

    // The job enumeration on the connection; a failing call sets NoSchedJob.
    void Class1set(const wmi::Services& services);
    Collected CollectScheduledJobs(InventoryWindow& window, const wmi::Services& services);

    void reset() override { NoSchedJob = 0; }
    Collected collect(InventoryWindow& window, const wmi::Services& services) override {
        return CollectScheduledJobs(window, services);
    }
};

} // namespace inventory
