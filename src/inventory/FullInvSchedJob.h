#pragma once

#include "inventory/InventoryWindow.h"

namespace inventory {

class ScheduledJobCollector;

// "Advanced AT Scheduler inventory": the AT scheduler's jobs of one or many computers.
class FullInvSchedJob final : public InventoryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullInvSchedJob)
public:
    explicit FullInvSchedJob(QWidget* parent = nullptr);
    ~FullInvSchedJob() override;

    static InventoryWindowConfig windowRow();

    // The job enumeration on the current connection (NoSchedJob is set when it fails).
    void Class1set();
    ScheduledJobCollector& collector() const;
};

} // namespace inventory
