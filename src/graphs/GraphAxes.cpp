/*
 * Draws the axes and the lines tied to them. drawYAxes derives yScale and zeroY from the chosen
 * range and must come before anything that uses them: bars, curves, statistics and axis lines. It
 * then calls DrawAxis for each side, which walks ticks up from zero and, when the range goes below
 * zero, down as well. drawXAxis draws the point labels, alternating bands and vertical ticks;
 * drawStatistics draws the average, minimum and maximum lines; drawAxisLines frames the plot,
 * prints the y titles and draws the zero line.
 */
#include "graphs/GraphAxes.h"

#include "graphs/GraphRange.h"
#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "platform/files/ErrorNumbers.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace graphs {

namespace {
using Figure = ui::DrawingSurface::Figure;
// Ticks closer than this are no ticks: the step is chosen automatically instead.
constexpr double kLeastTickDistance = 10;
} // namespace

void DrawAxis(ui::DrawingSurface& pic, const AxisParams& ap, Amount dataMin, Amount dataMax,
              double yScale, double zeroY, double step, const QString& yFormat, qint32 fore) {
    const double hText = std::abs(pic.textHeight(QStringLiteral("XX")));
    const auto automatic = [&] {
        Amount nice = 0;
        QString unused;
        // The automatic step is a nice number near two text heights, converted into value units.
        NiceScale(3, toAmount(2 * hText / yScale), nice, unused);
        return amountValue(nice);
    };
    // A missing, non-finite or too-fine step is replaced by the automatic one.
    if (!(step > 0) || !std::isfinite(step) || step * std::abs(yScale) <= kLeastTickDistance)
        step = automatic();
    const double p = step * yScale;
    // Minor ticks are two thirds as long as major ones.
    const int minor = vb::toInt(ap.tick / 1.5);
    pic.setDrawWidth(1);
    // With a grid, each tick line runs on across the whole plot width.
    const int length = ap.grid == 1 ? ap.tick + ap.plotWidth + 10 : ap.tick;
    // Labels on an offset axis add back the base, so they show the real values.
    const double base = ap.offset == 1 ? amountValue(ap.signClass == 1 ? dataMin : dataMax) : 0;
    const double top = ap.axisY + ap.plotHeight;

    const auto tickAt = [&](double y, double value) {
        const QString label = formatNumber(value + base, yFormat);
        const int lw = LabelWidth(pic, ap.labelStyle, label);
        double labelX = 0;
        if (ap.side == 1) {
            pic.line({double(ap.plotLeft - ap.tick), y},
                     {double(ap.plotLeft - ap.tick + length), y}, fore);
            labelX = ap.plotLeft - (lw + ap.margin + ap.tick);
        } else {
            const double x = ap.plotLeft + ap.plotWidth + ap.tick;
            pic.line({x, y}, {x - length, y}, fore);
            labelX = ap.plotLeft + ap.plotWidth + ap.tick + 2 * ap.margin;
        }
        // The label is raised by half a text height so it is centred on the tick.
        pic.setCurrent(labelX, y + hText / 2);
        pic.print(label);
    };
    const auto minorAt = [&](double y) {
        const double x = ap.side == 1 ? ap.plotLeft - minor : ap.plotLeft + ap.plotWidth + 10;
        pic.line({x, y}, {x + minor, y}, fore);
    };

    // A step that still cannot reach the ends draws the zero tick alone.
    const bool usable = std::isfinite(p) && p > kLeastTickDistance;
    double y = zeroY;
    double value = 0;
    // Ticks climb from zeroY by p. One that passes top but lands within 10 of it is pulled down
    // onto top and ends the walk. Example: zeroY 500, top 3000, p 830 gives 500, 1330, 2160, 2990,
    // and then stops at 3820.
    while (y <= top + 10) {
        const bool held = y > top;
        if (held) y = top;
        tickAt(y, value);
        if (!usable || held) break;
        // A minor tick goes halfway between majors when half a step exceeds 100 and it clears the
        // top by more than 10.
        if (p / 2 > 100 && y + p / 2 < top - 10) minorAt(y + p / 2);
        y += p;
        value += step;
    }
    // With signClass 1, zeroY sits on the axis, so there is nothing below zero to mark.
    if (ap.signClass == 1) return;
    y = zeroY;
    value = 0;
    while (y >= ap.axisY - 10) {
        const bool held = y < ap.axisY;
        if (held) y = ap.axisY;
        tickAt(y, value);
        if (!usable || held) break;
        if (p / 2 > 100 && y - p / 2 > ap.axisY + 10) minorAt(y - p / 2);
        y -= p;
        value -= step;
    }
}

