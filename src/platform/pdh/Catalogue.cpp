/*
 * Lists what the counter-browse dialog offers and resolves counter paths, reading each computer's
 * counter list on the simulated network. Every call first maps the machine name through machineOf,
 * and an unknown machine fails before any list is built. Names compare without regard to case,
 * lists keep the first spelling met in file order, and the output is written only on success.
 */
#include "platform/pdh/Catalogue.h"

#include "platform/pdh/PdhStatus.h"
#include "platform/simnet/Network.h"

#include <QSet>

namespace pdh {

namespace {

// A machine of a path or of the browse list. The workstation is always there, even when the
// file gives it no computer entry (it then has no counters).
struct Machine {
    bool known = false;
    // Known with no computer is the workstation lacking a computer entry: it exists but offers no
    // objects.
    const simnet::Computer* computer = nullptr;
};

Machine machineOf(const simnet::Network& net, const QString& name) {
    // A leading double backslash is dropped for the local-name test, so the workstation's name
    // matches with or without it.
    if (simnet::Network::isLocalName(name.startsWith(QLatin1String("\\\\")) ? name.mid(2) : name,
                                     net.workstation().name))
        return {true, net.localComputer()};
    const simnet::Computer* c = net.resolveServer(name);
    if (!c || !c->info().answers) return {};
    return {true, c};
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Level 0 shows every counter; otherwise a counter shows up to the requested level, e.g. level 200
// under PERF_DETAIL_EXPERT (300) but not under PERF_DETAIL_NOVICE (100).
bool shown(int level, int detailLevel) {
    return detailLevel == 0 || level <= detailLevel;
}

// Appends the name unless it is there already (without regard to case).
void addOnce(QStringList& list, QSet<QString>& seen, const QString& name) {
    const QString key = name.toLower();
    if (seen.contains(key)) return;
    seen.insert(key);
    list.append(name);
}

} // namespace

quint32 enumMachines(QStringList* out) {
    const simnet::Network& net = simnet::network();
    // The workstation comes first under its own name; its computer entry is skipped below so it is
    // not listed twice.
    QStringList machines{net.workstation().name};
    const simnet::Computer* local = net.localComputer();
    for (const auto& c : net.computers()) {
        if (c.get() != local && c->info().answers) machines << c->name();
    }
    *out = machines;
    return ERROR_SUCCESS;
}

quint32 enumObjects(const QString& machine, int detailLevel, QStringList* out) {
    const Machine m = machineOf(simnet::network(), machine);
    if (!m.known) return PDH_CSTATUS_NO_MACHINE;
    QStringList objects;
    QSet<QString> seen;
    if (m.computer) {
        for (const simnet::PerfCounter& pc : m.computer->counters()) {
            if (shown(pc.level, detailLevel)) addOnce(objects, seen, pc.object);
        }
    }
    *out = objects;
    return ERROR_SUCCESS;
}

quint32 enumCounters(const QString& machine, const QString& object, int detailLevel,
                     QStringList* out) {
    const Machine m = machineOf(simnet::network(), machine);
    if (!m.known) return PDH_CSTATUS_NO_MACHINE;
    QStringList counters;
    QSet<QString> seen;
    // The object counts as found even when all its counters lie above the detail level: the list
    // is then empty, yet the call succeeds.
    bool objectFound = false;
    if (m.computer) {
        for (const simnet::PerfCounter& pc : m.computer->counters()) {
            if (!same(pc.object, object)) continue;
            objectFound = true;
            if (shown(pc.level, detailLevel)) addOnce(counters, seen, pc.counter);
        }
    }
    if (!objectFound) return PDH_CSTATUS_NO_OBJECT;
    *out = counters;
    return ERROR_SUCCESS;
}

quint32 enumInstances(const QString& machine, const QString& object, QStringList* out) {
    const Machine m = machineOf(simnet::network(), machine);
    if (!m.known) return PDH_CSTATUS_NO_MACHINE;
    QStringList instances;
    QSet<QString> seen;
    // The k-th series of one instance name and counter belongs to the k-th instance of that name.
    QHash<QString, int> occurrences;
    bool objectFound = false;
    if (m.computer) {
        for (const simnet::PerfCounter& pc : m.computer->counters()) {
            if (!same(pc.object, object)) continue;
            objectFound = true;
            if (pc.instance.isEmpty()) continue;
            // Counted per instance and counter: a name repeated across counters stays one
            // instance, while a second series of the same name and counter adds name#1, and a
            // third adds name#2.
            const int k =
                occurrences[pc.instance.toLower() + QLatin1Char('\\') + pc.counter.toLower()]++;
            addOnce(instances, seen,
                    k == 0 ? pc.instance : pc.instance + QLatin1Char('#') + QString::number(k));
        }
    }
    if (!objectFound) return PDH_CSTATUS_NO_OBJECT;
    *out = instances;
    return ERROR_SUCCESS;
}

quint32 findSeries(const simnet::Network& net, const CounterPath& path, Series* out) {
    const Machine m = machineOf(net, path.machine);
    if (!m.known) return PDH_CSTATUS_NO_MACHINE;
    if (!m.computer) return PDH_CSTATUS_NO_OBJECT;
    const QList<simnet::PerfCounter>& all = m.computer->counters();
    bool objectFound = false;
    bool counterFound = false;
    int occurrence = 0;
    for (int i = 0; i < all.size(); ++i) {
        const simnet::PerfCounter& pc = all[i];
        if (!same(pc.object, path.object)) continue;
        objectFound = true;
        if (!same(pc.counter, path.counter)) continue;
        counterFound = true;
        if (!same(pc.instance, path.instance)) continue;
        // Only series matching object, counter and instance are counted, so path.index picks the
        // n-th of them, in the same order enumInstances numbers them.
        if (occurrence++ != path.index) continue;
        *out = Series{const_cast<simnet::Computer*>(m.computer), i};
        return ERROR_SUCCESS;
    }
    // The most specific missing part is reported: an object without the counter gives NO_COUNTER,
    // and a counter without that instance or index gives NO_INSTANCE.
    if (!objectFound) return PDH_CSTATUS_NO_OBJECT;
    if (!counterFound) return PDH_CSTATUS_NO_COUNTER;
    return PDH_CSTATUS_NO_INSTANCE;
}

} // namespace pdh
