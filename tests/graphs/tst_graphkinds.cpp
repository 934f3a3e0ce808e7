// The renderers: bars, points, curves and lines, sectors.
#include "GraphFixture.h"
#include "graphs/BarGraph.h"
#include "graphs/CurveGraph.h"
#include "graphs/GraphStyle.h"
#include "ui/ImageSurface.h"

#include <QtTest>

#include <cmath>

using namespace graphs;

namespace {
// Only "line" ops; zero-length lines count too, and brokenCurve counts those as dots.
bool isLine(const DrawCall& c) {
    return c.op == QLatin1String("line");
}

// The flat bars of a drawing: filled boxes standing on the zero line, left to right as drawn.
QList<DrawCall> barFaces(const RecordingSurface& s, double zeroY) {
    return s.where([&](const DrawCall& c) {
        // The box must start on the zero line and have some height, so flat boxes lying on the
        // axis are left out.
        return c.op == QLatin1String("fbox") && c.a.y() == zeroY && c.b.y() != zeroY;
    });
}

// y of the X axis: the longest horizontal line of width 1, drawn after the data.
double xAxisY(const RecordingSurface& s) {
    // Returns -1 when no horizontal width-1 line exists. With >=, the last of several equally long
    // lines wins.
    double best = -1, y = -1;
    for (const DrawCall& c : s.ofOp("line")) {
        if (c.a.y() == c.b.y() && c.drawWidth == 1 && c.b.x() - c.a.x() >= best) {
            best = c.b.x() - c.a.x();
            y = c.a.y();
        }
    }
    return y;
}
} // namespace

class TestGraphKinds : public QObject {
    Q_OBJECT
private slots:
    void narrowSlotsKeepPitch30();
    void gradientBar_data();
    void gradientBar();
    void pileOrderAndTopFace();
    void oneSeriesTakesPaletteColours();
    void missingBarLeavesItsPlace();
    void curveOverBars();
    void brokenCurve_data();
    void brokenCurve();
    void shadowPasses_data();
    void shadowPasses();
    void markerShapesRepeat_data();
    void markerShapesRepeat();
    void smallModeMarkers();
    void dualScaleDrawsTwoSeries();
    void sectorsAllZero_data();
    void sectorsAllZero();
    void sectorOneValue();
    void sectorSignsDoNotMatter();
    void sectorsStackedInTallPicture();
    void sectorLabelText_data();
    void sectorLabelText();
    void sectorColoursCycle();
    void everyKindCompletesOnBothSurfaces();
};

void TestGraphKinds::narrowSlotsKeepPitch30() {
    QList<QList<double>> series;
    for (int s = 0; s < 10; ++s)
        series << QList<double>{5, 6, 7};
    // Ten series of three points, so 30 bars must fit a plot of about 200 twips.
    Drawing d = drawing(1, series);
    RecordingSurface surface(1000, 4000); // the plot's least width, 200
    QVERIFY(d.drawOn(surface).completed);
    const auto faces = barFaces(surface, xAxisY(surface));
    // One face per value, so none are dropped for lack of room. The first ten faces are point 1's
    // series.
    QCOMPARE(faces.size(), 30);
    // Neighbouring series stand 30 twips apart even though the slot is too narrow, and each bar is
    // 20 twips wide.
    for (int s = 1; s < 10; ++s)
        QCOMPARE(faces[s].a.x() - faces[s - 1].a.x(), 30.0);
    QCOMPARE(faces[0].b.x() - faces[0].a.x(), 20.0);
}

void TestGraphKinds::gradientBar_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("shading");
    QTest::addColumn<int>("bands");
    QTest::addColumn<bool>("edge");
    // Width 20 draws no edge box and width 21 does. Height 50 stays one flat box, while 50.5 is
    // shaded in 20 bands. Shading 0 is always flat, and shading 2 also shades a bar that hangs
    // below the line.
    QTest::newRow("width 20, no edge") << 20 << 300.0 << 1 << 20 << false;
    QTest::newRow("width 21, edge") << 21 << 300.0 << 1 << 20 << true;
    QTest::newRow("height 50 is flat") << 100 << 50.0 << 1 << 1 << true;
    QTest::newRow("height 50.5 shades") << 100 << 50.5 << 1 << 20 << true;
    QTest::newRow("hanging bar shades") << 100 << -300.0 << 2 << 20 << true;
    QTest::newRow("shading 0 is flat") << 100 << 300.0 << 0 << 1 << true;
}

