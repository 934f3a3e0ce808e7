/*
 * Turns the scanned values into a Y scale and the plot's geometry on one GraphState. scanValues
 * fills dataMin, dataMax, the per-series statistics and missingCount. chooseRange reads those, may
 * move dataMin or dataMax onto an offset axis base, and writes the sign class, rounded ends, span,
 * formats and labelWidthY. layOutPlot reads labelWidthY and the formats, so the three run in that
 * order. NiceScale is the one rounding rule behind every axis end and tick step, and any
 * overflowing product throws GraphError with the overflow number.
 */
#include "graphs/GraphRange.h"

#include "graphs/GraphLegend.h"
#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "platform/files/ErrorNumbers.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace graphs {

namespace {
// Throws GraphError with the overflow number rather than letting the product wrap.
qint64 mulChecked(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r)) throw GraphError(files::kOverflow);
    return r;
}

// Decimal digits of d: 1 for anything below 10, 0 included, and 3 for 456.
int digitCount(qint64 d) {
    int n = 1;
    while (d >= 10) {
        d /= 10;
        ++n;
    }
    return n;
}

// 10 to the power k, checked at each step; a k of 0 or less gives 1.
qint64 power10(int k) {
    qint64 p = 1;
    for (int i = 0; i < k; ++i)
        p = mulChecked(p, 10);
    return p;
}

Amount absAmount(Amount a) {
    // The smallest Amount has no positive counterpart, so negating it would overflow.
    if (a == std::numeric_limits<Amount>::min()) throw GraphError(files::kOverflow);
    return a < 0 ? -a : a;
}

Amount nice(int mode, Amount value, QString& format) {
    Amount result = 0;
    NiceScale(mode, value, result, format);
    return result;
}
} // namespace

// The value is scaled up by tens until it reaches one whole unit, so that d, its nearest whole
// number, has a digit to round; r is then scaled back by the same b. For 0.37 units: k = 1, b =
// 10, a = 3.7 units, d = 4, mode 1 gives r = 4.5 units, and the result is 0.45 with a one-decimal
// format.
void NiceScale(int mode, Amount value, Amount& result, QString& format) {
    const int sign = value < 0 ? -1 : 1;
    Amount a = absAmount(value);
    // Zero has no size to round, so it gives one whole unit with no decimals.
    if (a == 0) {
        result = kAmountScale;
        format = QStringLiteral("#0");
        return;
    }
    qint64 b = 1;
    int k = 0;
    while (a < kAmountScale) {
        a *= 10;
        b *= 10;
        ++k;
    }
    const qint64 d = divideAmount(a, kAmountScale); // nearest, ties to even
    const int n = digitCount(d);
    Amount r = 0; // in ten-thousandths
    // Mode 1 rounds up to the next nice end: 3 to 3.5, 7 to 8, 23 to 25, 27 to 30, 73 to 80, and
    // 1234 to 1300 (the top two digits plus one).
    if (mode == 1) {
        if (d <= 4) {
            r = d * kAmountScale + kAmountScale / 2;
        } else if (d <= 9) {
            r = (d + 1) * kAmountScale;
        } else if (d <= 49) {
            const qint64 tens = d / 10;
            r = (d % 10 < 5 ? tens * 10 + 5 : (tens + 1) * 10) * kAmountScale;
        } else {
            const qint64 p = power10(n == 2 ? 1 : n - 2);
            r = mulChecked(mulChecked(d / p + 1, p), kAmountScale);
        }
    } else if (mode == 2) {
        // Mode 2 truncates to whole units, so 103.6 gives 103; the sign is put back afterwards, so
        // -103.6 gives -103.
        r = a / kAmountScale * kAmountScale;
    } else {
        // Mode 3 picks a step of 1, 2, 5 or 10 times the leading power of ten at or above d: 12
        // gives 20, and 37 gives m = 4, raised to 5, so 50.
        const qint64 q = power10(n - 1);
        qint64 m = 1;
        while (m < 10 && m * q < d)
            ++m;
        if (m == 3 || m == 4 || m == 6)
            m = 5;
        else if (m >= 7 && m <= 9)
            m = 10;
        r = mulChecked(mulChecked(m, q), kAmountScale);
    }
    result = divideAmount(r, b) * sign;
    // The decimals undo the scale-up: k of them when the value was below one unit, none otherwise.
    format = decimalsFormat(b == 1 ? 0 : k);
}

