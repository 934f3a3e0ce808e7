#pragma once

#include "graphs/VbNumber.h"

#include <vector>

namespace ui {
class DrawingSurface;
}

namespace graphs {

struct GraphState;

// What DrawCurve is told about the drawing.
struct CurveSettings {
    int points = 1;    // n
    int lineWidth = 1; // 1..10 the pen width, 11..20 the pen width + 10 with a shadow
    int noCircles = 0; // 1: symbol markers are drawn instead of circles
    int kind = 6;
    int offset = 0; // 1: values drawn relative to a base
    int small = 0;
    int signClass = 1; // +1: base1 is the base, -1: base2
};

// One series as points, a polyline, vertical lines or both (kinds 5..8), missing values left
// out; values holds points 1..n.
void DrawCurve(ui::DrawingSurface& picture, const CurveSettings& settings, Amount base1,
               Amount base2, double yScale, int x0, double yBase, double xStep,
               const std::vector<Amount>& values, qint32 colour, bool hasMarker, Amount marker);
// A symbol (shapes 1..8, repeating up to 32, shape 1 beyond) at (x, y).
void DrawMarker(ui::DrawingSurface& picture, int small, double x, double y, int shape,
                qint32 colour, qint32 edge);

CurveSettings curveSettings(const GraphState& state);
// The curve stage of kinds 5..8 for the series of the pass.
void drawCurves(GraphState& state);
// The symbol markers of kinds 5..8, after the axis lines.
void drawCurveMarkers(GraphState& state);

} // namespace graphs
