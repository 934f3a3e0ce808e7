#pragma once

#include "graphs/VbNumber.h"

#include <QString>

namespace graphs {

struct GraphState;

// Rounds a value to a nice axis end (mode 1), truncates it (mode 2) or gives a nice tick step
// (mode 3); writes the number format with the decimals the result needs.
void NiceScale(int mode, Amount value, Amount& result, QString& format);

// The value scan: data range, per-series statistics, missing values of the scanned series.
void scanValues(GraphState& state);
// Y range, sign class, offset axis, rounded ends, number formats and the Y label width.
void chooseRange(GraphState& state);
// The first pass's layout of the plot area, legend included.
void layOutPlot(GraphState& state);

} // namespace graphs