void scanValues(GraphState& st) {
    const GraphSettings& s = st.s;
    // The second pass scans series 2 alone; otherwise firstSeries to lastSeries. Points run from
    // 1.
    const int first = st.pass == 2 ? 2 : st.firstSeries;
    const int last = st.pass == 2 ? 2 : st.lastSeries;
    const int points = s.points;
    st.missingCount = 0;
    // The range is seeded from the first scanned series' first present value; if that series has
    // none, dataMin and dataMax keep what they held.
    for (int p = 1; p <= points; ++p) {
        const Amount v = st.value(p, first);
        if (!st.isMissing(v)) {
            st.dataMin = st.dataMax = v;
            break;
        }
    }
    // These kinds range over each point's sum of positives and sum of negatives, both starting at
    // zero, so any scanned point pulls zero into the range. Values 3, -2 and 4 at one point give 7
    // and -2. All per-series statistics are zeroed.
    if (s.kind == 3 || s.kind == 4) {
        for (int p = 1; p <= points; ++p) {
            Amount positive = 0;
            Amount negative = 0;
            for (int k = first; k <= last; ++k) {
                const Amount v = st.value(p, k);
                if (st.isMissing(v)) {
                    ++st.missingCount;
                    continue;
                }
                if (v >= 0)
                    positive = addAmounts(positive, v);
                else
                    negative = addAmounts(negative, v);
            }
            st.dataMax = std::max({st.dataMax, positive, negative});
            st.dataMin = std::min({st.dataMin, positive, negative});
        }
        std::fill(st.seriesMin.begin(), st.seriesMin.end(), 0);
        std::fill(st.seriesMax.begin(), st.seriesMax.end(), 0);
        std::fill(st.seriesAverage.begin(), st.seriesAverage.end(), 0);
        return;
    }
    // Each series seeds its min and max from its own first present value. A series with only
    // missing values keeps its old slots, and no average is written for it.
    for (int k = first; k <= last; ++k) {
        for (int p = 1; p <= points; ++p) {
            const Amount v = st.value(p, k);
            if (!st.isMissing(v)) {
                at(st.seriesMin, k) = at(st.seriesMax, k) = v;
                break;
            }
        }
        Amount sum = 0;
        qint64 count = 0;
        for (int p = 1; p <= points; ++p) {
            const Amount v = st.value(p, k);
            if (st.isMissing(v)) {
                ++st.missingCount;
                continue;
            }
            st.dataMin = std::min(st.dataMin, v);
            st.dataMax = std::max(st.dataMax, v);
            at(st.seriesMin, k) = std::min(at(st.seriesMin, k), v);
            at(st.seriesMax, k) = std::max(at(st.seriesMax, k), v);
            sum = addAmounts(sum, v);
            ++count;
        }
        if (count > 0) at(st.seriesAverage, k) = divideAmount(sum, count);
    }
}

