/*
 * Entry point for drawing a graph. DrawGraph builds a GraphState and sizes its 1-based colour and
 * statistics arrays. It then applies the colour mode, sets up a twip-scaled picture with y growing
 * upwards, and prints the title. Kind 9 draws sectors; the other kinds have their settings
 * normalised by adjustForKind and are drawn by drawPasses, which runs a second pass for series 2
 * on a dual-scale graph. Any std::exception ends the drawing and yields completed = false, and the
 * missing-point count survives across calls in g_failedPoints.
 */
#include "graphs/DrawGraph.h"

#include "graphs/BarGraph.h"
#include "graphs/CurveGraph.h"
#include "graphs/GraphAxes.h"
#include "graphs/GraphRange.h"
#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "graphs/SectorGraph.h"
#include "graphs/ValueLabels.h"
#include "platform/files/Formats.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace graphs {

namespace {
// Missing-point count of the last drawing: pass 1 replaces it and pass 2 adds to it.
qint64 g_failedPoints = 0;

constexpr qint32 kButtonFace = qint32(0x8000000F);

void prepareArrays(GraphState& st) {
    // Sized by the values at hand too: a series beyond them ends the drawing when reached.
    const std::size_t n = std::size_t(std::min(st.s.series, st.values.series())) + 1;
    st.seriesColour.assign(n, 0);
    st.shade1.assign(n, 0);
    st.shade2.assign(n, 0);
    st.hatch.assign(n, 0);
    st.seriesMin.assign(n, 0);
    st.seriesMax.assign(n, 0);
    st.seriesAverage.assign(n, 0);
    // Series take the four hatch styles in turn; grey slots 1..4 are the greys that colour mode 1
    // cycles through.
    static const int hatches[] = {4, 5, 7, 2};
    for (std::size_t i = 1; i < n; ++i)
        st.hatch[i] = hatches[(i - 1) % 4];
    st.grey = {0, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0};
    LoadPalette(st.palette);
}

void applyColourMode(GraphState& st) {
    GraphSettings& s = st.s;
    for (int i = 1; i <= s.series; ++i) {
        qint32& c = at(st.seriesColour, i);
        // Colour mode 1 cycles the greys, mode 3 makes every series black (0), and the other modes
        // use the caller's colours.
        switch (s.colourMode) {
        case 1:
            c = st.grey[std::size_t((i - 1) % 4 + 1)];
            break;
        case 3:
            c = 0;
            break;
        default:
            c = st.colourArg(i);
            break;
        }
    }
    // Any mode but 0 forces a plain white background and black foreground.
    if (s.colourMode > 0) {
        s.backgroundStyle = 0;
        s.backColour = 0xFFFFFF;
        s.foreColour = 0;
    }
}

void setUpPicture(GraphState& st) {
    ui::DrawingSurface& pic = st.pic;
    pic.setAutoRedraw(true);
    pic.setBackColor(kButtonFace);
    pic.setDrawMode(13);
    pic.setDrawWidth(1);
    pic.setFillStyle(ui::DrawingSurface::FillTransparent);
    pic.scaleDefault();
    pic.cls();
    FillBackground(pic, st.s.backColour, st.s.backgroundStyle);
    pic.setForeColor(st.s.foreColour);
    SetFontName(pic, st.s.fontName);
    st.W = pic.widthTwips();
    st.H = pic.heightTwips();
    // Puts the origin at the bottom-left in twips, so y grows upwards; every later stage draws in
    // these units.
    pic.scale(0, st.H, st.W, 0);
}

void printTitle(GraphState& st) {
    GraphSettings& s = st.s;
    ui::DrawingSurface& pic = st.pic;
    const QString title = Formats::trimBlanks(s.title);
    // Without a title, 100 (small) or 200 is reserved at the top. With one, 50 or 100 is reserved
    // plus the height of each line. Example: a two-line title of height 240 at full size reserves
    // 580.
    if (title.isEmpty()) {
        st.topBand = s.small ? 100 : 200;
        return;
    }
    st.topBand = s.small ? 50 : 100;
    SetFontStyle(pic, s.titleSize, s.titleStyle);
    // A '|' splits the title into two centred lines, printed downwards from H less the margin.
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    const QStringList lines =
        bar < 0 ? QStringList{title} : QStringList{title.left(bar), title.mid(bar + 1)};
    int th = 0;
    for (int k = 0; k < lines.size(); ++k) {
        const int w = LabelWidth(pic, s.titleStyle, lines[k]);
        th = vb::toInt(std::abs(pic.textHeight(lines[k])));
        pic.setCurrent((st.W - w) / 2.0, st.H - st.margin - double(k) * th);
        pic.print(lines[k]);
    }
    st.topBand += int(lines.size()) * th;
}

void adjustForKind(GraphState& st) {
    GraphSettings& s = st.s;
    const int n = s.series;
    st.firstSeries = 1;
    st.lastSeries = n;
    st.pass = 1;
    // Bars: with no overlay there are no markers. A single series with an overlay becomes overlay
    // 1, the one-colour-per-bar case. Otherwise the overlay is capped at n-1, so at least one
    // series stays a bar.
    if (s.kind == 1 || s.kind == 2) {
        if (s.overlay == 0) {
            s.markers = 0;
        } else if (n == 1) {
            s.overlay = 1;
            s.markers = 0;
        } else {
            s.overlay = std::min(s.overlay, n - 1);
        }
    } else if (s.kind == 3 || s.kind == 4) {
        // Piles allow an overlay only for a single series, and have no markers, offset axis or
        // statistics.
        s.overlay = n == 1 ? std::min(s.overlay, 1) : 0;
        s.markers = 0;
        s.offsetAxis = 0;
        s.statistics = 0;
    } else {
        // Curves: grey or black colour modes with several series force markers on so the series
        // stay distinguishable. Overlay 1 keeps at most two series, with pass 1 drawing series 1
        // only.
        if (n == 1 && s.overlay == 1) s.overlay = 0;
        if (n > 1 && (s.colourMode == 1 || s.colourMode == 3)) s.markers = 1;
        if (s.overlay == 1) {
            s.hGrid = 0;
            s.series = std::min(n, 2);
            s.rightAxis = 0;
            st.firstSeries = st.lastSeries = 1;
        }
    }
}

void drawPasses(GraphState& st) {
    GraphSettings& s = st.s;
    // Each pass scans the values and chooses its own range. Layout and the x axis are drawn in
    // pass 1 only. After the markers and labels, a dual-scale graph with more than one series
    // repeats the loop for series 2 on the right-hand axis.
    for (;;) {
        scanValues(st);
        noteFailedPoints(st.missingCount, st.pass == 2);
        chooseRange(st);
        if (st.pass == 1) {
            layOutPlot(st);
            drawXAxis(st);
        }
        drawYAxes(st);
        drawStatistics(st);
        st.pic.setDrawStyle(0);
        if (s.kind <= 4) {
            layOutBars(st);
            drawBars(st);
        } else {
            drawCurves(st);
        }
        drawAxisLines(st);
        if (s.kind <= 2)
            drawBarMarkers(st);
        else if (st.curveKind())
            drawCurveMarkers(st);
        if (s.valueLabels == 1) drawValueLabels(st);
        if (st.dualScale() && s.series > 1 && st.pass == 1) {
            st.pass = 2;
            st.firstSeries = st.lastSeries = 2;
            // The font is set again because drawAxisLines changed the font style during pass 1.
            SetFontName(st.pic, s.fontName);
            continue;
        }
        break;
    }
}
} // namespace