void TestGraphKinds::gradientBar() {
    QFETCH(int, width);
    QFETCH(double, height);
    QFETCH(int, shading);
    RecordingSurface surface;
    const qint32 colour = 0x2060A0;
    // The first band starts at y 1000, which the checks below use as the bar's zero line.
    DrawGradientBar(surface, 100, 1000, width, height, colour, 0x111111, shading);
    const auto bands = surface.ofOp("fbox");
    QTEST(int(bands.size()), "bands");
    QTEST(!surface.ofOp("box").isEmpty(), "edge");
    if (bands.size() == 20) {
        // Each of the 20 bands is a twentieth of the height, compared at float precision: 300 / 20
        // gives 15 twips.
        const double t = std::abs(height) / 20;
        QCOMPARE(std::abs(bands[0].b.y() - bands[0].a.y()), double(float(t)));
        const qint32 light = ShadeColor(100, colour);
        // Shading 1: the full colour at the zero line, lightest at the end; 2 the other way.
        QCOMPARE(bands.first().colour, shading == 1 ? colour : light);
        QCOMPARE(bands.last().colour, shading == 1 ? light : colour);
        QCOMPARE(bands.first().a.y(), 1000.0);
        // The last band ends at 1000 + height, which is below 1000 for a hanging bar.
        QVERIFY(std::abs(bands.last().b.y() - (1000 + height)) < 0.01);
    } else {
        QCOMPARE(bands[0].colour, colour);
    }
}

void TestGraphKinds::pileOrderAndTopFace() {
    // Series 1 = 5, 2 = 3, 3 = -2 at one point; series 3 is drawn first, down to -2, then series
    // 2 up to 8, then series 1 up to 5; only series 2 carries the top face.
    Drawing d = drawing(4, {{5}, {3}, {-2}});
    d.params[20] = QStringLiteral("0");
    RecordingSurface surface(9000, 6000);
    QVERIFY(d.drawOn(surface).completed);
    // The first call drawn with pen width 2 is taken as the zero line.
    const double zero = surface.where([](const DrawCall& c) { return c.drawWidth == 2; })[0].a.y();
    const auto faces = barFaces(surface, zero);
    QCOMPARE(faces.size(), 3);
    // Series 2 stands on series 1 and reaches 8 units, so faces[1]'s top gives the length of one
    // unit.
    const double unit = (faces[1].b.y() - zero) / 8;
    QVERIFY(unit > 0);
    QCOMPARE(faces[0].b.y() - zero, -2 * unit);
    QCOMPARE(faces[2].b.y() - zero, 5 * unit);
    // Faces come in drawing order: series 3 first, then series 2, then series 1.
    QCOMPARE(faces[0].colour, d.colours[3]);
    QCOMPARE(faces[1].colour, d.colours[2]);
    // Top-face strokes: diagonals (D, D) = (80, 80) in the lighter face shade of their series.
    const auto topStrokes = [&](int series) {
        const qint32 face = ShadeColor(-40, d.colours[series]);
        return surface
            .where([&](const DrawCall& c) {
                return isLine(c) && c.colour == face && c.b.x() - c.a.x() == 80 &&
                       c.b.y() - c.a.y() == 80;
            })
            .size();
    };
    QVERIFY(topStrokes(2) > 0);
    QCOMPARE(topStrokes(1), 0);
    QCOMPARE(topStrokes(3), 0);
}

void TestGraphKinds::oneSeriesTakesPaletteColours() {
    QList<double> values;
    for (int i = 0; i < 30; ++i)
        values << 10 + i;
    Palette palette;
    LoadPalette(palette);
    for (int mode : {0, 1}) {
        Drawing d = drawing(1, {values});
        // With one series, the bars take colours by point rather than the series colour.
        d.params[26] = QStringLiteral("1");
        d.params[20] = QStringLiteral("0");
        d.params[7] = QString::number(mode);
        RecordingSurface surface(12000, 6000);
        QVERIFY(d.drawOn(surface).completed);
        const auto faces = barFaces(surface, xAxisY(surface));
        QCOMPARE(faces.size(), 30);
        static const qint32 greys[] = {0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040};
        for (int i = 0; i < 30; ++i) {
            // Mode 0 cycles palette entries 1 to 24, so bar 25 (i = 24) takes entry 1 again. Mode
            // 1 cycles four greys, so i = 5 takes 0xC0C0C0.
            const qint32 expected = mode == 0 ? palette[std::size_t(i % 24 + 1)] : greys[i % 4];
            QCOMPARE(faces[i].colour, expected);
        }
    }
}