void chooseRange(GraphState& st) {
    GraphSettings& s = st.s;
    GraphLayout& lay = st.layout;
    Amount a = st.dataMin;
    Amount b = st.dataMax;
    // Set bounds count only when yMin + yMax is not zero; they can widen the data range but never
    // narrow it. A pair such as -5 and 5 sums to zero and is ignored.
    if (addAmounts(s.yMin, s.yMax) != 0) {
        if (s.yMax < s.yMin) std::swap(s.yMin, s.yMax);
        a = std::min(s.yMin, st.dataMin);
        b = std::max(s.yMax, st.dataMax);
    }
    // Sign class 1 means nothing below zero and something above; 0 means both sides of zero; -1
    // means nothing above zero and something below. An offset axis is dropped when zero lies
    // inside the range or at its foot.
    if (b > 0 && a >= 0) {
        lay.signClass = 1;
        if (a == 0) s.offsetAxis = 0;
    } else if (b > 0 && a < 0) {
        lay.signClass = 0;
        s.offsetAxis = 0;
    } else if (b <= 0 && a < 0) {
        lay.signClass = -1;
    } else {
        // A range of nothing but zero keeps the class; an offset axis has no base there.
        s.offsetAxis = 0;
    }
    QString scratch;
    // With an offset axis, the scale starts at the data end truncated to whole units instead of at
    // zero. Data from 103.6 to 180 give axisBase 103 and a range of 0 to 77, measured from the
    // base.
    if (s.offsetAxis == 1 && lay.signClass == 1) {
        lay.axisBase = nice(2, st.dataMin, scratch);
        st.dataMin = lay.axisBase;
        a = 0;
        b = st.dataMax - lay.axisBase;
    } else if (s.offsetAxis == 1 && lay.signClass == -1) {
        lay.axisBase = nice(2, st.dataMax, scratch);
        st.dataMax = lay.axisBase;
        a = st.dataMin - lay.axisBase;
        b = 0;
    }

    lay.yFormat = QStringLiteral("#0");
    // A single value's extent is its own size; an extent of zero gets the default of 0 to 5 units.
    const Amount extent = a == b ? absAmount(b) : absAmount(b - a);
    if (extent > 0) {
        // Both calls write yFormat, so the decimals kept are those of the top end.
        lay.niceMin = nice(1, a, lay.yFormat);
        lay.niceMax = nice(1, b, lay.yFormat);
        // span is the height the axis covers: the low end's size below zero, the distance between
        // the ends across zero, or the top end above zero.
        lay.span = lay.signClass == -1  ? absAmount(lay.niceMin)
                   : lay.signClass == 0 ? absAmount(lay.niceMax - lay.niceMin)
                                        : lay.niceMax;
    } else {
        lay.niceMin = 0;
        lay.niceMax = wholeAmount(5);
        lay.span = wholeAmount(5);
    }

    Amount lowEnd = lay.niceMin;
    Amount topEnd = lay.niceMax;
    // With an offset axis the labels show actual values, so widths are measured on the rounded
    // data ends, not the base-relative ones.
    if (s.offsetAxis == 1) {
        lowEnd = nice(1, st.dataMin, lay.yFormat);
        topEnd = nice(1, st.dataMax, lay.yFormat);
    }
    SetFontStyle(st.pic, s.labelSize, s.labelStyle);
    int wy = std::max(LabelWidth(st.pic, s.labelStyle, formatAmount(lowEnd, lay.yFormat)),
                      LabelWidth(st.pic, s.labelStyle, formatAmount(topEnd, lay.yFormat)));
    // A tenth of the top end (or of the span) stands in for a tick step. Below one unit the step
    // may need more decimals than the ends, so its format is measured and kept when longer. A top
    // of 4 units gives 0.4, which NiceScale makes a step of 0.5 with one decimal.
    const Amount t = divideAmount(s.offsetAxis == 1 ? lay.span : topEnd, 10);
    if (absAmount(t) < kAmountScale) {
        QString f;
        Amount unused = 0;
        NiceScale(3, t, unused, f);
        wy = std::max(
            wy, LabelWidth(st.pic, s.labelStyle, formatAmount(s.offsetAxis == 1 ? topEnd : t, f)));
        if (f.size() > lay.yFormat.size()) lay.yFormat = f;
    }
    // Labels below zero carry a sign, so the low end is measured again in the format now chosen.
    if (lay.signClass != 1)
        wy = std::max(wy, LabelWidth(st.pic, s.labelStyle, formatAmount(lowEnd, lay.yFormat)));
    st.labelWidthY = wy;
    // The value format never has fewer decimals than the Y axis.
    s.decimals = std::max(s.decimals, formatDecimals(lay.yFormat));
    lay.valueFormat = decimalsFormat(s.decimals);
}