void drawXAxis(GraphState& st) {
    const GraphSettings& s = st.s;
    const GraphLayout& lay = st.layout;
    const int m = st.margin;
    const double right = lay.plotLeft + lay.plotWidth;
    const qint32 band2 =
        s.backColour == 0 ? ShadeColor(40, s.backColour) : ShadeColor(-15, s.backColour);
    int drop = m;
    // The label row is lowered by extra margins for markers, a right axis and curve overlays, and
    // by the shadow of thick lines. Example: lineWidth 16 adds 6 × 15 = 90.
    if (s.markers == 1) drop += m;
    if (s.rightAxis == 1) drop += m;
    if (st.curveKind() && s.overlay == 1) drop += m;
    if ((s.kind == 5 || s.kind == 6 || s.kind == 8) && s.lineWidth > 14)
        drop += (s.lineWidth - 10) * 15;
    int row = 0;
    bool firstBand = true;
    // Every labelStep-th point gets a tick, clamped at the right edge; labels are staggered across
    // labelRows rows.
    for (qint64 i = 1; i <= st.lastTick; i += st.labelStep) {
        double x = double(i - 1) * lay.pointSpacing + lay.plotLeft;
        x = std::min(x, right);
        if (s.bands == 1) {
            // Bands alternate between the background and a shade of it, lighter on black and
            // darker otherwise. Strips narrower than 10 are skipped, but they still flip the
            // alternation.
            const double width = std::min(st.labelStep * lay.pointSpacing, right - x);
            if (width >= 10) {
                st.pic.setCurrent(x, lay.axisY);
                st.pic.lineBy({width, double(lay.plotHeight)}, firstBand ? s.backColour : band2,
                              Figure::FilledBox);
            }
            firstBand = !firstBand;
        }
        // The last tick of a curve graph with a right axis is left out because the right axis line
        // is drawn there.
        if (!(i == st.lastTick && st.curveKind() && s.rightAxis == 1)) {
            const double up = s.vGrid == 1 ? st.H - st.topBand - lay.axisY : 100;
            st.pic.line({x, double(lay.axisY)}, {x, lay.axisY + up}, s.foreColour);
        }
        // Ticks past the last point get no label.
        if (i <= s.points) {
            st.pic.setCurrent(x, lay.axisY - (row * st.textH + drop));
            st.pic.print(st.label(int(i)));
        }
        if (++row >= st.labelRows) row = 0;
    }
    if (!s.xTitle.isEmpty()) {
        const int w = LabelWidth(st.pic, s.labelStyle, s.xTitle);
        st.pic.setCurrent((lay.plotWidth - w) / 2.0 + lay.plotLeft, 2 * m + st.textH);
        st.pic.print(s.xTitle);
    }
}

void drawYAxes(GraphState& st) {
    GraphLayout& lay = st.layout;
    const double span = amountValue(lay.span);
    // A zero span would make yScale infinite; the throw ends the drawing through DrawGraph's
    // handler.
    if (span == 0) throw GraphError(files::kDivisionByZero);
    lay.yScale = lay.plotHeight / span;
    // Below-zero ranges raise zeroY above the axis by |niceMin| × yScale. Example: niceMin -20
    // with span 100 over a plot height of 4000 gives yScale 40 and zeroY = axisY + 800.
    lay.zeroY = lay.signClass == 1 ? lay.axisY
                                   : lay.axisY + std::abs(amountValue(lay.niceMin) * lay.yScale);
    AxisParams ap;
    ap.plotLeft = lay.plotLeft;
    ap.axisY = lay.axisY;
    ap.plotWidth = lay.plotWidth;
    ap.plotHeight = lay.plotHeight;
    ap.tick = st.tick;
    ap.grid = st.s.hGrid;
    ap.labelStyle = st.s.labelStyle;
    ap.offset = st.s.offsetAxis;
    ap.signClass = lay.signClass;
    ap.margin = st.margin;
    const auto axis = [&](int side) {
        ap.side = side;
        DrawAxis(st.pic, ap, st.dataMin, st.dataMax, lay.yScale, lay.zeroY, st.s.yStep, lay.yFormat,
                 st.s.foreColour);
    };
    // A right axis draws ticks on both sides. Otherwise pass 1 draws on the left and pass 2 on the
    // right.
    if (st.s.rightAxis == 1) {
        axis(1);
        axis(2);
    } else {
        axis(st.pass == 2 ? 2 : 1);
    }
}