void TestGraphKinds::missingBarLeavesItsPlace() {
    // Series 2 is missing at point 1, which leaves five of the six bars.
    Drawing d = drawing(1, {{5, 6}, {9999, 7}, {8, 9}});
    d.params[37] = QStringLiteral("9999");
    d.params[20] = QStringLiteral("0");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    const auto faces = barFaces(surface, xAxisY(surface));
    QCOMPARE(faces.size(), 5);
    // Point 1: series 1 and 3, series 3 two pitches to the right of series 1.
    QCOMPARE(faces[1].a.x() - faces[0].a.x(), 2 * (faces[3].a.x() - faces[2].a.x()));
}

void TestGraphKinds::curveOverBars() {
    // With these settings the third series is drawn as a curve over the first two series' bars.
    Drawing d = drawing(1, {{5, 6, 7}, {6, 7, 8}, {2, 4, 6}});
    d.params[26] = QStringLiteral("1");
    d.params[23] = QStringLiteral("1");
    d.params[20] = QStringLiteral("0");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    const auto faces = barFaces(surface, xAxisY(surface));
    QCOMPARE(faces.size(), 6); // two bar series
    const double pitch = faces[1].a.x() - faces[0].a.x();
    const auto segments = surface.where(
        [&](const DrawCall& c) { return isLine(c) && c.colour == d.colours[3] && c.a != c.b; });
    QCOMPARE(segments.size(), 2);
    const double slot = faces[2].a.x() - faces[0].a.x();
    // faces[2] is point 2's first bar, so slot is the distance between points. The two bars take
    // up no more than half of it.
    QVERIFY(pitch < slot / 2 + 1);
    // The curve's points stand in the slots' middles; its markers are discs (shape 1).
    const auto discs = surface.where([&](const DrawCall& c) {
        return c.op == QLatin1String("circle") && c.colour == d.colours[3];
    });
    QCOMPARE(discs.size(), 3);
    // The first disc is centred on the first segment's start, to within half a twip.
    QVERIFY(std::abs(discs[0].a.x() - segments[0].a.x()) <= 0.5);
}

void TestGraphKinds::brokenCurve_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("circles");
    // Rows give the expected counts for the series colour: segments are lines with distinct ends,
    // dots are zero-length lines, and circles come from the points kind. When every value is
    // missing, nothing is drawn.
    QTest::newRow("curves 5, missing, 7") << 6 << QList<double>{5, 9999, 7} << 0 << 1 << 0;
    QTest::newRow("points 5, missing, 7") << 5 << QList<double>{5, 9999, 7} << 0 << 0 << 2;
    QTest::newRow("curves, first missing") << 6 << QList<double>{9999, 5, 7} << 1 << 1 << 0;
    QTest::newRow("curves, all missing") << 6 << QList<double>{9999, 9999} << 0 << 0 << 0;
    QTest::newRow("curves, whole") << 6 << QList<double>{5, 6, 7} << 2 << 0 << 0;
}

void TestGraphKinds::brokenCurve() {
    QFETCH(int, kind);
    QFETCH(QList<double>, values);
    Drawing d = drawing(kind, {values});
    d.params[37] = QStringLiteral("9999");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    const qint32 c = d.colours[1];
    const auto mine = surface.where([&](const DrawCall& x) { return isLine(x) && x.colour == c; });
    int segments = 0, dots = 0;
    for (const DrawCall& l : mine)
        (l.a == l.b ? dots : segments)++;
    QTEST(segments, "segments");
    QTEST(dots, "dots");
    QTEST(int(surface.ofOp("circle").size()), "circles");
}

