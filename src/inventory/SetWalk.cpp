#include "inventory/SetWalk.h"

#include "inventory/InventoryWindow.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/ObjectSet.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>

#include <algorithm>

namespace inventory {

bool querySet(wmi::ObjectSet& set, int& noInfo, const std::function<wmi::ObjectSet()>& query) {
    try {
        set = query();
        return true;
    } catch (const PlatformError&) {
        noInfo = 1;
        set = wmi::ObjectSet();
        return false;
    }
}

int countSet(InventoryWindow& w, const wmi::ObjectSet& set, bool queryFailed, const SetWalk& how) {
    w.paintTick(); // the query behind, the walk ahead
    int count = -1;
    if (!queryFailed) {
        try {
            count = set.Count();
        } catch (const PlatformError&) {
            // a missing class, or a query that fails, says so here
        }
    }
    if (queryFailed && !how.queryFailureShowsEmpty) return -1;
    if (count <= 0) {
        w.ShowStatus2(QString());
        w.ShowStatus3(QStringLiteral(" Empty or Missing Class"));
        w.progressLabel()->setText(QStringLiteral("End enumerating..."));
    }
    // A maximum of 0 would turn the bar into a busy indicator.
    if (count >= 0 || how.failureSetsRange) w.progressBar()->setMaximum(std::max(1, count));
    return count;
}

WalkEnd walkSet(InventoryWindow& w, const wmi::ObjectSet& set, const SetWalk& how,
                const ItemSink& record) {
    QProgressBar* bar = w.progressBar();
    // A value set is then no repaint: the bar would otherwise paint itself at once for every
    // item, most of a computer's time.
    if (how.barPaintsWithEvents) bar->setUpdatesEnabled(false);
    const auto repaintLater =
        qScopeGuard([bar = QPointer<QProgressBar>(bar), quiet = how.barPaintsWithEvents] {
            if (quiet && bar) bar->setUpdatesEnabled(true);
        });
    WalkEnd end;
    try {
        for (auto it = set.begin(); it != set.end(); ++it) {
            const wmi::Object item = *it;
            bar->setValue(++end.items);
            record(item, end.fault);
            // The collector and the window may be gone once the pump has run.
            if (!w.pumpEvents()) {
                end.windowClosed = true;
                return end;
            }
        }
    } catch (const PlatformError& e) {
        end.fault.failed = true;
        end.fault.text = e.description();
    }
    return end;
}

Collected collectSet(InventoryWindow& w, wmi::ObjectSet& set, int& noInfo, const SetWalk& how,
                     const ItemSink& record) {
    const int count = countSet(w, set, noInfo == 1, how);
    if (count <= 0) {
        noInfo = 1;
        w.recordNoInfo();
        set = wmi::ObjectSet();
        return count < 0 ? Collected::Failed : Collected::NoItems;
    }

    const WalkEnd end = walkSet(w, set, how, record);
    if (end.windowClosed) return Collected::WindowClosed;
    // A walk that fails before its first item recorded nothing: no information.
    if (end.fault.failed && end.items == 0) {
        noInfo = 1;
        w.recordNoInfo();
    }
    set = wmi::ObjectSet();
    if (!end.fault.failed) return Collected::All;
    w.ShowStatus2(QString());
    w.progressLabel()->setText(end.fault.text);
    return Collected::Failed;
}

} // namespace inventory
