/*
 * Draws a graph's legend as one row per series, a sample figure followed by the series name, set
 * against the right edge of the picture and, in style 2, inside a white box with a grey shadow.
 * The GraphState overload copies the settings it needs into LegendParams, calls the drawing
 * overload, and afterwards copies lp.fontStyle back into the settings. Series are numbered from 1,
 * so names must hold at least series + 1 entries or nameAt throws.
 */
#include "graphs/GraphLegend.h"

#include "graphs/CurveGraph.h"
#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "platform/files/ErrorNumbers.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace graphs {

namespace {
using Figure = ui::DrawingSurface::Figure;

// Callers here pass 1..n; any index past the end of the list throws GraphError instead of reading
// out of range.
const QString& nameAt(const QStringList& names, int i) {
    if (i < 0 || i >= names.size()) throw GraphError(files::kSubscriptOutOfRange);
    return names[i];
}
} // namespace

int DrawLegend(ui::DrawingSurface& pic, LegendParams& lp, const QStringList& names,
               const std::vector<qint32>& colours, const std::vector<qint32>& shades,
               const std::vector<int>& fillStyles, qint32 fore) {
    if (lp.style == 0) return 0;
    const int n = lp.series;
    const int m = lp.margin;
    // Widths above 10 have 10 taken off, so 13 draws 3 wide and 7 draws 7 wide.
    const int lineWidth = lp.lineWidth > 10 ? lp.lineWidth - 10 : lp.lineWidth;
    const int sw = lp.small ? 60 : 120;
    const int sh = lp.small ? 120 : 250;
    SetFontStyle(pic, lp.fontSize, lp.fontStyle);
    int wn = 0;
    for (int i = 1; i <= n; ++i)
        wn = std::max(wn, LabelWidth(pic, lp.fontStyle, nameAt(names, i)));
    // Widest name plus sample plus gap: names up to 400 wide in normal mode give 400 + 120 + 150 =
    // 670.
    int width = wn + sw + (lp.small ? 50 : 150);
    if (lp.style == 2) width += 3 * m;
    // The height below the top band is split into n + 2 equal rows and the first row starts one
    // row down: height 3000, top band 600 and 4 series give rows of 400 starting at 2000.
    const double rowHeight = double(lp.height - lp.topBand) / (n + 2);
    const double y0 = (lp.height - lp.topBand) - rowHeight;
    // The legend never starts left of 100, even when it is wider than the picture.
    const int x = std::max(100, lp.width - width);

    if (lp.style == 2) {
        pic.setForeColor(0);
        const int bx = x - 3 * m;
        // The box reaches above the first row by a third of a row for one or two series, otherwise
        // by one n-th of a row.
        const int p = vb::toInt(n <= 2 ? rowHeight / 3 : rowHeight / n);
        const int by = vb::toInt(p + y0 + m);
        const int bh = vb::toInt(n * rowHeight + 2 * m);
        const int shadow = lp.small ? 15 : 30;
        // Shadow first, offset by the shadow size, then the white fill, then the black outline, so
        // the outline stays on top.
        const auto box = [&](int left, int top, qint32 colour, Figure figure) {
            pic.line({double(left), double(top)}, {double(left + width), double(top - bh)}, colour,
                     figure);
        };
        box(bx + shadow, by - shadow, 0x808080, Figure::FilledBox);
        box(bx, by, 0xFFFFFF, Figure::FilledBox);
        box(bx, by, 0, Figure::Box);
    }

    int curveNumber = 0;
    for (int i = 1; i <= n; ++i) {
        const double y = y0 - (i - 1) * rowHeight;
        pic.setCurrent(x, y);
        const qint32 colour = at(colours, i);
        const auto lineSample = [&] {
            pic.setDrawWidth(lineWidth);
            pic.line({double(x), y}, {double(x + sw), y - sh}, colour);
            pic.setDrawWidth(1);
        };
        if (!nameAt(names, i).isEmpty()) {
            if (lp.kind <= 4) {
                const bool oneColourPerBar = lp.overlay > 0 && n == 1;
                // With overlay > 0 the last overlay series are curves: 5 series with overlay 2
                // make series 4 and 5 curves, numbered 1 and 2 by curveNumber so their markers
                // follow curve order.
                const bool curve = lp.overlay > 0 && !oneColourPerBar && i > n - lp.overlay;
                if (oneColourPerBar) {
                    // One series with overlay draws no sample, and the returned width loses the
                    // sample width.
                    width -= sw;
                } else if (curve) {
                    ++curveNumber;
                    if (lp.markers == 1)
                        DrawMarker(pic, lp.small, x, y - sh / 2.0, curveNumber, colour, fore);
                    else
                        lineSample();
                } else if (lp.colourMode <= 1) {
                    // Plain colour modes fill the sample and outline it in the series' shade
                    // colour.
                    pic.line({double(x), y}, {double(x + sw), y - sh}, colour, Figure::FilledBox);
                    pic.line({double(x), y}, {double(x + sw), y - sh}, at(shades, i), Figure::Box);
                } else {
                    pic.setFillColor(colour);
                    pic.setFillStyle(at(fillStyles, i));
                    pic.line({double(x), y}, {double(x + sw), y - sh}, colour, Figure::Box);
                }
            } else if (lp.markers == 1) {
                DrawMarker(pic, lp.small, x, y - sh / 2.0, i, colour, fore);
            } else if (lp.kind == 5) {
                pic.setFillColor(colour);
                pic.setFillStyle(ui::DrawingSurface::FillSolid);
                // Kind 5 draws a filled circle of radius 60 half a sample below the row; the fill
                // style is set back to transparent so later figures are not filled.
                pic.circle({double(x), y - sh / 2.0}, 60, colour);
                pic.setFillStyle(ui::DrawingSurface::FillTransparent);
            } else {
                lineSample();
            }
        }
        const int th = vb::toInt(std::abs(pic.textHeight(nameAt(names, i))));
        // The name is centred on the sample height: sample 250 and text 150 give a pad of 50; a
        // name taller than the sample gets no pad.
        const int pad = th > sh ? 0 : vb::toInt((sh - th) / 2.0);
        pic.setCurrent(x + sw + m, y - pad);
        pic.print(nameAt(names, i));
    }

    if (lp.style == 2) {
        // The boxed legend reports two more margins, and the fore colour, set to black for the
        // box, is restored.
        width += 2 * m;
        pic.setForeColor(fore);
    }
    return width;
}

int DrawLegend(GraphState& st) {
    LegendParams lp;
    lp.series = st.s.series;
    lp.style = st.s.legend;
    lp.colourMode = st.s.colourMode;
    lp.fontSize = st.s.legendSize;
    lp.fontStyle = st.s.legendStyle;
    lp.lineWidth = st.s.lineWidth;
    lp.markers = st.s.markers;
    lp.kind = st.s.kind;
    lp.overlay = st.s.overlay;
    lp.small = st.s.small;
    lp.width = st.W;
    lp.height = st.H;
    lp.margin = st.margin;
    lp.topBand = st.topBand;
    const int width =
        DrawLegend(st.pic, lp, st.names, st.seriesColour, st.shade2, st.hatch, st.s.foreColour);
    st.s.legendStyle = lp.fontStyle;
    return width;
}

} // namespace graphs
