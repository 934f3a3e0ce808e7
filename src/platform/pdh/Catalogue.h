#pragma once

#include "platform/pdh/CounterPath.h"

#include <QString>
#include <QStringList>

namespace simnet {
class Computer;
class Network;
} // namespace simnet

// What the counter-browse dialog offers: the machines that answer (the workstation first),
// their performance objects, each object's counters up to a detail level and its instances.
// Calls return a PDH status and fill their list only on success.
namespace pdh {

// Detail levels of the browse dialog; 0 lists every counter.
inline constexpr int PERF_DETAIL_NOVICE = 100;
inline constexpr int PERF_DETAIL_ADVANCED = 200;
inline constexpr int PERF_DETAIL_EXPERT = 300;
inline constexpr int PERF_DETAIL_WIZARD = 400;

quint32 enumMachines(QStringList* out);
quint32 enumObjects(const QString& machine, int detailLevel, QStringList* out);
quint32 enumCounters(const QString& machine, const QString& object, int detailLevel,
                     QStringList* out);
// Instance names as paths write them: a second instance of a name is "name#1".
quint32 enumInstances(const QString& machine, const QString& object, QStringList* out);

// The value series a path names on the network: 0 and the computer and the position of the
// series in its counter list, or the status that says which part of the path is unknown.
struct Series {
    simnet::Computer* computer = nullptr;
    int index = -1;
};
quint32 findSeries(const simnet::Network& network, const CounterPath& path, Series* out);

} // namespace pdh
