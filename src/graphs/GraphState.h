#pragma once

#include "graphs/GraphParams.h"
#include "graphs/GraphStyle.h"
#include "graphs/ValueMatrix.h"
#include "platform/files/ErrorNumbers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {
class DrawingSurface;
}

namespace graphs {

// The plot's geometry and Y scale, worked out by the range and layout stage.
struct GraphLayout {
    int plotLeft = 0;
    int axisY = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    double pointSpacing = 0;
    double yScale = 0;
    double zeroY = 0;
    int signClass = 0;
    Amount axisBase = 0;
    Amount niceMin = 0;
    Amount niceMax = 0;
    Amount span = 0;
    QString yFormat = QStringLiteral("#0");
    QString valueFormat = QStringLiteral("#0");
};

// The bars' slot geometry, shared with the value labels.
struct BarGeometry {
    int barSeries = 1; // NB
    int gap = 0;       // g
    int pitch = 30;    // b
    int width = 20;    // w
};

// Everything one drawing works with, from the frame to the value labels.
struct GraphState {
    GraphState(ui::DrawingSurface& picture, const GraphSettings& settings,
               const ValueMatrix& values, const QStringList& labels, const QStringList& names,
               const QList<qint32>& colours);

    ui::DrawingSurface& pic;
    GraphSettings s;
    const ValueMatrix& values;
    const QStringList& labels;
    const QStringList& names;
    const QList<qint32>& colourArgs;

    int W = 0;
    int H = 0;
    int margin = 50;
    int topBand = 0;

    std::vector<qint32> seriesColour; // 0..series
    std::vector<qint32> shade1;       // -40
    std::vector<qint32> shade2;       // -90
    std::vector<int> hatch;
    std::array<qint32, 6> grey{};
    Palette palette{};
    std::vector<Amount> seriesMin;
    std::vector<Amount> seriesMax;
    std::vector<Amount> seriesAverage;

    int firstSeries = 1;
    int lastSeries = 1;
    int pass = 1;
    Amount dataMin = 0;
    Amount dataMax = 0;
    qint64 missingCount = 0; // of the current scan

    GraphLayout layout;
    BarGeometry bars;
    int textH = 0;       // h: height of "XX" in the label font
    int gapLeft = 150;   // A
    int tick = 60;       // G
    int gapRight = 150;  // Q
    int labelWidthY = 0; // Wy
    int labelStep = 1;   // S
    int labelRows = 1;   // r
    int lastTick = 1;    // n
    double yTitleY = 0;  // y of the Y titles

    // Checked reads of the arguments: a short array ends the drawing.
    Amount value(int point, int series) const { return values.at(point, series); }
    const QString& label(int point) const;
    const QString& name(int series) const;
    qint32 colourArg(int series) const;
    bool isMissing(Amount v) const { return s.hasMarker && v == s.marker; }
    bool curveKind() const { return s.kind >= 5 && s.kind <= 8; }
    bool dualScale() const { return curveKind() && s.overlay == 1; }
};

// Records the missing values a scan found as the library's failed-point count (added to it
// for a second pass).
void noteFailedPoints(qint64 count, bool add);

// Checked index into a working array.
template <class T> T& at(std::vector<T>& v, int i) {
    if (i < 0 || std::size_t(i) >= v.size()) throw GraphError(files::kSubscriptOutOfRange);
    return v[std::size_t(i)];
}
template <class T> const T& at(const std::vector<T>& v, int i) {
    if (i < 0 || std::size_t(i) >= v.size()) throw GraphError(files::kSubscriptOutOfRange);
    return v[std::size_t(i)];
}

} // namespace graphs