void TestGraphKinds::shadowPasses_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("pen");
    QTest::addColumn<bool>("shadow");
    // The expected pen is the width minus 10: 12 gives 2, 13 gives 3 and 15 gives 5. Width 15 also
    // draws no shadow.
    QTest::newRow("curves 12") << 6 << "12" << 2 << true;
    QTest::newRow("lines 15: one pass") << 7 << "15" << 5 << false;
    QTest::newRow("points 13") << 5 << "13" << 3 << true;
}

void TestGraphKinds::shadowPasses() {
    QFETCH(int, kind);
    QFETCH(QString, width);
    QFETCH(int, pen);
    QFETCH(bool, shadow);
    Drawing d = drawing(kind, {{5, 6, 7}});
    d.params[17] = width;
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    const qint32 c = d.colours[1];
    const qint32 dark = ShadeColor(-90, c);
    const auto darkCalls = surface.where([&](const DrawCall& x) { return x.colour == dark; });
    const auto ownCalls = surface.where([&](const DrawCall& x) { return x.colour == c; });
    QCOMPARE(!darkCalls.isEmpty(), shadow);
    QVERIFY(!ownCalls.isEmpty());
    for (const DrawCall& x : ownCalls)
        if (isLine(x)) QCOMPARE(x.drawWidth, pen);
    if (!shadow) return;
    // The shadow lies 15 twips per pen unit below the series, so pen 2 gives 30.
    const double lift = pen * 15;
    // Every figure of the dark pass comes before the series' own.
    qsizetype lastDark = -1, firstOwn = -1;
    for (qsizetype i = 0; i < surface.calls.size(); ++i) {
        if (surface.calls[i].colour == dark) lastDark = i;
        if (surface.calls[i].colour == c && firstOwn < 0) firstOwn = i;
    }
    // The whole dark pass is painted before the first figure in the series' own colour, so the
    // series covers its shadow.
    QVERIFY(lastDark < firstOwn);
    if (kind == 6) {
        // A stroke from point 1 down by the shadow, then the lowered segments, then a stroke up.
        QCOMPARE(darkCalls.first().b.y() - darkCalls.first().a.y(), -lift);
        QCOMPARE(darkCalls.last().b.y() - darkCalls.last().a.y(), lift);
        QCOMPARE(darkCalls[1].a.y(), ownCalls[0].a.y() - lift);
    } else {
        // Points: each dark circle twice, at the lowered point and half the shadow above it.
        const auto darkCircles = surface.where(
            [&](const DrawCall& x) { return x.colour == dark && x.op == QLatin1String("circle"); });
        // Three points with two dark circles each.
        QCOMPARE(darkCircles.size(), 6);
        QCOMPARE(darkCircles[1].a.y() - darkCircles[0].a.y(), lift / 2);
        QCOMPARE(ownCalls[0].a.y() - darkCircles[0].a.y(), lift);
    }
}

void TestGraphKinds::markerShapesRepeat_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("sameAs");
    // Shapes repeat every 8, so 9, 17 and 33 draw as shape 1 and 12 draws as shape 4. Shape 0
    // draws nothing.
    QTest::newRow("9") << 9 << 1;
    QTest::newRow("17") << 17 << 1;
    QTest::newRow("33") << 33 << 1;
    QTest::newRow("12") << 12 << 4;
    QTest::newRow("0 draws nothing") << 0 << 0;
}

void TestGraphKinds::markerShapesRepeat() {
    QFETCH(int, shape);
    QFETCH(int, sameAs);
    RecordingSurface a, b;
    DrawMarker(a, 0, 1000, 1000, shape, 0xFF, 0);
    DrawMarker(b, 0, 1000, 1000, sameAs, 0xFF, 0);
    // Only op and corners are compared, since colours and sizes are the same by construction.
    QCOMPARE(a.calls.size(), b.calls.size());
    for (int i = 0; i < a.calls.size(); ++i) {
        QCOMPARE(a.calls[i].op, b.calls[i].op);
        QCOMPARE(a.calls[i].a, b.calls[i].a);
        QCOMPARE(a.calls[i].b, b.calls[i].b);
    }
    if (sameAs == 0) QVERIFY(a.calls.isEmpty());
}

