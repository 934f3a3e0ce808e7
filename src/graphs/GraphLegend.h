#pragma once

#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace ui {
class DrawingSurface;
}

namespace graphs {

struct GraphState;

// What the legend is told about the drawing.
struct LegendParams {
    int series = 1;     // N
    int style = 0;      // 0 none, 1 plain, 2 boxed
    int colourMode = 0; // 0, 1 plain samples; 2, 3 patterned
    int fontSize = 8;
    int fontStyle = 0;
    int lineWidth = 1; // E
    int markers = 0;
    int kind = 1;
    int overlay = 0; // field 26
    int small = 0;
    int width = 0;  // W
    int height = 0; // H
    int margin = 50;
    int topBand = 0;
};

// Draws one row per series at the right edge and returns the width taken (0 without legend).
int DrawLegend(ui::DrawingSurface& picture, LegendParams& params, const QStringList& names,
               const std::vector<qint32>& colours, const std::vector<qint32>& shades,
               const std::vector<int>& fillStyles, qint32 foreColour);
int DrawLegend(GraphState& state);

} // namespace graphs
