#pragma once

#include "inventory/Collector.h"

#include <QString>

#include <functional>

namespace wmi {
class Object;
class ObjectSet;
} // namespace wmi

namespace inventory {

// What differs between the collectors that list a WMI set item by item.
struct SetWalk {
    // A query that failed at once says so as an empty class does (texts and bar range);
    // otherwise it gives the no-information row alone.
    bool queryFailureShowsEmpty = false;
    // A set that cannot be read still sets the bar's range (to 1); otherwise the bar keeps
    // the range it had.
    bool failureSetsRange = true;
    // The bar paints its value only when the events run, not at every item.
    bool barPaintsWithEvents = false;
};

// A failure while an item was recorded: the walk goes on, the computer is not complete.
struct WalkFault {
    bool failed = false;
    QString text; // what ProgressLabel1 shows when the collection ends
};

// Records one item of the set (list row, log line, table and SQL rows).
using ItemSink = std::function<void(const wmi::Object& item, WalkFault& fault)>;

// Runs a collector's query into `set`; on failure the set is empty, `noInfo` 1 and the
// result false.
bool querySet(wmi::ObjectSet& set, int& noInfo, const std::function<wmi::ObjectSet()>& query);

// Counts the set for its walk and sets the bar's range; a set that cannot be counted or is
// empty says "Empty or Missing Class" (one whose query failed, `queryFailed`, only as `how`
// says). Returns the count, -1 when the set could not be counted.
int countSet(InventoryWindow& window, const wmi::ObjectSet& set, bool queryFailed,
             const SetWalk& how);

struct WalkEnd {
    int items = 0;             // items reached (the bar's value)
    WalkFault fault;           // a walk that broke off says it here
    bool windowClosed = false; // the window is gone: touch nothing more
};

// Walks the set with the bar, records each item and lets the events run where the window
// does. A walk that fails part-way keeps what it recorded.
WalkEnd walkSet(InventoryWindow& window, const wmi::ObjectSet& set, const SetWalk& how,
                const ItemSink& record);

// The whole collection of one set: counted, walked and released. An empty or unreadable set,
// or one whose walk failed before its first item, gives the no-information row and sets
// `noInfo` to 1 (a 1 on entry says that the query failed). A failure leaves panel 2 empty and
// its text in ProgressLabel1.
Collected collectSet(InventoryWindow& window, wmi::ObjectSet& set, int& noInfo, const SetWalk& how,
                     const ItemSink& record);

} // namespace inventory