void TestGraphKinds::smallModeMarkers() {
    for (int shape = 1; shape <= 8; ++shape) {
        RecordingSurface normal, small;
        DrawMarker(normal, 0, 1000, 1000, shape, 0xFF, 0x123456);
        // A second argument of 1 selects small mode. Here no figure may use the second colour
        // 0x123456, which normal mode does use for every shape 1 to 8.
        DrawMarker(small, 1, 1000, 1000, shape, 0xFF, 0x123456);
        QVERIFY(!normal.where([](const DrawCall& c) { return c.colour == 0x123456; }).isEmpty());
        QVERIFY2(small.where([](const DrawCall& c) { return c.colour == 0x123456; }).isEmpty(),
                 qPrintable(QString::number(shape)));
    }
    RecordingSurface ellipse;
    DrawMarker(ellipse, 0, 0, 0, 5, 1, 2);
    // Shape 5 is an ellipse of radius 80 with aspect 0.6.
    QCOMPARE(ellipse.ofOp("circle")[0].aspect, 0.6);
    QCOMPARE(ellipse.ofOp("circle")[0].radius, 80.0);
    Drawing d = drawing(6, {{5}});
    d.params[33] = QStringLiteral("1");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    // In a drawing with field 33 set to 1, the first marker's radius is 20.
    QCOMPARE(surface.ofOp("circle")[0].radius, 20.0);
}

void TestGraphKinds::dualScaleDrawsTwoSeries() {
    // With these two fields set, only the first two series are drawn, each on its own scale;
    // series 3's values do not show.
    Drawing d = drawing(6, {{1, 2, 3}, {100, 300, 200}, {7, 8, 9}});
    d.params[26] = QStringLiteral("1");
    d.params[24] = QStringLiteral("1");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    const auto of = [&](int s) {
        return surface.where([&](const DrawCall& c) {
            // Sloped segments only, which leaves out markers, dots and vertical strokes.
            return isLine(c) && c.colour == d.colours[s] && c.a != c.b && c.a.x() != c.b.x();
        });
    };
    QCOMPARE(of(1).size(), 2);
    QCOMPARE(of(2).size(), 2);
    QCOMPARE(of(3).size(), 0);
    // Each series has its own scale: both curves reach the top of the plot.
    double top1 = 0, top2 = 0;
    for (const DrawCall& c : of(1))
        top1 = std::max({top1, c.a.y(), c.b.y()});
    for (const DrawCall& c : of(2))
        top2 = std::max({top2, c.a.y(), c.b.y()});
    // Series 1 tops out at 3 and series 2 at 300, yet their highest points lie within 30% of each
    // other.
    QVERIFY(std::abs(top1 - top2) < 0.3 * top1);
    // The axes take the series' colours.
    const auto vertical = [&](int s) {
        return surface.where([&](const DrawCall& c) {
            // Vertical lines over 1000 twips long in a series' colour are taken as that series'
            // axis.
            return isLine(c) && c.colour == d.colours[s] && c.a.x() == c.b.x() &&
                   c.b.y() - c.a.y() > 1000;
        });
    };
    QVERIFY(!vertical(1).isEmpty());
    QVERIFY(!vertical(2).isEmpty());
}

void TestGraphKinds::sectorsAllZero_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("zeros") << 0 << QList<double>{0, 0, 0};
    QTest::newRow("zeros and missing") << 0 << QList<double>{0, 9999};
    QTest::newRow("zeros, mode 3") << 3 << QList<double>{0, 0};
}

void TestGraphKinds::sectorsAllZero() {
    QFETCH(int, mode);
    QFETCH(QList<double>, values);
    Drawing d = drawing(9, {values});
    d.params[7] = QString::number(mode);
    d.params[37] = QStringLiteral("9999");
    RecordingSurface surface(9000, 6000);
    QVERIFY(d.drawOn(surface).completed);
    const auto circles = surface.ofOp("circle");
    // The first circle is the whole-disc placeholder: no angles, grey 0xC0C0C0, with fill style 0,
    // or 1 in mode 3.
    const DrawCall& disc = circles[0];
    QVERIFY(!disc.start);
    QCOMPARE(disc.colour, 0xC0C0C0);
    QCOMPARE(disc.fillStyle, mode == 3 ? 1 : 0);
    QCOMPARE(disc.fillColor, 0xC0C0C0);
    // The front rim in the grey shaded by -50, its last layer black; outline and bottom arc.
    const auto rim = surface.where([](const DrawCall& c) {
        // The front rim's arcs start just past 3.1415, by a twenty-fifth of it.
        return c.op == QLatin1String("circle") && c.start &&
               std::abs(*c.start - (3.1415 + 3.1415 / 25)) < 1e-6;
    });
    QVERIFY(!rim.isEmpty());
    QCOMPARE(rim.first().colour, mode == 3 ? 0 : 0x8E8E8E);
    QCOMPARE(rim.last().colour, 0);
    QCOMPARE(circles.last().colour, 0);
    // The drawing ends with a black arc starting at 3.1415.
    QCOMPARE(*circles.last().start, 3.1415);
    QCOMPARE(surface.ofOp("line").size(), 0); // no radii, edges or leaders
    QVERIFY(surface.ofOp("text").isEmpty());
}

