/*
 * Draws one pie per series, two at most, from the state's values. It first builds each point's
 * label text and counts the missing values, then measures the widest label, which sizes the pies.
 * Optional legend names go above each pie, and the pies sit side by side or stacked depending on
 * the window's shape. For each pie, the sector angles are worked out once from the total of
 * absolute values; fills, stacked rims and black edges are painted, and then leader lines with
 * boxed labels. The file-wide skipCovered switch only decides whether figures that later ones
 * fully cover are drawn.
 */
#include "graphs/SectorGraph.h"

#include "graphs/GraphState.h"
#include "graphs/GraphStyle.h"
#include "ui/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace graphs {

namespace {
using Figure = ui::DrawingSurface::Figure;

// The constants the pies are built with (not the exact values of pi).
constexpr double kHalfTurn = 3.1415;
constexpr double kFullTurn = 6.283;
// Angle band either side of each quarter turn in which a label box is centred on its leader end
// instead of set off to one side.
constexpr double kLabelBand = kHalfTurn / 16;
// kP1 and kP2 bound the front arc, from the half turn to the full turn, pulled in by this margin;
// rims and vertical edge drops are drawn only there.
constexpr double kFrontMargin = kHalfTurn / 25;
constexpr double kP1 = kHalfTurn + kFrontMargin;
constexpr double kP2 = kFullTurn - kFrontMargin;
// Tolerance for snapping a sector end to the full turn; also the nudge that keeps arc ends off
// exactly 0 and the full turn.
constexpr double kSnap = 0.001;
constexpr qint32 kBlack = 0;
constexpr qint32 kEmptyGrey = 0xC0C0C0;

// Shared by every drawing; on until setSkipCoveredFigures turns it off.
bool skipCovered = true;

QPointF onCircle(QPointF c, double r, double angle) {
    return {c.x() + r * std::cos(angle), c.y() + r * std::sin(angle)};
}
} // namespace

void setSkipCoveredFigures(bool on) {
    skipCovered = on;
}

