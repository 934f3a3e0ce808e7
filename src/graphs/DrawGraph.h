#pragma once

#include "graphs/GraphParams.h"
#include "graphs/ValueMatrix.h"

#include <QList>
#include <QStringList>

namespace ui {
class DrawingSurface;
}

namespace graphs {

struct DrawResult {
    bool completed = false;      // false: an error ended the drawing part way
    qint64 failedPointCount = 0; // FailedPointCount after the call
};

// Draws the graph the settings describe on the picture, replacing what was there. Labels,
// names and colours are indexed from 1 (index 0 carries nothing), like the values. An error
// ends the drawing silently where it happens; nothing is thrown.
DrawResult DrawGraph(ui::DrawingSurface& picture, const GraphParams& params,
                     const ValueMatrix& values, const QStringList& labels, const QStringList& names,
                     const QList<qint32>& colours);

// The values equal to the missing-value marker among the series drawn by the last drawing
// that reached its value scan.
qint64 FailedPointCount();

} // namespace graphs