void noteFailedPoints(qint64 count, bool add) {
    g_failedPoints = add ? g_failedPoints + count : count;
}

qint64 FailedPointCount() {
    return g_failedPoints;
}

DrawResult DrawGraph(ui::DrawingSurface& picture, const GraphParams& params,
                     const ValueMatrix& values, const QStringList& labels, const QStringList& names,
                     const QList<qint32>& colours) {
    try {
        GraphState st(picture, readSettings(params), values, labels, names, colours);
        st.margin = st.s.margin;
        prepareArrays(st);
        applyColourMode(st);
        setUpPicture(st);
        printTitle(st);
        if (st.s.kind == 9) {
            drawSectors(st);
        } else {
            // Shades for the 3D faces are set up before adjustForKind, for every requested series.
            for (int i = 1; i <= st.s.series; ++i) {
                at(st.shade1, i) = ShadeColor(-40, at(st.seriesColour, i));
                at(st.shade2, i) = ShadeColor(-90, at(st.seriesColour, i));
            }
            adjustForKind(st);
            drawPasses(st);
        }
        picture.refresh();
        return {true, g_failedPoints};
    } catch (const std::exception&) {
        // A drawing that fails stops where it is, as the original's error handler did.
        return {false, g_failedPoints};
    }
}

} // namespace graphs
