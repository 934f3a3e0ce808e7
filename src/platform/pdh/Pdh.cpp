/*
 * Keeps queries and counters in one process-wide handle table over the simulated network. A query
 * holds the network it was opened on, and adding a counter resolves its path once to a computer
 * and a series index. Each collection moves every series the query reads one position on and
 * stores the value and status in its counters; reading a value only returns what was stored.
 * Closing a query erases its counters.
 */
#include "platform/pdh/Pdh.h"

#include "platform/pdh/Catalogue.h"
#include "platform/pdh/CounterPath.h"
#include "platform/simnet/Network.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace pdh {

namespace {

struct Counter {
    quint32 query = 0;
    QString path;
    quint32 addStatus = ERROR_SUCCESS; // what was missing when added
    Series series;
    double value = 0.0;
    quint32 status = PDH_INVALID_DATA; // at the last collection
    bool read = false;                 // a value was read before
};

struct Query {
    std::shared_ptr<simnet::Network> network; // the network the query was opened on
    std::vector<quint32> counters;
    // Where each series the query reads stands: -1 before its first collection.
    std::map<std::pair<const simnet::Computer*, int>, int> positions;
};

struct Handles {
    // The first handle is 0x1001; if the counter wraps to 0 it restarts at 0x1000, so 0 is never
    // returned.
    quint32 next = 0x1000;
    std::map<quint32, Query> queries;
    std::map<quint32, Counter> counters;
};

Handles& handles() {
    static Handles h;
    return h;
}

quint32 newHandle() {
    Handles& h = handles();
    ++h.next;
    if (h.next == 0) h.next = 0x1000;
    return h.next;
}

// The workstation's own faults are checked before those of its computer entry, and the first
// pdhOpen fault found wins.
const simnet::Fault* openFault(const simnet::Network& net) {
    for (const simnet::Fault& f : net.workstation().faults) {
        if (f.at == simnet::Fault::At::PdhOpen) return &f;
    }
    if (const simnet::Computer* local = net.localComputer()) {
        for (const simnet::Fault& f : local->info().faults) {
            if (f.at == simnet::Fault::At::PdhOpen) return &f;
        }
    }
    return nullptr;
}

} // namespace

quint32 PdhOpenQuery(const QString& dataSource, quintptr userData, quint32* query) {
    Q_UNUSED(dataSource);
    Q_UNUSED(userData);
    std::shared_ptr<simnet::Network> net = simnet::sharedNetwork();
    if (const simnet::Fault* f = openFault(*net))
        return f->error != 0 ? quint32(f->error) : PDH_MEMORY_ALLOCATION_FAILURE;
    const quint32 handle = newHandle();
    // The query holds that network for its whole life, and its counters are resolved against it.
    handles().queries[handle].network = std::move(net);
    *query = handle;
    return ERROR_SUCCESS;
}

quint32 PdhVbAddCounter(quint32 query, const QString& counterPath, quint32* counter) {
    Handles& h = handles();
    const auto q = h.queries.find(query);
    if (q == h.queries.end()) return PDH_INVALID_HANDLE;
    Counter c;
    c.query = query;
    c.path = counterPath;
    if (const std::optional<CounterPath> path = parseCounterPath(counterPath))
        c.addStatus = findSeries(*q->second.network, *path, &c.series);
    else
        c.addStatus = PDH_CSTATUS_BAD_COUNTERNAME;
    // A counter that failed to resolve reads its add status from the start and is skipped by every
    // collection.
    if (c.addStatus != ERROR_SUCCESS) c.status = c.addStatus;
    const quint32 handle = newHandle();
    h.counters.emplace(handle, c);
    q->second.counters.push_back(handle);
    *counter = handle;
    return c.addStatus;
}

quint32 PdhCollectQueryData(quint32 query) {
    Handles& h = handles();
    const auto q = h.queries.find(query);
    if (q == h.queries.end()) return PDH_INVALID_HANDLE;
    Query& qu = q->second;
    if (qu.counters.empty()) return PDH_NO_DATA;
    // Every series the query reads moves once, however many of its counters read it.
    std::map<std::pair<const simnet::Computer*, int>, bool> moved;
    for (const quint32 handle : qu.counters) {
        // operator[] here only finds existing entries, because a handle enters qu.counters and
        // h.counters together and leaves both together on close.
        Counter& c = h.counters[handle];
        if (c.addStatus != ERROR_SUCCESS) continue;
        const simnet::Computer* computer = c.series.computer;
        // A computer that stops answering between collections reports NO_MACHINE without moving
        // its series.
        if (!computer->info().answers) {
            c.value = 0.0;
            c.status = PDH_CSTATUS_NO_MACHINE;
            continue;
        }
        const simnet::PerfCounter& pc = computer->counters()[c.series.index];
        if (pc.values.isEmpty()) {
            c.value = 0.0;
            c.status = PDH_CSTATUS_INVALID_DATA;
            continue;
        }
        const auto key = std::make_pair(computer, c.series.index);
        // A series seen for the first time starts at -1, so its first move lands on position 0.
        const auto pos = qu.positions.try_emplace(key, -1).first;
        if (!moved[key]) {
            moved[key] = true;
            // With three values the positions go 0, 1, 2, 0, and so on; two counters on the same
            // series see the same value in one collection.
            pos->second = (pos->second + 1) % int(pc.values.size());
        }
        const int index = pos->second;
        const double value = pc.values[index];
        // When statuses are listed for fewer positions than there are values, the later positions
        // fall back to the new-or-repeated rule: values 5, 5 with no statuses give NEW_DATA, then
        // VALID_DATA.
        if (index < pc.status.size())
            c.status = quint32(pc.status[index]);
        else
            c.status = !c.read || value != c.value ? PDH_CSTATUS_NEW_DATA : PDH_CSTATUS_VALID_DATA;
        c.read = true;
        c.value = value;
    }
    return ERROR_SUCCESS;
}

double PdhVbGetDoubleCounterValue(quint32 counter, quint32* status) {
    Handles& h = handles();
    const auto c = h.counters.find(counter);
    if (c == h.counters.end()) {
        *status = PDH_INVALID_HANDLE;
        return 0.0;
    }
    *status = c->second.status;
    return isValid(c->second.status) ? c->second.value : 0.0;
}

QString counterPathOf(quint32 counter) {
    const auto c = handles().counters.find(counter);
    return c == handles().counters.end() ? QString() : c->second.path;
}

quint32 PdhCloseQuery(quint32 query) {
    Handles& h = handles();
    const auto q = h.queries.find(query);
    if (q == h.queries.end()) return PDH_INVALID_HANDLE;
    // Counter handles are erased with their query, so later calls on them return
    // PDH_INVALID_HANDLE.
    for (const quint32 handle : q->second.counters)
        h.counters.erase(handle);
    h.queries.erase(q);
    return ERROR_SUCCESS;
}

int openQueryCount() {
    return int(handles().queries.size());
}

} // namespace pdh
