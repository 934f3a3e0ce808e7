/*
 * Prints each drawn value in a small boxed label. It chooses the series to label by graph kind:
 * kinds 1–2 take every series, kinds 3–4 take the piled series from top to bottom, and other kinds
 * take the current pass's range. It sets a small font and estimates label width from the series
 * averages to thin out crowded points. Then, for each kept point and series, it places the label's
 * height from the value relative to the zero line, and its horizontal position from the bar
 * geometry or the point's x.
 */
#include "graphs/ValueLabels.h"

#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace graphs {

namespace {
using Figure = ui::DrawingSurface::Figure;
} // namespace

void drawValueLabels(GraphState& st) {
    const GraphSettings& s = st.s;
    const GraphLayout& lay = st.layout;
    ui::DrawingSurface& pic = st.pic;
    const int m = st.margin;
    const int n = s.series;
    const bool bars12 = s.kind == 1 || s.kind == 2;
    const bool piled = s.kind == 3 || s.kind == 4;
    const bool curves = st.curveKind();

    QList<int> range;
    if (bars12) {
        for (int ser = 1; ser <= n; ++ser)
            range << ser;
    } else if (piled) {
        for (int ser = st.bars.barSeries; ser >= 1; --ser)
            range << ser;
    } else {
        // Pass 2 labels only series 2; other passes label firstSeries..lastSeries.
        const int first = st.pass == 2 ? 2 : st.firstSeries;
        const int last = st.pass == 2 ? 2 : st.lastSeries;
        for (int ser = first; ser <= last; ++ser)
            range << ser;
    }
    const bool tinted = s.colourMode == 0 || s.colourMode == 2;
    // Curve kinds have no bar geometry, so these are zeroed and the label is centred on the
    // point's x.
    const double gap = curves ? 0 : st.bars.gap;
    const double pitch = curves ? 0 : st.bars.pitch;
    const double barWidth = curves ? 0 : st.bars.width;

    SetFontName(pic, QStringLiteral("Small Fonts"));
    pic.setFontSize(s.small == 1 ? 2 : 7);
    pic.setFontBold(false);
    pic.setFontItalic(false);
    pic.setFontUnderline(false);
    pic.setFillStyle(ui::DrawingSurface::FillTransparent);
    pic.setForeColor(0);
    pic.setDrawWidth(1);
    // Kinds 2 and 4 with depthIndex above 1 lift labels higher, 80 instead of 50.
    const int lift = (s.kind == 2 || s.kind == 4) && s.depthIndex > 1 ? 80 : 50;
    const int th = vb::toInt(std::abs(pic.textHeight(QStringLiteral("XX"))));

    // The width estimate uses the series averages, not each value. Example: 100 points, maxw 300
    // and plotWidth 5000 give need 30000 and step toInt(2)=2, so every second point is labelled.
    qint64 maxw = 0;
    for (int ser = 1; ser <= n; ++ser) {
        const QString text = formatAmount(at(st.seriesAverage, ser), lay.valueFormat).trimmed();
        maxw = std::max<qint64>(maxw, vb::toInt(std::abs(pic.textWidth(text))) + m);
    }
    int step = 1;
    const double need = double(s.points) * double(maxw);
    if (need > lay.plotWidth) step = std::max(1, vb::toInt(need / lay.plotWidth / 3));

    int paletteCounter = 0;
    for (qint64 i = 1; i <= s.points; i += step) {
        const int point = int(i);
        const double x = (point - 1) * lay.pointSpacing + lay.plotLeft;
        for (int ser : range) {
            const Amount v = st.value(point, ser);
            Amount r = v;
            if (piled) {
                Amount sum = 0;
                // Sums the non-missing values of this point up to this series that share its sign,
                // then subtracts half the value, giving the middle of the segment.
                for (int j = 1; j <= ser; ++j) {
                    const Amount w = st.value(point, j);
                    if (st.isMissing(w)) continue;
                    if ((v >= 0 && w >= 0) || (v < 0 && w < 0)) sum = addAmounts(sum, w);
                }
                r = sum - divideAmount(v, 2);
            } else if (s.offsetAxis == 0) {
                // Without an offset axis, zero values get no label. With one, the height is
                // measured from axisBase.
                if (v == 0) continue;
            } else {
                r = v - lay.axisBase;
            }
            // This test comes after the pile sum, so a missing value is skipped for labelling even
            // though its pile sum was worked out.
            if (st.isMissing(v)) continue;
            const QString text = formatAmount(v, lay.valueFormat).trimmed();
            const int lw = vb::toInt(std::abs(pic.textWidth(text))) + m;
            const double rv = amountValue(r) * lay.yScale;
            double left = 0;
            double y = 0;
            if (bars12) {
                // The last s.overlay series are centred on the point, not on their own bar slot.
                const bool overlaid = s.overlay > 0 && n > 1 && ser > n - s.overlay;
                y = rv + lay.zeroY + th + lift;
                if (overlaid) {
                    const double xc = vb::roundEven(lay.pointSpacing / 2 + x);
                    left = xc - lw / 2.0;
                } else {
                    const double xc = vb::roundEven(gap + x + (ser - 1) * pitch);
                    left = xc + barWidth / 2 - lw / 2.0;
                }
            } else if (piled) {
                const double xc = vb::roundEven(gap + x);
                y = rv + lay.zeroY + th / 2.0;
                left = xc + barWidth / 2 - lw / 2.0;
            } else {
                const double xc = vb::roundEven(x);
                y = rv + lay.zeroY + th + lift;
                left = xc - lw / 2.0;
                // The first point's label starts at the plot's left edge; the last point's label
                // shifts another half width left.
                if (point == 1) left = lay.plotLeft;
                if (point == s.points) left -= lw / 2.0;
            }
            qint32 box = tinted ? ShadeColor(180, at(st.seriesColour, ser)) : 0xFFFFFF;
            // With a single overlaid series, each label steps through the 24-colour palette in
            // drawing order, not by series colour.
            if (n == 1 && s.overlay == 1) {
                ++paletteCounter;
                box = tinted
                          ? ShadeColor(180, st.palette[std::size_t((paletteCounter - 1) % 24 + 1)])
                          : 0xFFFFFF;
            }
            // The box is filled, then outlined at the same corner; the text is inset by half the
            // margin and 10 up.
            pic.setCurrent(left, y);
            pic.lineBy({double(lw), double(-th)}, box, Figure::FilledBox);
            pic.setCurrent(left, y);
            pic.lineBy({double(lw), double(-th)}, 0, Figure::Box);
            pic.setCurrent(left + m / 2.0, y - 10);
            pic.print(text);
        }
    }
}

} // namespace graphs
