/*
 * Lists the computer's Win32_ScheduledJob instances as inventory items. Class1set fills
 * ObjSchedJobSet and NoSchedJob through querySet. CollectScheduledJobs hands both to collectSet,
 * whose sink reads eight properties per job into list cells, stored values and log fields.
 */
#include "inventory/ScheduledJobCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/PropertyRead.h"
#include "inventory/InventoryWindow.h"
#include "inventory/SetWalk.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <iterator>

namespace inventory {

namespace {

struct Property {
    const char* name;
    const char* listMissing;   // the list's text when the property is null or unreadable
    const char* storedMissing; // the stores' text then, before it is made safe
};

// In table order: Job_Name, Job_ID, Job_Status, Command, Description, Owner, Start_Time,
// Status.
constexpr Property kProperties[] = {{"Name", "No Job Name", "No Job Name"},
                                    {"JobID", "No Job ID", "No Job ID"},
                                    {"JobStatus", "No Job Status", "No Job Status"},
                                    {"Command", "No Command", "No Command"},
                                    {"Description", "No Description", "No Description"},
                                    {"Owner", "No Owner", "No Owner"},
                                    {"StartTime", "No Staet Time", "No Start Time"},
                                    {"Status", "No Status", "No Status"}};
// Index of the StartTime entry in kProperties; it must move with that entry if the table is
// reordered.
constexpr int kStartTime = 6;

} // namespace

QString jobStartTime(const QString& startTime) {
    // left(12) then right(4): "12345678" stays whole after left and gives "5678"; a text of 4
    // characters or fewer comes back unchanged.
    return startTime.left(12).right(4);
}

void ScheduledJobCollector::Class1set(const wmi::Services& services) {
    querySet(ObjSchedJobSet, NoSchedJob, [&] {
        return services.InstancesOf(QStringLiteral("Win32_ScheduledJob"), kQueryFlags);
    });
}

Collected ScheduledJobCollector::CollectScheduledJobs(InventoryWindow& w,
                                                      const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating AT task(s)..."));
    // The query's outcome lives only in NoSchedJob. A failed query reaches collectSet as 1, which
    // with the default SetWalk records the no-information row alone and returns Failed.
    Class1set(services);
    return collectSet(w, ObjSchedJobSet, NoSchedJob, {}, [&](const wmi::Object& job, WalkFault&) {
        InventoryWindow::ItemRecord item;
        for (int i = 0; i < int(std::size(kProperties)); ++i) {
            const Property& p = kProperties[i];
            const QVariant v = PropertyRead::value(job, QLatin1String(p.name));
            QString shown = QLatin1String(p.listMissing);
            QString stored = QLatin1String(p.storedMissing);
            if (v.isValid()) {
                // Only a present value is cut or copied, and stored then equals shown; for a
                // missing value the list text and the stored text come from separate entries.
                shown = i == kStartTime ? jobStartTime(v.toString()) : v.toString();
                stored = shown;
            }
            item.cells << shown;
            item.values << consoles::safeLogField(stored);
            item.logFields << consoles::safeLogField(stored);
        }
        w.recordItem(item);
    });
}

} // namespace inventory