void layOutPlot(GraphState& st) {
    GraphSettings& s = st.s;
    GraphLayout& lay = st.layout;
    const int m = st.margin;
    const int points = s.points;
    const bool curves = st.curveKind();
    SetFontStyle(st.pic, s.labelSize, s.labelStyle);
    st.textH = vb::toInt(std::abs(st.pic.textHeight(QStringLiteral("XX"))));
    const int h = st.textH;

    // room is the band kept above the plot for the Y title, value labels, the depth of kinds 2 and
    // 4, and markers. yTitleY is taken before the band grows.
    int room = s.yTitle.isEmpty() ? 0 : h + 100;
    if ((s.kind == 1 || curves) && s.valueLabels == 1) room += h;
    if (s.kind == 2 || s.kind == 4) room += s.depth;
    if (curves && s.markers == 1 && s.valueLabels == 0) room += m;
    st.yTitleY = st.H - st.topBand;
    st.topBand += room;

    // The legend is drawn once the top band is final, and the label font is set again before any
    // width below is measured.
    const int legendWidth = DrawLegend(st);
    SetFontStyle(st.pic, s.labelSize, s.labelStyle);

    st.gapLeft = s.small ? 50 : 150;
    st.tick = s.small ? 40 : 60;
    st.gapRight = s.small ? 80 : 150;
    lay.plotLeft = st.gapLeft + st.labelWidthY + st.tick + m;

    const int k = s.pointLabels == 1 ? 2 : 1;
    qint64 wx = 0;
    for (int p = 1; p <= points; ++p)
        wx = std::max<qint64>(wx, LabelWidth(st.pic, s.labelStyle, st.label(p)) + k * m);

    // A first estimate of the plot width, made before the last label's overhang is known and held
    // to at least 100.
    const int w0 = std::max(100, st.W - (lay.plotLeft + legendWidth + st.gapRight));
    const int wLast = LabelWidth(st.pic, s.labelStyle, st.label(points));
    int overhang = 0;
    // For bar kinds only the part of the last label wider than its slot hangs out: a 1000-wide
    // estimate with 10 points gives slots of 100, so a 160-wide label overhangs by 60. For curves,
    // the last point sits on the right edge, so its whole label counts.
    if (!curves) {
        const double share = double(w0) / points;
        overhang = wLast > share ? vb::toInt(wLast - share) : 0;
    } else {
        overhang = wLast;
        if (s.valueLabels == 1) {
            for (int ser = 1; ser <= s.series; ++ser) {
                const QString text = formatAmount(st.value(points, ser), lay.valueFormat).trimmed();
                overhang = std::max(overhang, vb::toInt(std::abs(st.pic.textWidth(text)) / 2));
            }
        }
        if (s.overlay == 1) {
            for (int p : {1, points}) {
                const int w = vb::toInt(std::abs(st.pic.textWidth(amountText(st.value(p, 2)))));
                overhang = std::max(overhang, w + 2 * m);
            }
        }
    }
    if (s.rightAxis == 1) overhang = std::max(overhang, 4 * m + st.labelWidthY);
    lay.plotWidth = std::max(200, st.W - (lay.plotLeft + legendWidth + overhang + st.gapRight));

    // d is the number of rows the point labels need, rounded up: a widest label of 300, 10 points
    // and a plot 1200 wide give 3000 / 1200, which rounds up to 3.
    qint64 d = (wx * points + lay.plotWidth - 1) / lay.plotWidth;
    d = std::max<qint64>(d, 1);
    // The rows times the text height must fit in an int.
    if (d > std::numeric_limits<int>::max() / std::max(h, 1)) throw GraphError(files::kOverflow);
    // With pointLabels 0 there are at most two rows and labelStep is d - 1, so d = 3 gives 2 rows
    // and step 2. With pointLabels 1, all d rows are used and the step is 1.
    if (s.pointLabels == 0) {
        st.labelRows = int(std::min<qint64>(d, 2));
        st.labelStep = int(std::max<qint64>(d - 1, 1));
    } else {
        st.labelRows = int(d);
        st.labelStep = 1;
    }

    int under = 150;
    if (s.markers == 1) under += m;
    if (curves && s.overlay == 1) under += m;
    // Thick lines need more room below the axis: a lineWidth of 20 adds (20 - 10) x 15 = 150.
    if ((s.kind == 5 || s.kind == 6 || s.kind == 8) && s.lineWidth > 14)
        under += (s.lineWidth - 10) * 15;
    if (!s.xTitle.isEmpty()) under = h + under + m;
    lay.axisY = st.labelRows * h + under;
    lay.plotHeight = std::max(200, st.H - (lay.axisY + st.topBand));

    // Bar kinds give each point a slot, narrowed by the depth for kinds 2 and 4. Curves span
    // points - 1 gaps, and a single point gets the whole width.
    if (s.kind == 1 || s.kind == 3)
        lay.pointSpacing = double(lay.plotWidth) / points;
    else if (s.kind == 2 || s.kind == 4)
        lay.pointSpacing = double(lay.plotWidth - s.depth) / points;
    else
        lay.pointSpacing = points == 1 ? lay.plotWidth : double(lay.plotWidth) / (points - 1);
    st.lastTick = curves ? points : (s.rightAxis == 1 ? points : points + 1);
}

} // namespace graphs
