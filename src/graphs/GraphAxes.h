#pragma once

#include "graphs/VbNumber.h"

#include <QString>

namespace ui {
class DrawingSurface;
}

namespace graphs {

struct GraphState;

// What DrawAxis is told about the plot.
struct AxisParams {
    int plotLeft = 0;
    int axisY = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    int tick = 60; // G
    int grid = 0;  // horizontal grid lines
    int labelStyle = 0;
    int offset = 0; // offset axis
    int signClass = 1;
    int margin = 50;
    int side = 1; // 1 left, 2 right
};

// The ticks, grid lines and labels of one Y axis. A step of 0 or less, or one whose ticks
// would stand 10 units or less apart, is chosen automatically; each loop stops after the
// tick it held at an end of the plot.
void DrawAxis(ui::DrawingSurface& picture, const AxisParams& params, Amount dataMin, Amount dataMax,
              double yScale, double zeroY, double step, const QString& yFormat, qint32 foreColour);

// Bands, X ticks, X labels and X title (first pass).
void drawXAxis(GraphState& state);
// Y scale, zero position and the Y axes of the pass.
void drawYAxes(GraphState& state);
// Average, minimum and maximum lines of the scanned series.
void drawStatistics(GraphState& state);
// After the data: axis lines, Y titles, zero line.
void drawAxisLines(GraphState& state);

} // namespace graphs
