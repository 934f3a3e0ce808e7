/*
 * Draws the bar kinds 1 to 4 of a graph. layOutBars sizes the slots from the point spacing into
 * st.bars, and drawBars reads them, so layOutBars must run first. drawBars draws each bar flat,
 * graded or hatched, adds the depth faces for 3D kinds, and then draws any overlay series as
 * curves through DrawCurve. drawBarMarkers puts symbols on those overlay curves afterwards, at the
 * same slot centres.
 */
#include "graphs/BarGraph.h"

#include "graphs/CurveGraph.h"
#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace graphs {

namespace {
using Figure = ui::DrawingSurface::Figure;

// Kinds 3 and 4 pile the series of a point into one slot; kinds 2 and 4 add a depth face.
bool piled(const GraphState& st) {
    return st.s.kind == 3 || st.s.kind == 4;
}
bool threeD(const GraphState& st) {
    return st.s.kind == 2 || st.s.kind == 4;
}

// The value a bar stands for: the value itself, less the axis base, or its pile's top.
Amount drawnValue(const GraphState& st, int p, int ser) {
    // Missing values come back as s.marker, so callers skip them by comparing with the marker. On
    // an offset axis the base is dataMin when signClass is 1 and dataMax otherwise.
    const Amount v = st.value(p, ser);
    if (!piled(st)) {
        if (st.s.offsetAxis == 0) return v;
        if (st.isMissing(v)) return st.s.marker;
        return v - (st.layout.signClass == 1 ? st.dataMin : st.dataMax);
    }
    if (st.isMissing(v)) return st.s.marker;
    // A pile bar reaches the running total of series 1..ser that share v's sign, with missing
    // values left out. Example: values 3, -2 and 5 give series 3 a bar of 8 and series 2 a bar of
    // -2.
    Amount sum = 0;
    for (int j = 1; j <= ser; ++j) {
        const Amount w = st.value(p, j);
        if (st.isMissing(w)) continue;
        if ((v >= 0 && w >= 0) || (v < 0 && w < 0)) sum = addAmounts(sum, w);
    }
    return sum;
}

// The series that carries the top face of a 3D pile.
int pileTop(const GraphState& st, int p) {
    // The top face goes on the highest series with a non-negative value. If there is none, it goes
    // on the lowest series with a negative value. It is 0 when every value is missing, so no bar
    // gets a top face.
    for (int j = st.bars.barSeries; j >= 1; --j) {
        const Amount v = st.value(p, j);
        if (!st.isMissing(v) && v >= 0) return j;
    }
    for (int j = 1; j <= st.bars.barSeries; ++j) {
        const Amount v = st.value(p, j);
        if (!st.isMissing(v) && v < 0) return j;
    }
    return 0;
}
} // namespace

void DrawGradientBar(ui::DrawingSurface& pic, double x, double y, int w, double h, qint32 colour,
                     qint32 edge, int shading) {
    // The gradient is drawn only for bars taller than 50 with shading 1 or 2; the rest are filled
    // flat.
    if (std::abs(h) > 50 && (shading == 1 || shading == 2)) {
        // Twenty bands of |h|/20 each, rounded through float. dir makes the bands run downwards
        // for negative heights.
        const double band = double(float(std::abs(h) / 20));
        const double dir = h >= 0 ? 1 : -1;
        const qint32 light = ShadeColor(100, colour);
        // Slot 0 is unused. Slot 1 holds the start colour and slot 2 the end colour: shading 1
        // runs from colour to light, and shading 2 runs the other way.
        const ColourPair pair = {0, shading == 1 ? colour : light, shading == 1 ? light : colour};
        ComponentPair r{}, g{}, b{};
        SplitColors(pair, r, g, b);
        // The colour difference is split into 19 steps, so band 1 has the start colour. Band 20 is
        // then forced to the exact end colour, so float drift never leaves it short. Example: red
        // 0 to 190 steps by 10 through 0, 10, ..., 180, then 190.
        const double stepR = double(float(r[2] - r[1]) / 19.0f);
        const double stepG = double(float(g[2] - g[1]) / 19.0f);
        const double stepB = double(float(b[2] - b[1]) / 19.0f);
        double cr = r[1], cg = g[1], cb = b[1];
        double ry = y;
        for (int k = 1; k <= 20; ++k) {
            if (k == 20) {
                cr = r[2];
                cg = g[2];
                cb = b[2];
            }
            pic.line({x, ry}, {x + w, ry + dir * band}, composeColour(cr, cg, cb),
                     Figure::FilledBox);
            ry += dir * band;
            cr += stepR;
            cg += stepG;
            cb += stepB;
        }
    } else {
        pic.setCurrent(x, y);
        pic.lineBy({double(w), h}, colour, Figure::FilledBox);
    }
    // Only bars wider than 20 get an outline.
    if (w > 20) {
        pic.setCurrent(x, y);
        pic.lineBy({double(w), h}, edge, Figure::Box);
    }
}

