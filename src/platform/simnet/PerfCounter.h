#pragma once

#include <QList>
#include <QString>

namespace simnet {

// One performance counter of a computer and its series of values, read in turn.
struct PerfCounter {
    QString object;
    QString instance; // empty for counters without instances
    QString counter;
    int level = 100; // detail level
    QList<double> values;
    QList<int> status; // status of each collection (0 valid), parallel to values
};

} // namespace simnet
