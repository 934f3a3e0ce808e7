/*
 * Draws the curve kinds 5 to 8 and the symbols that go with them. DrawCurve renders one series
 * from a 1-based value vector, with an optional darker shadow pass first. DrawMarker draws one of
 * eight symbol shapes at a point. curveSettings copies the relevant GraphState fields for both
 * curve graphs and bar overlays. drawCurves and drawCurveMarkers loop over the series of the
 * current pass: series 2 alone in a second pass, otherwise firstSeries..lastSeries.
 */
#include "graphs/CurveGraph.h"

#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "platform/files/ErrorNumbers.h"
#include "ui/DrawingSurface.h"

namespace graphs {

namespace {
using Figure = ui::DrawingSurface::Figure;

Amount seriesValue(const std::vector<Amount>& values, int k) {
    // An index outside the vector throws GraphError. DrawGraph catches it and reports the drawing
    // as not completed.
    if (k < 0 || std::size_t(k) >= values.size()) throw GraphError(files::kSubscriptOutOfRange);
    return values[std::size_t(k)];
}
} // namespace

void DrawCurve(ui::DrawingSurface& pic, const CurveSettings& cs, Amount base1, Amount base2,
               double yScale, int x0, double yBase, double xStep, const std::vector<Amount>& values,
               qint32 colour, bool hasMarker, Amount marker) {
    const int n = cs.points;
    const int kind = cs.kind;
    // A line width over 10 draws two passes: first a shadow in a darker shade shifted down by 15
    // per pen unit, then the line itself. Example: lineWidth 13 gives pen 3 and a shadow of 45.
    // Kind 7, which has only vertical lines, never gets a shadow.
    int passes = cs.lineWidth > 10 ? 2 : 1;
    const int penWidth = cs.lineWidth > 10 ? cs.lineWidth - 10 : cs.lineWidth;
    pic.setDrawWidth(penWidth);
    const int shadow = penWidth * 15;
    const double radius = cs.small == 1 ? 20 : 30;
    const bool vertical = kind == 7 || kind == 8;
    if (kind == 7) passes = 1;
    const auto valid = [&](int k) { return !(hasMarker && seriesValue(values, k) == marker); };
    const auto height = [&](int k) {
        Amount v = seriesValue(values, k);
        // On an offset axis, valid values are measured from base1 when signClass is 1 and from
        // base2 otherwise. Missing values are left unshifted so they still compare equal to the
        // marker.
        if (cs.offset == 1 && !(hasMarker && v == marker)) v -= cs.signClass == 1 ? base1 : base2;
        return double(float(amountValue(v) * yScale));
    };

    for (int pass = 1; pass <= passes; ++pass) {
        const qint32 c = passes == 2 && pass == 1 ? ShadeColor(-90, colour) : colour;
        const double d = passes == 2 && pass == 1 ? shadow : 0;
        // A series with no valid point ends the whole call, including any pass not yet drawn.
        int k0 = 0;
        for (int k = 1; k <= n; ++k) {
            if (valid(k)) {
                k0 = k;
                break;
            }
        }
        if (k0 == 0) return;
        double x1 = x0;
        double y1 = yBase + height(k0);
        pic.setCurrent(x1, y1);
        // In the shadow pass, a valid first point gets a drop of d, and the line then continues
        // from the lowered point.
        if (d > 0 && k0 == 1) {
            pic.lineBy({0, -d}, c);
            y1 -= d;
        }
        // A lone point or kind 5 puts a filled circle at the first point unless symbol markers
        // replace the circles. The shadow adds a second circle halfway down.
        if ((n == 1 || kind == 5) && cs.noCircles == 0 && k0 == 1) {
            pic.setFillColor(c);
            pic.setFillStyle(ui::DrawingSurface::FillSolid);
            pic.circle({x1, y1}, radius, c);
            if (d > 0) pic.circle({x1, y1 + d / 2}, radius, c);
            pic.setFillStyle(ui::DrawingSurface::FillTransparent);
        }
        if (vertical && k0 == 1) {
            pic.setCurrent(x1, yBase);
            pic.lineBy({0, height(k0)}, c);
        }
        // With one point there is nothing to join, so this moves on to the next pass.
        if (n <= 1) continue;
        bool previousValid = valid(1);
        bool lastValid = previousValid;
        for (int k = 2; k <= n; ++k) {
            const bool ok = valid(k);
            // x advances on every point, missing or not, so later points keep their columns; in
            // the shadow pass y is lowered by d.
            const double x2 = x1 + xStep;
            const double y2 = yBase + height(k) - d;
            if (kind == 5 && cs.noCircles == 0) {
                pic.setFillColor(c);
                pic.setFillStyle(ui::DrawingSurface::FillSolid);
                if (ok) {
                    pic.circle({x2, y2}, radius, c);
                    if (d > 0) pic.circle({x2, y2 + d / 2}, radius, c);
                }
                pic.setFillStyle(ui::DrawingSurface::FillTransparent);
            }
            // Kinds 6 and 8 join a valid point to the previous one only if that was also valid.
            // Otherwise they draw a zero-length line that just places the pen there, so a gap in
            // the data leaves a gap in the line.
            if ((kind == 6 || kind == 8) && ok) {
                if (previousValid)
                    pic.line({x1, y1}, {x2, y2}, c);
                else
                    pic.line({x2, y2}, {x2, y2}, c);
            }
            // Vertical lines always rise from yBase and are not shifted by the shadow offset.
            if (vertical && ok) {
                pic.setCurrent(x2, yBase);
                pic.lineBy({0, height(k)}, c);
            }
            x1 = x2;
            y1 = y2;
            previousValid = ok;
            lastValid = ok;
        }
        // The shadow pass of line kinds ends with a stroke of length d after the last point, when
        // that point is valid.
        if (kind > 5 && d > 0 && lastValid) pic.lineBy({0, d}, c);
    }
}

void DrawMarker(ui::DrawingSurface& pic, int small, double x, double y, int shape, qint32 colour,
                qint32 edge) {
    pic.setCurrent(x, y);
    pic.setDrawWidth(1);
    // Shape 0 or less only moves the current point and sets the pen width.
    if (shape <= 0) return;
    // Shapes 1..32 cycle through 1..8, for example 11 gives 3; anything above 32 falls back to 1.
    if (shape > 32)
        shape = 1;
    else
        shape = (shape - 1) % 8 + 1;
    const bool normal = small == 0;
    switch (shape) {
    case 1:
    case 5: {
        pic.setFillColor(colour);
        pic.setFillStyle(ui::DrawingSurface::FillSolid);
        // Shape 1 is a circle of radius 60, or 30 when small. Shape 5 is an ellipse of radius 80,
        // or 40, with aspect 0.6. Only full-size symbols get an edge outline.
        const double radius = shape == 1 ? (normal ? 60 : 30) : (normal ? 80 : 40);
        const double aspect = shape == 1 ? 1.0 : 0.6;
        pic.circle({x, y}, radius, colour, std::nullopt, std::nullopt, aspect);
        pic.setFillStyle(ui::DrawingSurface::FillTransparent);
        if (normal) pic.circle({x, y}, radius, edge, std::nullopt, std::nullopt, aspect);
        break;
    }
    case 2:
    case 6:
    case 8: {
        double a = 0, b = 0;
        // Boxes centred on the point: shape 2 is square at 120, shape 6 is 80 wide by 150 high,
        // and shape 8 is 150 wide by 80 high; small sizes are roughly half.
        if (shape == 2)
            a = b = normal ? 120 : 60;
        else if (shape == 6)
            a = normal ? 80 : 30, b = normal ? 150 : 70;
        else
            a = normal ? 150 : 70, b = normal ? 80 : 30;
        pic.lineBy({-a / 2, -b / 2}, colour);
        pic.lineBy({a, b}, colour, Figure::FilledBox);
        if (normal) pic.lineBy({-a, -b}, edge, Figure::Box);
        break;
    }
    case 3: {
        const int a = normal ? 110 : 50;
        const int b = normal ? 70 : 30;
        // Starts b above the point, then draws centred horizontal strokes 10 apart going down,
        // each 20 wider than the last. This gives a triangle that is narrow at the top.
        pic.lineBy({0, double(b)}, colour);
        int last = 1;
        for (int k = 1; k <= a; k += 10) {
            pic.lineBy({0, -10}, colour);
            pic.lineBy({double(-k), 0}, colour);
            pic.lineBy({double(2 * k), 0}, colour);
            pic.lineBy({double(-k), 0}, colour);
            last = k;
        }
        if (normal) {
            pic.lineBy({double(last), 0}, edge);
            pic.lineBy({double(-last), double(a)}, edge);
            pic.lineBy({double(-last), double(-a)}, edge);
            pic.lineBy({double(last), 0}, edge);
        }
        break;
    }
    case 4: {
        const int a = normal ? 160 : 80;
        const int b = normal ? 85 : 40;
        pic.lineBy({0, double(b)}, colour);
        // Strokes widen to half of a and then narrow again, which gives a diamond; the edge is
        // drawn as four 88-unit diagonals.
        const int half = vb::toInt(a / 2.0);
        const auto stroke = [&](int k) {
            pic.lineBy({0, -10}, colour);
            pic.lineBy({double(-k), 0}, colour);
            pic.lineBy({double(2 * k), 0}, colour);
            pic.lineBy({double(-k), 0}, colour);
        };
        for (int k = 1; k <= half; k += 10)
            stroke(k);
        for (int k = half; k >= 1; k -= 10)
            stroke(k);
        if (normal) {
            pic.lineBy({0, -10}, colour);
            pic.lineBy({88, 88}, edge);
            pic.lineBy({-88, 88}, edge);
            pic.lineBy({-88, -88}, edge);
            pic.lineBy({88, -88}, edge);
        }
        break;
    }
    case 7: {
        const int a = normal ? 110 : 50;
        const int b = normal ? 60 : 30;
        // Strokes narrow as they go down, which gives a triangle that is widest at the top; the
        // edge is drawn along its two sides and top.
        pic.lineBy({0, double(b)}, colour);
        for (int k = a; k >= 1; k -= 10) {
            pic.lineBy({double(-k), 0}, colour);
            pic.lineBy({double(2 * k), 0}, colour);
            pic.lineBy({double(-k), 0}, colour);
            pic.lineBy({0, -10}, colour);
        }
        if (normal) {
            pic.lineBy({0, 5}, colour);
            pic.lineBy({double(a), double(a)}, edge);
            pic.lineBy({double(-2 * a), 0}, edge);
            pic.lineBy({double(a), double(-a)}, edge);
        }
        break;
    }
    default:
        break;
    }
}

CurveSettings curveSettings(const GraphState& st) {
    CurveSettings cs;
    cs.points = st.s.points;
    cs.lineWidth = st.s.lineWidth;
    // When symbol markers are on (markers 1), DrawCurve leaves out its circles.
    cs.noCircles = st.s.markers;
    cs.kind = st.s.kind;
    cs.offset = st.s.offsetAxis;
    cs.small = st.s.small;
    cs.signClass = st.layout.signClass;
    return cs;
}

namespace {
int passFirst(const GraphState& st) {
    // The second pass of a dual-scale graph draws series 2 alone.
    return st.pass == 2 ? 2 : st.firstSeries;
}
int passLast(const GraphState& st) {
    return st.pass == 2 ? 2 : st.lastSeries;
}
} // namespace

void drawCurves(GraphState& st) {
    // Kind 5 with symbol markers draws nothing here, because the symbols drawn later stand for the
    // points.
    if (st.s.kind == 5 && st.s.markers == 1) return;
    const CurveSettings cs = curveSettings(st);
    std::vector<Amount> one(std::size_t(st.s.points) + 1, 0);
    for (int ser = passFirst(st); ser <= passLast(st); ++ser) {
        for (int p = 1; p <= st.s.points; ++p)
            one[std::size_t(p)] = st.value(p, ser);
        // Curves start at plotLeft, so points sit on the tick lines, unlike the bar overlays,
        // which sit at slot centres.
        DrawCurve(st.pic, cs, st.dataMin, st.dataMax, st.layout.yScale, st.layout.plotLeft,
                  st.layout.zeroY, st.layout.pointSpacing, one, at(st.seriesColour, ser),
                  st.s.hasMarker, st.s.marker);
    }
}

void drawCurveMarkers(GraphState& st) {
    if (st.s.markers != 1) return;
    st.pic.setDrawWidth(1);
    const GraphLayout& lay = st.layout;
    for (int ser = passFirst(st); ser <= passLast(st); ++ser) {
        for (int p = 1; p <= st.s.points; ++p) {
            const double x = (p - 1) * lay.pointSpacing + lay.plotLeft;
            Amount v = st.value(p, ser);
            if (st.s.offsetAxis == 1 && !st.isMissing(v))
                v -= lay.signClass == 1 ? st.dataMin : st.dataMax;
            if (st.isMissing(v)) continue;
            const double y = lay.zeroY + amountValue(v) * lay.yScale;
            // The series number is the shape, so each series gets its own symbol, cycling through
            // DrawMarker's shapes.
            DrawMarker(st.pic, st.s.small, x, y, ser, at(st.seriesColour, ser), st.s.foreColour);
        }
    }
}

} // namespace graphs