void TestGraphKinds::sectorOneValue() {
    // Only point 2 has a value, so its sector is the whole disc.
    Drawing d = drawing(9, {{0, 12, 0}});
    RecordingSurface surface(9000, 6000);
    QVERIFY(d.drawOn(surface).completed);
    const auto full = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("circle") && !c.start && c.colour == 0xFF0000;
    });
    QCOMPARE(full.size(), 1);
    QCOMPARE(full[0].fillColor, 0xFF0000);
    // A black radius at angle 0 (the picture is large enough for a radius above 200).
    const auto black = surface.where([&](const DrawCall& c) {
        // A black line from the centre that stays level is the radius at angle 0.
        return isLine(c) && c.colour == 0 && c.a == full[0].a && c.b.y() == c.a.y();
    });
    QVERIFY(!black.isEmpty());
    // The label sits at mid = 3.1415: left of the leader's end, centred on it vertically.
    const DrawCall* label = surface.text(QStringLiteral("2"));
    QVERIFY(label);
    const auto boxes = surface.ofOp("fbox");
    QCOMPARE(boxes.size(), 1);
    // The leader is a black line whose end lies more than 100 twips left of its start; the label
    // box is placed against its last end.
    const auto leader = surface.where(
        [](const DrawCall& c) { return isLine(c) && c.colour == 0 && c.a.x() > c.b.x() + 100; });
    QVERIFY(!leader.isEmpty());
    const QPointF q = leader.last().b;
    const double w = boxes[0].b.x() - boxes[0].a.x();
    const double h = boxes[0].a.y() - boxes[0].b.y();
    // The box's right edge is at the leader's end, and its first corner is half the box height
    // above it, which centres the box vertically.
    QVERIFY(std::abs(boxes[0].a.x() - (q.x() - w)) < 1e-6);
    QVERIFY(std::abs(boxes[0].a.y() - (q.y() + h / 2)) < 1e-6);
    // The text starts 30 twips in from the box's first corner and 10 twips lower.
    QCOMPARE(label->a, QPointF(boxes[0].a.x() + 30, boxes[0].a.y() - 10));
}

void TestGraphKinds::sectorSignsDoNotMatter() {
    Drawing d = drawing(9, {{-3, 3}});
    RecordingSurface surface(9000, 6000);
    QVERIFY(d.drawOn(surface).completed);
    const auto slices = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("circle") && c.startRadius && c.endRadius;
    });
    QCOMPARE(slices.size(), 2);
    // −3 and 3 give equal halves. Angles run from 0.001 to 6.282 rather than 0 to 2π, meeting at
    // 3.1415.
    QCOMPARE(*slices[0].start, 0.001);
    QVERIFY(std::abs(*slices[0].end - 3.1415) < 1e-5);
    QVERIFY(std::abs(*slices[1].start - 3.1415) < 1e-5);
    QCOMPARE(*slices[1].end, 6.282);
}

void TestGraphKinds::sectorsStackedInTallPicture() {
    Drawing d = drawing(9, {{1, 2}, {3, 4}, {5, 6}});
    // A picture taller than it is wide.
    RecordingSurface surface(6000, 8000);
    QVERIFY(d.drawOn(surface).completed);
    const auto outlines = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("circle") && !c.start && c.colour == 0;
    });
    QCOMPARE(outlines.size(), 2); // two pies, the third series left out
    // Both pies are centred across the 6000-twip width.
    QCOMPARE(outlines[0].a.x(), 3000.0);
    QCOMPARE(outlines[1].a.x(), 3000.0);
    QVERIFY(outlines[0].a.y() > outlines[1].a.y()); // the first series on top
    // (8000 − 200) / 2 = 3900 is the height of the full-width line between the two pies.
    const double middle = (8000 - 200) / 2.0;
    const auto separator = surface.where([&](const DrawCall& c) {
        return isLine(c) && c.a == QPointF(0, middle) && c.b == QPointF(6000, middle);
    });
    QCOMPARE(separator.size(), 1);
}