void drawStatistics(GraphState& st) {
    const GraphSettings& s = st.s;
    if (s.statistics == 0) return;
    const GraphLayout& lay = st.layout;
    st.pic.setDrawWidth(1);
    const int first = st.pass == 2 ? 2 : st.firstSeries;
    const int last = st.pass == 2 ? 2 : st.lastSeries;
    // On an offset axis, the lines are measured from the axis base, as the bars and curves are.
    const double base = s.offsetAxis == 1 ? amountValue(lay.axisBase) : 0;
    for (int ser = first; ser <= last; ++ser) {
        struct Line {
            bool on;
            int style;
            Amount value;
        };
        // Statistics 1 draws the average, 2 the minimum and maximum, and 3 all three; the average
        // uses line style 2 and the others solid lines.
        const Line lines[] = {
            {s.statistics == 1 || s.statistics == 3, 2, at(st.seriesAverage, ser)},
            {s.statistics >= 2, 0, at(st.seriesMin, ser)},
            {s.statistics >= 2, 0, at(st.seriesMax, ser)},
        };
        for (const Line& l : lines) {
            if (!l.on) continue;
            st.pic.setDrawStyle(l.style);
            const double y = lay.zeroY + (amountValue(l.value) - base) * lay.yScale;
            st.pic.line({double(lay.plotLeft), y}, {double(lay.plotLeft + lay.plotWidth), y},
                        at(st.seriesColour, ser));
        }
    }
    st.pic.setDrawStyle(0);
}

void drawAxisLines(GraphState& st) {
    GraphSettings& s = st.s;
    const GraphLayout& lay = st.layout;
    const int m = st.margin;
    SetFontStyle(st.pic, s.labelSize, s.labelStyle);
    st.pic.setDrawWidth(1);
    const double left = lay.plotLeft;
    const double right = lay.plotLeft + lay.plotWidth;
    // On a dual-scale graph, each vertical axis takes the colour of its series and the zero line
    // is left out.
    const bool dual = st.dualScale() && s.series > 1;
    st.pic.line({left, double(lay.axisY)}, {right, double(lay.axisY)}, s.foreColour);
    st.pic.line({left, double(lay.axisY)}, {left, double(lay.axisY + lay.plotHeight + 10)},
                dual ? at(st.seriesColour, 1) : s.foreColour);
    // A '|' in the y title splits it into a left-axis part and a right-axis part.
    const qsizetype bar = s.yTitle.indexOf(QLatin1Char('|'));
    if (!s.yTitle.isEmpty()) {
        st.pic.setCurrent(st.gapLeft, st.yTitleY);
        st.pic.print(bar < 0 ? s.yTitle : s.yTitle.left(bar));
    }
    if (s.rightAxis == 1 || st.pass == 2) {
        st.pic.line({right, double(lay.axisY)}, {right, double(lay.axisY + lay.plotHeight + 10)},
                    dual ? at(st.seriesColour, 2) : s.foreColour);
        if (!s.yTitle.isEmpty()) {
            const QString title = bar < 0 ? s.yTitle : s.yTitle.mid(bar + 1);
            // The right title is right-aligned to the outer end of the right-hand tick labels.
            const int end = lay.plotLeft + lay.plotWidth + st.tick + st.labelWidthY + 2 * m;
            st.pic.setCurrent(end - LabelWidth(st.pic, s.labelStyle, title), st.yTitleY);
            st.pic.print(title);
        }
    }
    // A range reaching below zero gets a zero line of width 2.
    if (lay.niceMin < 0 && !dual) {
        st.pic.setDrawWidth(2);
        st.pic.line({left, lay.zeroY}, {right, lay.zeroY}, s.foreColour);
    }
}

} // namespace graphs
