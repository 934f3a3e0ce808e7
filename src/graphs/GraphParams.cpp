/*
 * Holds the 37 text fields of the graph settings record and turns them into typed, clamped
 * GraphSettings. Fields are indexed from 1, and element 0 of the array is never reached because
 * both operator[] overloads reject it. readSettings parses each number field with vb::val and
 * vb::toInt, clamps it to its range, and then lets the small mode override the font, sizes,
 * margin, line width and depth.
 */
#include "graphs/GraphParams.h"

#include "platform/files/ErrorNumbers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace graphs {

QString& GraphParams::operator[](int field) {
    if (field < 1 || field > kFieldCount) throw GraphError(files::kSubscriptOutOfRange);
    return m_fields[std::size_t(field)];
}

const QString& GraphParams::operator[](int field) const {
    if (field < 1 || field > kFieldCount) throw GraphError(files::kSubscriptOutOfRange);
    return m_fields[std::size_t(field)];
}

namespace {
int number(const GraphParams& p, int field) {
    return vb::toInt(vb::val(p[field]));
}

qint32 colour(const GraphParams& p, int field, qint32 fallback) {
    const QString& text = p[field];
    if (text.isEmpty()) return fallback;
    const qint32 v = vb::toLong(text);
    // The lowest 32-bit value has no positive counterpart, so it throws overflow instead of being
    // negated.
    if (v == std::numeric_limits<qint32>::min()) throw GraphError(files::kOverflow);
    // A negative colour is taken as its absolute value: -255 gives 255; empty text gives the
    // fallback.
    return v < 0 ? -v : v;
}

int atLeast(int v, int low) {
    return std::max(v, low);
}
int within(int v, int low, int high) {
    return std::clamp(v, low, high);
}
} // namespace

GraphSettings readSettings(const GraphParams& p) {
    GraphSettings s;
    s.series = atLeast(number(p, 1), 1);
    s.points = atLeast(number(p, 2), 1);
    s.legend = within(number(p, 3), 0, 2);
    s.title = p[4];
    s.xTitle = p[5];
    s.yTitle = p[6];
    s.colourMode = within(number(p, 7), 0, 3);
    s.fontName = p[8];
    s.hGrid = within(number(p, 9), 0, 1);
    s.vGrid = within(number(p, 10), 0, 1);
    s.titleSize = atLeast(number(p, 11), 5);
    s.labelSize = atLeast(number(p, 12), 5);
    s.legendSize = atLeast(number(p, 13), 5);
    s.titleStyle = within(number(p, 14), 0, 7);
    s.labelStyle = within(number(p, 15), 0, 7);
    s.legendStyle = within(number(p, 16), 0, 7);
    s.lineWidth = within(number(p, 17), 1, 20);
    s.depthIndex = within(number(p, 18), 1, 5);
    s.backgroundStyle = within(number(p, 19), 0, 8);
    s.shading = within(number(p, 20), 0, 2);
    s.bands = within(number(p, 21), 0, 1);
    s.statistics = within(number(p, 22), 0, 3);
    s.markers = within(number(p, 23), 0, 1);
    s.rightAxis = within(number(p, 24), 0, 1);
    s.kind = within(number(p, 25), 1, 9);
    s.overlay = atLeast(number(p, 26), 0);
    s.backColour = colour(p, 27, 0xFFFFFF);
    s.foreColour = colour(p, 28, 0);
    s.pointLabels = within(number(p, 29), 0, 1);
    s.valueLabels = within(number(p, 30), 0, 1);
    s.decimals = within(number(p, 31), 0, 5);
    s.offsetAxis = within(number(p, 32), 0, 1);
    s.small = within(number(p, 33), 0, 1);
    s.yMin = toAmount(vb::val(p[34]));
    s.yMax = toAmount(vb::val(p[35]));
    // The step is rounded to float precision before being widened back to double.
    s.yStep = double(float(vb::val(p[36])));
    s.hasMarker = !p[37].isEmpty();
    // hasMarker tells an absent field 37 from a marker given as 0.
    s.marker = s.hasMarker ? toAmount(vb::val(p[37])) : 0;

    static const int depths[] = {80, 140, 200, 260, 320};
    static const int smallDepths[] = {40, 60, 80, 90, 100};
    // depthIndex is clamped to 1..5, so depthIndex - 1 stays inside both tables: index 3 gives
    // 200, or 80 in small mode.
    s.depth = depths[s.depthIndex - 1];
    s.margin = 50;
    if (s.small == 1) {
        s.fontName = QStringLiteral("Small Fonts");
        s.titleSize = 7;
        s.margin = 20;
        s.labelSize = s.kind == 9 ? 3 : 5;
        s.legendSize = 5;
        // Widths up to 10 are halved, above 10 only the part over 10 is halved: 6 gives 3, 16
        // gives 13; the max keeps the result at least 1.
        const double halved = s.lineWidth <= 10 ? s.lineWidth / 2.0 : (s.lineWidth - 10) / 2.0 + 10;
        s.lineWidth = std::max(vb::toInt(halved), 1);
        s.depth = smallDepths[s.depthIndex - 1];
    }
    return s;
}

} // namespace graphs