void TestGraphKinds::sectorLabelText_data() {
    QTest::addColumn<QString>("valueLabels");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("with value") << "1"
                                << "2"
                                << "10:15=100.00";
    QTest::newRow("label only") << "0"
                                << "2"
                                << "10:15";
    QTest::newRow("no decimals") << "1"
                                 << "0"
                                 << "10:15=100";
}

void TestGraphKinds::sectorLabelText() {
    QFETCH(QString, valueLabels);
    QFETCH(QString, decimals);
    Drawing d = drawing(9, {{100, 50}});
    // Point 1's label; with a value it reads label=value, with the value at field 31's number of
    // decimals.
    d.labels[1] = QStringLiteral("10:15");
    d.params[30] = valueLabels;
    d.params[31] = decimals;
    RecordingSurface surface(9000, 6000);
    QVERIFY(d.drawOn(surface).completed);
    QFETCH(QString, text);
    // On failure, every printed text is listed.
    QVERIFY2(surface.text(text), qPrintable(surface.texts().join(',')));
}

void TestGraphKinds::sectorColoursCycle() {
    QList<double> values;
    for (int i = 0; i < 26; ++i)
        values << (i == 3 ? 9999 : 1);
    Drawing d = drawing(9, {values});
    d.params[37] = QStringLiteral("9999");
    RecordingSurface surface(12000, 9000);
    const DrawResult r = d.drawOn(surface);
    QVERIFY(r.completed);
    QCOMPARE(r.failedPointCount, 1);
    const auto slices = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("circle") && c.startRadius && c.endRadius;
    });
    QCOMPARE(slices.size(), 25);
    // Slice colours repeat after 24, so the 25th slice matches the first.
    QCOMPARE(slices[24].colour, slices[0].colour);
    // Slice 3 is point 5, because the missing point 4 draws no slice.
    QCOMPARE(slices[3].colour, 0x00FFFF); // the missing value takes no colour
    // Each slice starts where the one before it ended.
    for (int i = 1; i < slices.size(); ++i)
        QVERIFY(std::abs(*slices[i].start - *slices[i - 1].end) < 1e-5);
}

void TestGraphKinds::everyKindCompletesOnBothSurfaces() {
    // Every kind 1 to 9 in every mode 0 to 3, with both the recording surface and an image
    // surface.
    for (int kind = 1; kind <= 9; ++kind) {
        for (int mode = 0; mode <= 3; ++mode) {
            // One 9999 per series, so each drawing reports exactly two failed points.
            Drawing d = drawing(kind, {{-4, 9999, 12.5, 30, 0}, {3, 7, 9999, -2, 11}});
            d.params[3] = QStringLiteral("2");
            d.params[4] = QStringLiteral("Title|second");
            d.params[5] = QStringLiteral("Time");
            d.params[6] = QStringLiteral("Left|Right");
            d.params[7] = QString::number(mode);
            d.params[9] = QStringLiteral("1");
            d.params[19] = QStringLiteral("6");
            d.params[20] = QStringLiteral("2");
            d.params[21] = QStringLiteral("1");
            d.params[22] = QStringLiteral("3");
            d.params[23] = QStringLiteral("1");
            d.params[24] = QStringLiteral("1");
            d.params[30] = QStringLiteral("1");
            d.params[37] = QStringLiteral("9999");
            RecordingSurface recording;
            const DrawResult r = d.drawOn(recording);
            QVERIFY2(r.completed,
                     qPrintable(QStringLiteral("kind %1 mode %2").arg(kind).arg(mode)));
            QCOMPARE(r.failedPointCount, 2);
            // Every drawing ends with a refresh as its last call.
            QCOMPARE(recording.calls.last().op, QStringLiteral("refresh"));
            ui::ImageSurface image(600, 400);
            QVERIFY(d.drawOn(image).completed);
        }
    }
}

QTEST_MAIN(TestGraphKinds)
#include "tst_graphkinds.moc"