void layOutBars(GraphState& st) {
    BarGeometry& bg = st.bars;
    const int n = st.s.series;
    const int points = st.s.points;
    const double spacing = st.layout.pointSpacing;
    // Bar series are the series not overlaid as curves, never fewer than 1.
    bg.barSeries = std::max(st.s.overlay == 0 ? n : n - st.s.overlay, 1);
    int pitch = 0;
    if (!piled(st)) {
        // Side by side, each series gets spacing/barSeries. The gap is 100 if that share is over
        // 500, 50 if it is over 200, and 0 otherwise. Example: spacing 1200 and 3 bar series give
        // a share of 400, a gap of 50 and a pitch of 1100/3 ≈ 366.7 before vb::toInt.
        const double share = spacing / bg.barSeries;
        bg.gap = share > 500 ? 100 : share > 200 ? 50 : 0;
        pitch = vb::toInt((spacing - 2 * bg.gap) / bg.barSeries);
        // A lone bar gets half the slot.
        if (bg.barSeries == 1 && points == 1) pitch = vb::toInt(pitch / 2.0);
    } else {
        // A pile takes the whole point spacing, so its gap tiers are keyed to the spacing itself.
        bg.gap = spacing > 1000 ? 200 : spacing > 500 ? 100 : spacing > 200 ? 50 : 0;
        pitch = vb::toInt(spacing - 2 * bg.gap);
        if (points == 1) pitch = vb::toInt(pitch / 2.0);
    }
    // A pitch of at least 30 keeps the bar width, pitch less 10, at 20 or more.
    bg.pitch = std::max(pitch, 30);
    bg.width = bg.pitch - 10;
}