void drawSectors(GraphState& st) {
    GraphSettings& s = st.s;
    ui::DrawingSurface& pic = st.pic;
    const int m = st.margin;
    const int W = st.W;
    const int H = st.H;
    const int top = st.topBand;
    const int n = s.points;
    // The settings' series count is clamped in place, so anything reading s.series after this sees
    // at most 2.
    const int pies = std::min(s.series, 2);
    s.series = pies;
    const bool small = s.small == 1;
    const int g0 = small ? 50 : 100;
    const int leader = small ? 80 : 200;
    const int reserveA = small ? 50 : 150;
    const int reserveB = small ? 50 : 150;

    // Slots 1..24 are used and slot 0 stays empty. Modes 0 and 2 take the palette; other modes
    // cycle four greys, so k=5 gets grey[1] again.
    std::array<qint32, 25> colours{};
    for (int k = 1; k <= 24; ++k)
        colours[std::size_t(k)] = (s.colourMode == 0 || s.colourMode == 2)
                                      ? st.palette[std::size_t(k)]
                                      : st.grey[std::size_t((k - 1) % 4 + 1)];
    const qint32 boxFill = (s.colourMode == 0 || s.colourMode == 2) ? 0xC0FFFF : 0xFFFFFF;
    const QString format = decimalsFormat(s.decimals);

    // Indexed [series][point] from 1. With value labels a missing point gets empty text; without
    // them it still shows its label.
    std::vector<std::vector<QString>> texts(std::size_t(pies) + 1,
                                            std::vector<QString>(std::size_t(n) + 1));
    st.missingCount = 0;
    for (int ser = 1; ser <= pies; ++ser) {
        for (int p = 1; p <= n; ++p) {
            const Amount v = st.value(p, ser);
            QString& text = texts[std::size_t(ser)][std::size_t(p)];
            if (st.isMissing(v)) ++st.missingCount;
            if (s.valueLabels == 1)
                text = st.isMissing(v)
                           ? QString()
                           : st.label(p) + QLatin1Char('=') + formatAmount(v, format).trimmed();
            else
                text = st.label(p);
        }
    }
    // The count is the drawing's now, whatever follows.
    noteFailedPoints(st.missingCount, false);

    SetFontStyle(pic, s.labelSize, s.labelStyle);
    int maxW = 0;
    // The widest label plus a margin on each side sets the horizontal room the leaders and labels
    // need.
    for (int ser = 1; ser <= pies; ++ser)
        for (int p = 1; p <= n; ++p)
            maxW = std::max(maxW,
                            LabelWidth(pic, s.labelStyle, texts[std::size_t(ser)][std::size_t(p)]) +
                                2 * m);

    // A single pie, or a window at least as wide as it is tall, puts the pies side by side.
    // Otherwise they are stacked, with series 1 in the lower half.
    const bool sideBySide = pies == 1 || W >= H;
    int gap = g0;
    if (s.legend == 1) {
        SetFontStyle(pic, s.legendSize, s.legendStyle);
        const int xxw = vb::toInt(std::abs(pic.textWidth(QStringLiteral("XX"))));
        // With a legend, the gap above the pies grows by the height of the legend line plus 100.
        gap = g0 + xxw + 100;
        for (int ser = 1; ser <= pies; ++ser) {
            const QString& name = st.name(ser);
            const int w = LabelWidth(pic, s.legendStyle, name);
            double x = 0, y = 0;
            if (sideBySide) {
                // Centre of the left or right half: for W=1000 and two pies this gives 250 and
                // 750.
                const double centre = ser == 1 ? vb::roundEven(double(W) / (2 * pies))
                                               : vb::roundEven(W / 2.0 + double(W) / (2 * pies));
                x = centre - w / 2.0;
                y = g0 + xxw;
            } else {
                x = W / 2.0 - w / 2.0;
                y = ser == 1 ? g0 + xxw + vb::roundEven((H - top) / 2.0) : g0 + xxw;
            }
            pic.setCurrent(x, y);
            pic.print(name);
        }
    }
    SetFontStyle(pic, s.labelSize, s.labelStyle);
    const int th = vb::toInt(std::abs(pic.textHeight(QStringLiteral("XX"))));
    // hs and vs are the space taken on both sides by leaders plus labels; dv and dh are what
    // remains for the diameter.
    const int hs = 2 * (leader + maxW);
    const int vs = 2 * (leader + th);
    double dv = 0, dh = 0;
    if (sideBySide) {
        dv = H - top - vs - gap;
        dh = vb::roundEven(double(W) / pies - hs - reserveA);
    } else {
        dv = vb::roundEven((H - top) / 2.0 - vs - gap - reserveB);
        dh = W - hs - reserveA;
    }
    double radius = std::min(dv / 2, dh / 2);
    // The radius never drops below 200, even when the window leaves less room.
    if (radius < 200) radius = 200;
    // Rim copies are stacked 10 units apart to give the pie depth: 5 layers for small or modest
    // pies, 15 otherwise.
    const int layers = (small || radius < 400) ? 5 : 15;

    std::array<QPointF, 3> centres;
    if (sideBySide) {
        const double y = gap + th + leader + dv / 2;
        centres[1] = {double(W) / (2 * pies), y};
        centres[2] = {W / 2.0 + double(W) / (2 * pies), y};
    } else {
        const double b = vb::roundEven(dv / 2 + gap + th + leader);
        centres[1] = {W / 2.0, b + (H - top) / 2.0};
        centres[2] = {W / 2.0, b};
    }
    if (pies == 2) {
        if (sideBySide)
            pic.line({W / 2.0, 0}, {W / 2.0, double(H - top)}, s.foreColour);
        else
            pic.line({0, (H - top) / 2.0}, {double(W), (H - top) / 2.0}, s.foreColour);
    }

    // Draws the arc from..to once per layer, each offset 10 units further in y. Lower layers use a
    // darker shade; the top layer, and every layer in mode 3, is black. Modes 2 and up step by 5,
    // so 15 layers draw i=0,5,10,15. An empty or reversed range draws nothing.
    const auto rim = [&](QPointF c, double from, double to, qint32 colour) {
        if (!(from < to)) return;
        const qint32 dark = ShadeColor(-50, colour);
        const int step = s.colourMode <= 1 ? 1 : 5;
        for (int i = 0; i <= layers; i += step) {
            const qint32 ink = (i < layers && s.colourMode != 3) ? dark : kBlack;
            pic.circle({c.x(), c.y() - 10.0 * i}, radius, ink, from, to);
        }
    };

    for (int ser = 1; ser <= pies; ++ser) {
        const QPointF c = centres[std::size_t(ser)];
        Amount total = 0;
        for (int p = 1; p <= n; ++p) {
            const Amount v = st.value(p, ser);
            // Negative values count by magnitude. addAmounts throws on overflow.
            if (!st.isMissing(v)) total = addAmounts(total, v < 0 ? -v : v);
        }
        const auto angleOf = [&](Amount v) {
            // Each value gets its share of the full turn, passed through float. It is only called
            // when total is nonzero. For example, values 1 and 3 get 1.57075 and 4.71225.
            return double(float(std::abs(amountValue(v) * kFullTurn / amountValue(total))));
        };
        // The sectors drawn, with their angles worked out once for the rims' look-ahead.
        struct Sector {
            double a0, a1;
        };
        std::vector<Sector> sectors;
        if (total != 0) {
            double a0 = 0;
            for (int p = 1; p <= n; ++p) {
                const Amount v = st.value(p, ser);
                if (st.isMissing(v)) continue;
                const double angle = angleOf(v);
                double a1 = a0 + angle;
                // The end is snapped before the zero check, and a zero-angle point leaves a0
                // unchanged, so it adds no sector.
                if (std::abs(kFullTurn - a1) < kSnap) a1 = kFullTurn;
                if (angle == 0) continue;
                sectors.push_back({a0, a1});
                a0 = a1;
            }
        }
        // Figures that a later one paints over entirely are left out; the picture is the same.
        // A rim over the whole front (a sector ending before it, or one spanning it) has the
        // pixels of the next sector's whole-front rim: only the last of a run of them shows.
        const auto wholeFront = [](const Sector& x) {
            // True when the sector starts at or before the front, and ends either before the front
            // starts or at or after the front's end.
            return x.a0 <= kP1 && (x.a1 <= kP1 || x.a1 >= kP2);
        };
        // An all-zero or all-missing pie with points gets a grey disc and a grey front rim. Its
        // sector list is empty, so nothing else is filled.
        if (total == 0 && n >= 1) {
            if (s.colourMode <= 1)
                pic.setFillStyle(ui::DrawingSurface::FillSolid);
            else if (s.colourMode == 2)
                pic.setFillStyle(ui::DrawingSurface::FillDiagonalCross);
            pic.setFillColor(kEmptyGrey);
            pic.circle(c, radius, kEmptyGrey);
            pic.setFillStyle(ui::DrawingSurface::FillTransparent);
            pic.setDrawWidth(1);
            rim(c, kP1, kP2, kEmptyGrey);
        }
        // Black edges: a sector's last edge is the next one's first, drawn again after it.
        const bool edges = radius > 200;
        int k = 0;
        for (std::size_t i = 0; i < sectors.size(); ++i) {
            const double a0 = sectors[i].a0;
            const double a1 = sectors[i].a1;
            const bool last = i + 1 == sectors.size();
            if (s.colourMode <= 1)
                pic.setFillStyle(ui::DrawingSurface::FillSolid);
            else if (s.colourMode == 2)
                pic.setFillStyle(ui::DrawingSurface::FillDiagonalCross);
            // Colours cycle 1..24; the 25th sector reuses colour 1.
            k = k % 24 + 1;
            const qint32 colour = colours[std::size_t(k)];
            pic.setFillColor(colour);
            // The radii in the sector's colour lie under black edges of the same width.
            if (!(skipCovered && edges && pic.drawWidth() == 1)) {
                pic.line(c, onCircle(c, radius, a0), colour);
                pic.line(c, onCircle(c, radius, a1), colour);
            }
            if (s.colourMode != 3) {
                if (a0 == 0 && a1 == kFullTurn) {
                    pic.circle(c, radius, colour);
                } else {
                    // A negated 0 loses its sign, so arcs that start at 0 or end at the full turn
                    // are pulled in by kSnap before negation.
                    const double s2 = a0 == 0 ? kSnap : a0;
                    const double e2 = a1 == kFullTurn ? kFullTurn - kSnap : a1;
                    if (e2 > s2) pic.circle(c, radius, colour, -s2, -e2);
                }
            }
            pic.setFillStyle(ui::DrawingSurface::FillTransparent);
            pic.setDrawWidth(1);
            const bool rimCovered =
                skipCovered && !last && wholeFront(sectors[i]) && wholeFront(sectors[i + 1]);
            if (!rimCovered) {
                // The rim is clamped into the front arc. A sector that ends before the front or
                // past its end rims up to kP2; for example, a0=0 and a1=1 gives the whole front,
                // kP1..kP2.
                const double from = a0 <= kP1 ? kP1 : a0 >= kP2 ? kP2 : a0;
                const double to = (a1 <= kP1 || a1 >= kP2) ? kP2 : a1;
                rim(c, from, to, colour);
            }
            if (edges) {
                for (double edge : {a0, a1}) {
                    // A sector's end edge is the next sector's start edge, drawn after it, so only
                    // the last sector draws its end edge.
                    if (skipCovered && edge == a1 && !last) continue;
                    const QPointF outer = onCircle(c, radius, edge);
                    pic.line(c, outer, kBlack);
                    // An edge on the front also gets a line from the rim point across the stacked
                    // layers, in the same y direction as the layers.
                    if (kP1 <= edge && edge <= kP2) pic.lineBy({0, -11.0 * layers}, kBlack);
                }
            }
        }
        pic.setFillStyle(ui::DrawingSurface::FillTransparent);
        pic.circle(c, radius, kBlack);
        // The outline of the base disc, plus the back half of the top layer's outline.
        pic.circle({c.x(), c.y() - 10.0 * layers}, radius, kBlack, kHalfTurn, kFullTurn);

        // An all-zero pie gets no labels. The angles below repeat the sector loop but without the
        // snap.
        if (total == 0) continue;
        pic.setForeColor(kBlack);
        double a0 = 0;
        for (int p = 1; p <= n; ++p) {
            const Amount v = st.value(p, ser);
            if (st.isMissing(v)) continue;
            const double angle = angleOf(v);
            if (angle == 0) continue;
            const double a1 = a0 + angle;
            const double mid = a0 + angle / 2;
            const QPointF q = onCircle(c, radius + leader, mid);
            pic.line(onCircle(c, radius, mid), q, s.foreColour);
            const QString& text = texts[std::size_t(ser)][std::size_t(p)];
            const double w = vb::roundEven(std::abs(pic.textWidth(text)) + m);
            const double h = th;
            double x = 0, y = 0;
            // (x, y) is the label box's lower-left corner and its top is at y-h. In each quarter
            // the box sits on the side away from the pie. Inside kLabelBand of a quarter boundary
            // it is centred instead; for example, mid=0.1 gives y=q.y+h/2, so the box is
            // vertically centred to the right of the leader end.
            if (mid <= kHalfTurn / 2) {
                x = q.x();
                y = q.y() + h;
                if (mid <= kLabelBand) y = q.y() + h / 2;
                if (mid >= kHalfTurn / 2 - kLabelBand) x = q.x() - w / 2;
            } else if (mid <= kHalfTurn) {
                x = q.x() - w;
                y = q.y() + h;
                if (mid <= kHalfTurn / 2 + kLabelBand) x = q.x() - w / 2;
                if (mid >= kHalfTurn - kLabelBand) y = q.y() + h / 2;
            } else if (mid <= 3 * kHalfTurn / 2) {
                x = q.x() - w;
                y = q.y();
                if (mid <= kHalfTurn + kLabelBand) y = q.y() + h / 2;
                if (mid >= 3 * kHalfTurn / 2 - kLabelBand) x = q.x() - w / 2;
            } else {
                x = q.x();
                y = q.y();
                if (mid <= 3 * kHalfTurn / 2 + kLabelBand) x = q.x() - w / 2;
                if (mid >= kFullTurn - kLabelBand) y = q.y() + h / 2;
            }
            // The box is filled first and then outlined; the text is inset 30 across and 10 up.
            pic.line({x, y}, {x + w, y - h}, boxFill, Figure::FilledBox);
            pic.line({x, y}, {x + w, y - h}, kBlack, Figure::Box);
            pic.setCurrent(x + 30, y - 10);
            pic.print(text);
            a0 = a1;
        }
    }
}

} // namespace graphs
