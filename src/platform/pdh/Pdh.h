#pragma once

#include "platform/pdh/PdhStatus.h"

#include <QString>

// Real-time performance-data queries over the simulated network, with the Performance Data
// Helper's calls and statuses. A query holds counters named by path; each collection moves
// every value series the query reads one step on (wrapping at its end) and every counter then
// reads its series' current value. Handles are never 0; a closed handle is invalid.
// The calls belong to the user-interface thread.
namespace pdh {

// Opens a query for real-time data (an empty data source). Fails, with the fault's error or
// PDH_MEMORY_ALLOCATION_FAILURE, when the workstation carries a "pdhOpen" fault.
quint32 PdhOpenQuery(const QString& dataSource, quintptr userData, quint32* query);

// Adds the counter a path names. The handle is set even when the path names nothing the
// network knows: that counter then reads the status of what is missing (PDH_CSTATUS_NO_MACHINE,
// _NO_OBJECT, _NO_COUNTER, _NO_INSTANCE, or _BAD_COUNTERNAME for a text that is no path),
// which is also returned.
quint32 PdhVbAddCounter(quint32 query, const QString& counterPath, quint32* counter);

// One collection: every series of the query one step on. PDH_NO_DATA for a query without
// counters.
quint32 PdhCollectQueryData(quint32 query);

// The counter's value at the last collection and its status: the series' own status where it
// lists one, else PDH_CSTATUS_NEW_DATA when the value differs from the previous collection's
// (or is the first) and PDH_CSTATUS_VALID_DATA when it repeats. Before the first collection:
// PDH_INVALID_DATA; for a computer that stopped answering: PDH_CSTATUS_NO_MACHINE.
double PdhVbGetDoubleCounterValue(quint32 counter, quint32* status);

// The path the counter was added with; empty for an unknown handle.
QString counterPathOf(quint32 counter);

quint32 PdhCloseQuery(quint32 query);

// Open queries (tests check that windows close theirs).
int openQueryCount();

} // namespace pdh
