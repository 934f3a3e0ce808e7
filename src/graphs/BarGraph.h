#pragma once

#include <QtGlobal>

namespace ui {
class DrawingSurface;
}

namespace graphs {

struct GraphState;

// One bar filled in 20 bands from its colour to a lighter one (shading 1, or the other way
// with 2), or flat; outlined in the edge colour when wider than 20.
void DrawGradientBar(ui::DrawingSurface& picture, double x, double y, int width, double height,
                     qint32 colour, qint32 edge, int shading);

// The slot geometry of the bar kinds.
void layOutBars(GraphState& state);
// Bars of kinds 1..4, then the curves drawn over them.
void drawBars(GraphState& state);
// The symbol markers of those curves, after the axis lines.
void drawBarMarkers(GraphState& state);

} // namespace graphs