void drawBars(GraphState& st) {
    const GraphSettings& s = st.s;
    const GraphLayout& lay = st.layout;
    const BarGeometry& bg = st.bars;
    const int d = s.depth;
    const double y0 = lay.zeroY;
    const double w = bg.width;
    const bool hatched = s.colourMode >= 2;
    // A single series with overlay 1 colours each bar on its own. The counter runs across all
    // points, so the palette cycles through 24 colours and the greys through 4.
    const bool oneColourPerBar = s.series == 1 && s.overlay == 1;
    int counter = 0;
    for (int p = 1; p <= s.points; ++p) {
        const double xp = (p - 1) * lay.pointSpacing + lay.plotLeft;
        for (int k = 0; k < bg.barSeries; ++k) {
            // Piles are drawn from the highest series down. Each lower series is drawn from zero
            // to its own smaller total and overpaints the part of the pile it covers.
            const int ser = piled(st) ? bg.barSeries - k : k + 1;
            const double x = piled(st) ? bg.gap + xp : bg.gap + xp + double(ser - 1) * bg.pitch;
            const Amount v = drawnValue(st, p, ser);
            const double h = amountValue(v) * lay.yScale;

            qint32 c = at(st.seriesColour, ser);
            qint32 edge = at(st.shade2, ser);
            qint32 f1 = at(st.shade1, ser);
            qint32 f2 = at(st.shade2, ser);
            if (oneColourPerBar) {
                // The counter advances before the missing-value check, so a missing bar still uses
                // up a colour.
                ++counter;
                if (s.colourMode == 0 || s.colourMode == 2)
                    c = st.palette[std::size_t((counter - 1) % 24 + 1)];
                else if (s.colourMode == 1)
                    c = st.grey[std::size_t((counter - 1) % 4 + 1)];
                edge = ShadeColor(-90, c);
                if (threeD(st) && s.colourMode <= 1) {
                    f1 = ShadeColor(-40, c);
                    f2 = ShadeColor(-90, c);
                }
            }
            if (s.hasMarker && v == s.marker) continue;

            if (!hatched) {
                DrawGradientBar(st.pic, x, y0, bg.width, h, c, edge, s.shading);
            } else {
                // A hatched bar is first blanked with the background colour, then boxed with the
                // series hatch. For 3D the fill style is reset so the depth faces come out
                // unhatched.
                st.pic.setCurrent(x, y0);
                st.pic.lineBy({w, h}, s.backColour, Figure::FilledBox);
                st.pic.setFillColor(c);
                st.pic.setFillStyle(at(st.hatch, ser));
                st.pic.setCurrent(x, y0);
                st.pic.lineBy({w, h}, c, Figure::Box);
                if (threeD(st)) st.pic.setFillStyle(ui::DrawingSurface::FillTransparent);
            }
            if (!threeD(st)) continue;

            // 3D outlines are black, or the bar colour when hatched; hatched faces are filled with
            // the background.
            const qint32 outline = hatched ? c : 0;
            if (hatched) f1 = f2 = s.backColour;
            if (v < 0) st.pic.setCurrent(x + w, y0);
            const bool topFace = s.kind == 2 || pileTop(st, p) == ser;
            if (topFace) {
                // The top face is filled by w/20 zigzags of 10-unit strokes, each crossing the
                // depth offset d.
                for (int r = 1; r <= w / 20.0; ++r) {
                    st.pic.lineBy({-10, 0}, f1);
                    st.pic.lineBy({double(d), double(d)}, f1);
                    st.pic.lineBy({-10, 0}, f1);
                    st.pic.lineBy({double(-d), double(-d)}, f1);
                }
            }
            st.pic.setCurrent(x + w, y0);
            // The side face is filled by d/20 repeats of a stroke pair running up and down the bar
            // height.
            const int strokes = vb::toInt(d / 20.0);
            for (int j = 1; j <= strokes; ++j) {
                st.pic.lineBy({10, 10}, f2);
                st.pic.lineBy({0, h}, f2);
                st.pic.lineBy({10, 10}, f2);
                st.pic.lineBy({0, -h}, f2);
            }
            const double ah = std::abs(h);
            // The outline starts at the bottom-left of the front face, which is y0 for positive
            // bars and y0-|h| for negative ones. It runs around the front and right side faces;
            // the back edge of the top is added only when this bar carries the top face.
            st.pic.setCurrent(x, v >= 0 ? y0 : y0 - ah);
            const QPointF steps[] = {{w, 0},   {double(d), double(d)},
                                     {0, ah},  {double(-d), double(-d)},
                                     {0, -ah}, {-w, 0},
                                     {0, ah},  {w, 0}};
            for (const QPointF& step : steps)
                st.pic.lineBy(step, outline);
            if (topFace) {
                st.pic.lineBy({double(d), double(d)}, outline);
                st.pic.lineBy({-w, 0}, outline);
                st.pic.lineBy({double(-d), double(-d)}, outline);
            }
        }
    }

    // Overlay curves exist only for side-by-side bars with more than one series. The last
    // s.overlay series are drawn as kind 6 polylines, starting at the centre of the first slot.
    if (piled(st) || s.overlay == 0 || s.series <= 1) return;
    CurveSettings cs = curveSettings(st);
    cs.kind = 6;
    // Index 0 is unused; points 1..n fill indices 1..n, as DrawCurve expects.
    std::vector<Amount> one(std::size_t(s.points) + 1, 0);
    const int x0 = vb::toInt(lay.plotLeft + lay.pointSpacing / 2);
    for (int ser = s.series - s.overlay + 1; ser <= s.series; ++ser) {
        for (int p = 1; p <= s.points; ++p)
            one[std::size_t(p)] = st.value(p, ser);
        DrawCurve(st.pic, cs, st.dataMin, st.dataMax, lay.yScale, x0, lay.zeroY, lay.pointSpacing,
                  one, at(st.seriesColour, ser), s.hasMarker, s.marker);
    }
}

void drawBarMarkers(GraphState& st) {
    const GraphSettings& s = st.s;
    // Only the overlay curves of side-by-side bars get symbols, and only when markers is 1.
    if (piled(st) || s.overlay == 0 || s.markers != 1) return;
    const GraphLayout& lay = st.layout;
    st.pic.setDrawWidth(1);
    int shape = 0;
    for (int ser = s.series - s.overlay + 1; ser <= s.series; ++ser) {
        // The first overlay series gets shape 1, the next shape 2, and so on.
        ++shape;
        for (int p = 1; p <= s.points; ++p) {
            // The x is the slot centre, matching the overlay curves. drawnValue applies the
            // offset-axis base, so symbols sit where the curves sit.
            const double x = (p - 1) * lay.pointSpacing + lay.plotLeft + lay.pointSpacing / 2;
            const Amount v = drawnValue(st, p, ser);
            if (s.hasMarker && v == s.marker) continue;
            const double y = lay.zeroY + amountValue(v) * lay.yScale;
            DrawMarker(st.pic, s.small, x, y, shape, at(st.seriesColour, ser), s.foreColour);
        }
    }
}

} // namespace graphs
