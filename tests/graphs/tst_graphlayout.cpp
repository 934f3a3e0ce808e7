// Value range, plot layout, axes, legend and value labels.
#include "GraphFixture.h"
#include "graphs/GraphAxes.h"
#include "graphs/GraphLegend.h"
#include "graphs/GraphRange.h"
#include "graphs/GraphState.h"

#include <QtTest>

#include <algorithm>

using namespace graphs;

namespace {
// The value scan and range stage on its own.
struct Stage {
    // Builds the graph state from settings read out of d.params, sizes the per-series arrays, then
    // runs scanValues before chooseRange. This lets the range tests read statistics and layout
    // without drawing anything.
    explicit Stage(Drawing drawing)
        : d(std::move(drawing)),
          st(pic, readSettings(d.params), d.values, d.labels, d.names, d.colours) {
        // Per-series arrays are indexed from 1, and slot 0 is spare. Two series give n = 3, and
        // missingValuesLeaveStatistics reads seriesAverage[1] and [2].
        const std::size_t n = std::size_t(st.s.series) + 1;
        st.seriesMin.assign(n, 0);
        st.seriesMax.assign(n, 0);
        st.seriesAverage.assign(n, 0);
        // lastSeries and margin are copied from the settings before either stage runs, so both
        // stages see them already set.
        st.lastSeries = st.s.series;
        st.margin = st.s.margin;
        // Scanning comes before range choice. missingValuesLeaveStatistics checks the statistics
        // filled here, and range checks the layout filled by chooseRange.
        scanValues(st);
        chooseRange(st);
    }
    // Declaration order matters: d and pic are constructed before st, whose initializer reads d's
    // fields and takes pic.
    Drawing d;
    RecordingSurface pic;
    GraphState st;
};

// The Y labels: texts printed left of the plot's left edge (where the X axis starts), in
// drawing order.
QStringList yLabels(const RecordingSurface& s) {
    // Takes the X axis to be the last horizontal width-1 line longer than 1000. Its left end marks
    // the plot's left edge.
    const auto axis = s.where([](const DrawCall& c) {
        return c.op == QLatin1String("line") && c.a.y() == c.b.y() && c.b.x() - c.a.x() > 1000 &&
               c.drawWidth == 1;
    });
    // With no axis found the edge is 0, so only texts at negative x would count.
    const double plotLeft = axis.isEmpty() ? 0 : axis.last().a.x();
    QStringList out;
    for (const DrawCall& c : s.ofOp("text")) {
        // Small Fonts texts are left out because the value labels are drawn in that font, as
        // valueLabelThinning and valueLabelsSkipZeroUnlessOffset show.
        if (c.a.x() < plotLeft && c.font != QLatin1String("Small Fonts")) out << c.text;
    }
    return out;
}
} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows of the test with the same
// name.
class TestGraphLayout : public QObject {
    Q_OBJECT
private slots:
    void range_data();
    void range();
    void offsetAxis();
    void missingValuesLeaveStatistics();
    void labelStepOnCrowdedAxis();
    void pointSpacingOfOnePoint_data();
    void pointSpacingOfOnePoint();
    void axisTicks_data();
    void axisTicks();
    void axisStepsThatCannotEnd_data();
    void axisStepsThatCannotEnd();
    void straddlingRangeDrawsZeroLine();
    void rightAxisRepeatsLabels();
    void legendWidths_data();
    void legendWidths();
    void boxedLegend();
    void legendSamplesOfOverlaidBars();
    void valueLabelThinning();
    void valueLabelsSkipZeroUnlessOffset();
};

// Each row gives a chart kind, series values and the yMin/yMax texts, then the expected layout as
// amountText strings. In "-23 to 57", niceMin -25 and niceMax 60 give span 85 and signClass 0 for
// a range crossing zero. Rows held wholly above or below zero expect signClass 1 or -1. In "piles
// 30 and -5", kind 3 stacks 10 and 20 to 30 beside -5, expecting -6 to 35, which is span 41.
void TestGraphLayout::range_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QList<double>>>("series");
    QTest::addColumn<QString>("yMin");
    QTest::addColumn<QString>("yMax");
    QTest::addColumn<QString>("niceMin");
    QTest::addColumn<QString>("niceMax");
    QTest::addColumn<QString>("span");
    QTest::addColumn<int>("signClass");
    QTest::addColumn<QString>("yFormat");
    using L = QList<QList<double>>;
    QTest::newRow("all missing") << 6 << L{{9999, 9999, 9999}} << ""
                                 << ""
                                 << "0"
                                 << "5"
                                 << "5" << 0 << "#0.0";
    QTest::newRow("all missing, top 100") << 6 << L{{9999, 9999}} << ""
                                          << "100"
                                          << "1"
                                          << "110"
                                          << "110" << 1 << "#0";
    QTest::newRow("all 100") << 6 << L{{100, 100}} << ""
                             << ""
                             << "110"
                             << "110"
                             << "110" << 1 << "#0";
    QTest::newRow("all -100") << 6 << L{{-100, -100}} << ""
                              << ""
                              << "-110"
                              << "-110"
                              << "110" << -1 << "#0";
    QTest::newRow("all 0") << 6 << L{{0, 0}} << ""
                           << ""
                           << "0"
                           << "5"
                           << "5" << 0 << "#0.0";
    QTest::newRow("-50 and 50 add to 0") << 6 << L{{10, 20}} << "-50"
                                         << "50"
                                         << "15"
                                         << "25"
                                         << "25" << 1 << "#0";
    QTest::newRow("80 and 20 swap") << 6 << L{{30, 50}} << "80"
                                    << "20"
                                    << "25"
                                    << "90"
                                    << "90" << 1 << "#0";
    QTest::newRow("-23 to 57") << 6 << L{{-23, 57}} << ""
                               << ""
                               << "-25"
                               << "60"
                               << "85" << 0 << "#0";
    QTest::newRow("piles 30 and -5") << 3 << L{{10}, {-5}, {20}} << ""
                                     << ""
                                     << "-6"
                                     << "35"
                                     << "41" << 0 << "#0";
}

// Writes the row's yMin and yMax texts, empty or not, into params 34 and 35. It sets param 37 to
// "9999" so that the 9999 entries count as missing, then compares the layout through amountText,
// which gives the text form the data columns use.
void TestGraphLayout::range() {
    QFETCH(int, kind);
    QFETCH(QList<QList<double>>, series);
    QFETCH(QString, yMin);
    QFETCH(QString, yMax);
    Drawing d = drawing(kind, series);
    d.params[34] = yMin;
    d.params[35] = yMax;
    d.params[37] = QStringLiteral("9999");
    Stage stage(d);
    const GraphLayout& lay = stage.st.layout;
    QTEST(amountText(lay.niceMin), "niceMin");
    QTEST(amountText(lay.niceMax), "niceMax");
    QTEST(amountText(lay.span), "span");
    QTEST(lay.signClass, "signClass");
    QTEST(lay.yFormat, "yFormat");
}

// With param 32 set and values 12.5 to 57.3, the offset axis is kept with base 12 and span 50.
void TestGraphLayout::offsetAxis() {
    Drawing d = drawing(6, {{12.5, 30, 57.3}});
    d.params[32] = QStringLiteral("1");
    Stage stage(d);
    QCOMPARE(stage.st.s.offsetAxis, 1);
    QCOMPARE(amountText(stage.st.layout.axisBase), QStringLiteral("12"));
    QCOMPARE(amountText(stage.st.layout.span), QStringLiteral("50"));

    // Drawn: the axis starts at the base; a value equal to the base sits on the zero line.
    Drawing at = drawing(5, {{12, 30, 57.3}});
    at.params[32] = QStringLiteral("1");
    // Param 36 sets the Y step, so the labels climb from the base 12 in tens: 12, 22, 32.
    at.params[36] = QStringLiteral("10");
    RecordingSurface surface;
    QVERIFY(at.drawOn(surface).completed);
    const QStringList labels = yLabels(surface);
    QCOMPARE(labels.mid(0, 3), (QStringList{"12", "22", "32"}));
    const auto dots = surface.ofOp("circle");
    QCOMPARE(dots.size(), 3);
    // This finder has no width test, so it also matches the width-2 zero line. The first dot, with
    // value 12, must lie at the height of the last long horizontal line found.
    const auto axis = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("line") && c.a.y() == c.b.y() && c.b.x() - c.a.x() > 1000;
    });
    QCOMPARE(dots[0].a.y(), axis.last().a.y());

    Drawing fromZero = drawing(6, {{0, 57.3}});
    fromZero.params[32] = QStringLiteral("1");
    // When the data start at 0, the requested offset axis is dropped and offsetAxis reads 0.
    QCOMPARE(Stage(fromZero).st.s.offsetAxis, 0);
}

// The first series is all missing, so both values count in missingCount and its average stays 0.
// The second averages (4 + 8) / 2 = 6, and dataMax is 8, so the missing 9999s raise neither.
void TestGraphLayout::missingValuesLeaveStatistics() {
    Drawing d = drawing(6, {{9999, 9999}, {4, 8}});
    d.params[37] = QStringLiteral("9999");
    Stage stage(d);
    QCOMPARE(stage.st.missingCount, 2);
    QCOMPARE(stage.st.seriesAverage[1], 0);
    QCOMPARE(amountText(stage.st.seriesAverage[2]), QStringLiteral("6"));
    QCOMPARE(amountText(stage.st.dataMax), QStringLiteral("8"));
}

void TestGraphLayout::labelStepOnCrowdedAxis() {
    // 100 points with labels of 7 characters at size 5 (350 twips, 400 with the margin) on a
    // plot about 9000 wide: every fourth label, on two alternating rows.
    QList<double> values;
    for (int i = 0; i < 100; ++i)
        values << i % 7;
    Drawing d = drawing(6, {values});
    d.params[12] = QStringLiteral("5");
    for (int p = 1; p <= 100; ++p)
        d.labels[p] = QStringLiteral("L%1").arg(p, 6, 10, QLatin1Char('0'));
    RecordingSurface surface(10000, 6000);
    QVERIFY(d.drawOn(surface).completed);
    QStringList printed;
    QList<double> rows;
    for (const DrawCall& c : surface.ofOp("text")) {
        if (c.text.startsWith(QLatin1Char('L'))) {
            printed << c.text;
            rows << c.a.y();
        }
    }
    // 25 of 100 labels means a step of four, starting at point 1: points 1, 5, 9 and so on.
    QCOMPARE(printed.size(), 25);
    QCOMPARE(printed.mid(0, 3), (QStringList{"L000001", "L000005", "L000009"}));
    // Labels alternate between two y positions: the first and third share one, the second and
    // fourth the other.
    QVERIFY(rows[0] != rows[1]);
    QCOMPARE(rows[0], rows[2]);
    QCOMPARE(rows[1], rows[3]);
}

// Expected X tick counts for a single value: the curve has 1, bars have 2, and bars drawn with a
// right axis (param 24) have 1.
void TestGraphLayout::pointSpacingOfOnePoint_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rightAxis");
    QTest::addColumn<int>("ticks");
    QTest::newRow("curve") << 6 << "0" << 1;
    QTest::newRow("bars") << 1 << "0" << 2;
    QTest::newRow("bars with a right axis") << 1 << "1" << 1;
}

void TestGraphLayout::pointSpacingOfOnePoint() {
    QFETCH(int, kind);
    QFETCH(QString, rightAxis);
    Drawing d = drawing(kind, {{5}});
    d.params[24] = rightAxis;
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    // X ticks: vertical strokes of 100 rising from the X axis.
    const auto ticks = surface.where([](const DrawCall& c) {
        // An X tick is a vertical line exactly 100 high, so the long vertical axis lines are not
        // counted.
        return c.op == QLatin1String("line") && c.a.x() == c.b.x() && c.b.y() - c.a.y() == 100;
    });
    QTEST(int(ticks.size()), "ticks");
    if (kind == 6) {
        // One point: a filled circle of radius 30 and no segment.
        const auto circles = surface.ofOp("circle");
        QCOMPARE(circles.size(), 1);
        QCOMPARE(circles[0].radius, 30.0);
        QCOMPARE(circles[0].fillStyle, 0);
    }
}

// In "505", the tick at 1010 is 10 above the top 1000, so it is drawn at 1000 and still labelled
// 1010. In "506", 1012 is 12 above, so the top tick stays at 506.
void TestGraphLayout::axisTicks_data() {
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<double>("topTickY");
    // A plot 1000 high from y = 0, one unit per value: a tick within 10 above the top is held
    // at the top, one further away is not drawn.
    QTest::newRow("505 held at the top") << 505.0 << QStringList{"0", "505", "1010"} << 1000.0;
    QTest::newRow("506 beyond") << 506.0 << QStringList{"0", "506"} << 506.0;
    QTest::newRow("1000 on 0..110 scale") << 1000.0 << QStringList{"0", "1000"} << 1000.0;
}

// Calls DrawAxis directly on a plot 5000 wide and 1000 high, starting at x 1000 with the axis at y
// 0, a factor of 1.0 and the row's step. The surface's texts must match the row's labels exactly.
void TestGraphLayout::axisTicks() {
    QFETCH(double, step);
    QFETCH(QStringList, labels);
    QFETCH(double, topTickY);
    RecordingSurface surface;
    surface.scale(0, 6000, 9000, 0);
    AxisParams ap;
    ap.plotLeft = 1000;
    ap.axisY = 0;
    ap.plotWidth = 5000;
    ap.plotHeight = 1000;
    DrawAxis(surface, ap, 0, 0, 1.0, 0, step, QStringLiteral("#0"), 0);
    QCOMPARE(surface.texts(), labels);
    // The last line drawn must not lie below the axis at y 0.
    QCOMPARE(surface.ofOp("line").last().a.y() >= 0, true);
    const auto majors = surface.where(
        [](const DrawCall& c) { return c.op == QLatin1String("line") && c.a.x() == 1000 - 60; });
    QCOMPARE(majors.last().a.y(), topTickY);
}

// Each step is written into param 36. Every row expects the automatic choice, not the given step.
void TestGraphLayout::axisStepsThatCannotEnd_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("0.01") << "0.01";
    QTest::newRow("negative") << "-5";
    QTest::newRow("tiny") << "0.0001";
}

void TestGraphLayout::axisStepsThatCannotEnd() {
    QFETCH(QString, step);
    Drawing d = drawing(6, {{-23, 10, 57}});
    d.params[36] = step;
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    // Chosen automatically: a handful of ticks, not thousands.
    const QStringList labels = yLabels(surface);
    // Between 4 and 39 Y labels counts as a handful. On failure, the message lists the labels that
    // were printed.
    QVERIFY2(labels.size() > 3 && labels.size() < 40, qPrintable(labels.join(',')));
}

void TestGraphLayout::straddlingRangeDrawsZeroLine() {
    Drawing d = drawing(6, {{-23, 57}});
    d.params[36] = QStringLiteral("10");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    const auto zero = surface.where(
        [](const DrawCall& c) { return c.op == QLatin1String("line") && c.drawWidth == 2; });
    // Only the zero line is drawn at width 2, and it appears once.
    QCOMPARE(zero.size(), 1);
    const QStringList labels = yLabels(surface);
    // Upward from zero, then downward from zero (zero drawn by both loops).
    QCOMPARE(labels.count("0"), 2);
    QVERIFY(labels.contains("60") && labels.contains("-20"));
    // The X axis lies 25 units of scale below the zero line.
    const auto xAxis = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("line") && c.drawWidth == 1 && c.a.y() == c.b.y() &&
               c.b.x() - c.a.x() > 3000;
    });
    const double axisY = xAxis.first().a.y();
    // The plot height above the axis is divided by the span 85 of the -25 to 60 range. For
    // example, an axis at y 600 gives 5200 / 85, about 61.2 per unit, putting the zero line about
    // 1529 above the axis.
    const double yScale = (6000 - 200 - axisY) / 85.0; // no title: a top band of 200
    QCOMPARE(zero[0].a.y() - axisY, 25 * yScale);
}

void TestGraphLayout::rightAxisRepeatsLabels() {
    Drawing d = drawing(6, {{10, 20, 30}});
    d.params[24] = QStringLiteral("1");
    // Param 6 holds the two axis titles, split at '|'. The right title must be drawn further right
    // than the left one.
    d.params[6] = QStringLiteral("Left|Right");
    d.params[36] = QStringLiteral("10");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    QVERIFY(surface.text("Left") && surface.text("Right"));
    QVERIFY(surface.text("Right")->a.x() > surface.text("Left")->a.x());
    QStringList left, right;
    for (const DrawCall& c : surface.ofOp("text")) {
        bool number = false;
        c.text.toInt(&number);
        // Numbers drawn below y 500 are skipped. Numbers left of x 1500 count as left-axis labels,
        // the rest as right-axis labels, and the two lists must match.
        if (!number || c.a.y() < 500) continue;
        (c.a.x() < 1500 ? left : right) << c.text;
    }
    QCOMPARE(left, right);
    // The last X tick is left out: three points, two ticks.
    const auto ticks = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("line") && c.a.x() == c.b.x() && c.b.y() - c.a.y() == 100;
    });
    QCOMPARE(ticks.size(), 2);
}

// Expected widths: 0 when the style is 0, 480 + 270 for a plain legend, 480 + 60 + 50 when small,
// 250 more for a boxed legend, and 120 less for one overlaid bar series.
void TestGraphLayout::legendWidths_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("overlay");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("width");
    // Names "Status" are 6 x 80 = 480 wide at size 8 on the recording surface.
    QTest::newRow("none") << 0 << 5 << 1 << 0 << 0 << 0;
    QTest::newRow("plain") << 1 << 5 << 1 << 0 << 0 << 480 + 270;
    QTest::newRow("plain small") << 1 << 5 << 1 << 0 << 1 << 480 + 60 + 50;
    QTest::newRow("boxed") << 2 << 5 << 2 << 0 << 0 << 480 + 270 + 5 * 50;
    QTest::newRow("one bar series, own colours") << 1 << 1 << 1 << 1 << 0 << 480 + 270 - 120;
}

// Calls DrawLegend directly. Names and colours are indexed from 1, with entry 0 spare, and the
// same colour list is passed twice. The width it returns is checked against the row.
void TestGraphLayout::legendWidths() {
    QFETCH(int, style);
    QFETCH(int, kind);
    QFETCH(int, series);
    QFETCH(int, overlay);
    QFETCH(int, small);
    RecordingSurface surface;
    surface.scale(0, 6000, 9000, 0);
    LegendParams lp;
    lp.series = series;
    lp.style = style;
    lp.kind = kind;
    lp.overlay = overlay;
    lp.small = small;
    // The margin is 20 for a small legend and 50 otherwise.
    lp.margin = small ? 20 : 50;
    lp.width = 9000;
    lp.height = 6000;
    lp.topBand = 300;
    const QStringList names = {"", "Status", "Status"};
    const std::vector<qint32> colours = {0, 0x0000FF, 0x00FF00};
    const std::vector<int> hatches = {0, 4, 5};
    const int width = DrawLegend(surface, lp, names, colours, colours, hatches, 0);
    QTEST(width, "width");
    if (style == 0) QVERIFY(surface.calls.isEmpty());
    if (style == 1 && kind == 5 && small == 0) {
        // The first row's top lies a third of the free height below the top band; a filled dot.
        const double rowTop = (6000 - 300) - (6000 - 300) / 3.0;
        const auto dot = surface.ofOp("circle");
        QCOMPARE(dot.size(), 1);
        QCOMPARE(dot[0].radius, 60.0);
        QCOMPARE(dot[0].fillStyle, 0);
        QCOMPARE(dot[0].a.y(), rowTop - 125);
    }
    // One overlaid bar series gets no filled sample box, only its name.
    if (overlay == 1 && series == 1) {
        QVERIFY(surface.ofOp("fbox").isEmpty());
        QVERIFY(surface.text("Status"));
    }
}

// Two series in boxed style draw three boxes. The first is a grey shadow and the second is the
// white legend box.
void TestGraphLayout::boxedLegend() {
    RecordingSurface surface;
    surface.scale(0, 6000, 9000, 0);
    LegendParams lp;
    lp.series = 2;
    lp.style = 2;
    lp.kind = 6;
    lp.width = 9000;
    lp.height = 6000;
    lp.topBand = 300;
    const std::vector<qint32> colours = {0, 0x0000FF, 0x00FF00};
    DrawLegend(surface, lp, {"", "A", "B"}, colours, colours, {0, 4, 5}, 0x00FFFF);
    const auto boxes = surface.where([](const DrawCall& c) {
        return c.op == QLatin1String("fbox") || c.op == QLatin1String("box");
    });
    QCOMPARE(boxes.size(), 3);
    // The row height is 5700 / 4 = 1425, so the first row top is 4275. The white box top is then
    // qRound(475 + 4275 + 50) = 4800, and the shadow sits 30 lower at 4770.
    const double rowHeight = 5700 / 4.0;
    const double firstRowTop = 5700 - rowHeight;
    QCOMPARE(boxes[1].a.y(), qRound(rowHeight / 3 + firstRowTop + 50) * 1.0);
    QCOMPARE(boxes[0].a.x() - boxes[1].a.x(), 30.0); // shadow right
    QCOMPARE(boxes[1].a.y() - boxes[0].a.y(), 30.0); // and lower
    QCOMPARE(boxes[0].colour, 0x808080);
    QCOMPARE(boxes[1].colour, 0xFFFFFF);
    // The last DrawLegend argument, 0x00FFFF, must be the surface's fore colour afterwards, while
    // the name "A" is drawn in colour 0.
    QCOMPARE(surface.foreColor(), 0x00FFFF); // given back
    QCOMPARE(surface.text("A")->foreColor, 0);
}

void TestGraphLayout::legendSamplesOfOverlaidBars() {
    // Runs once without markers and once with them, on three overlaid bar series.
    for (int markers : {0, 1}) {
        RecordingSurface surface;
        surface.scale(0, 6000, 9000, 0);
        LegendParams lp;
        lp.series = 3;
        lp.style = 1;
        lp.kind = 1;
        lp.overlay = 1;
        lp.markers = markers;
        lp.lineWidth = 12;
        lp.width = 9000;
        lp.height = 6000;
        const std::vector<qint32> colours = {0, 1, 2, 3};
        DrawLegend(surface, lp, {"", "a", "b", "c"}, colours, colours, {0, 4, 5, 7}, 0);
        // Series 1 and 2: a filled box each; series 3 a marker of shape 1 or a line sample.
        QCOMPARE(surface.ofOp("fbox").size(), 2);
        // With markers, the third series shows a disc and its edge in its own colour 3. Without
        // them it shows one line sample of width 2, even though lineWidth is 12.
        if (markers == 1) {
            QCOMPARE(surface.ofOp("circle").size(), 2); // disc and its edge
            QCOMPARE(surface.ofOp("circle")[0].colour, 3);
        } else {
            const auto sample = surface.where(
                [](const DrawCall& c) { return c.op == QLatin1String("line") && c.colour == 3; });
            QCOMPARE(sample.size(), 1);
            QCOMPARE(sample[0].drawWidth, 2);
        }
    }
}

// Ten equal values with value labels turned on (param 30) on a surface only 2300 wide.
void TestGraphLayout::valueLabelThinning() {
    // Ten points whose value labels need about five times the plot's width: every other one.
    QList<double> values;
    for (int i = 0; i < 10; ++i)
        values << 1234567;
    Drawing d = drawing(6, {values});
    d.params[30] = QStringLiteral("1");
    RecordingSurface surface(2300, 4000);
    QVERIFY(d.drawOn(surface).completed);
    QList<int> labelled;
    for (const DrawCall& c : surface.ofOp("text")) {
        if (c.font == QLatin1String("Small Fonts") && c.text == QLatin1String("1234567"))
            labelled << int(c.a.x());
    }
    // Five labels are printed. Their x positions must step by equal strides, within 1, from the
    // second label on.
    QCOMPARE(labelled.size(), 5);
    // Points 1, 3, 5, 7, 9: equal strides of two point spacings (the first box starts at the
    // plot's left edge).
    QVERIFY(std::abs((labelled[2] - labelled[1]) - (labelled[3] - labelled[2])) <= 1);
    QVERIFY(std::abs((labelled[4] - labelled[3]) - (labelled[3] - labelled[2])) <= 1);
}

void TestGraphLayout::valueLabelsSkipZeroUnlessOffset() {
    // A range reaching down from zero keeps the offset axis: then every value is labelled.
    for (const char* offset : {"0", "1"}) {
        // The value 9999 is marked missing by param 37 and is never labelled. Param 32 switches
        // the offset axis on or off between the two passes.
        Drawing d = drawing(5, {{-20, 0, 9999, -30}});
        d.params[30] = QStringLiteral("1");
        d.params[32] = QString::fromLatin1(offset);
        d.params[37] = QStringLiteral("9999");
        RecordingSurface surface;
        QVERIFY(d.drawOn(surface).completed);
        QStringList labels;
        for (const DrawCall& c : surface.ofOp("text"))
            if (c.font == QLatin1String("Small Fonts")) labels << c.text;
        // Without the offset the Y labels need one decimal (t = 0.1), and the value labels
        // follow them.
        const QStringList expected = QByteArray(offset) == "1" ? QStringList{"-20", "0", "-30"}
                                                               : QStringList{"-20.0", "-30.0"};
        QVERIFY2(labels == expected, qPrintable(labels.join(',')));
    }
}

// QTEST_MAIN provides main, which runs every test slot. The class is declared in this .cpp, so its
// Q_OBJECT meta-object code comes from the included .moc file.
QTEST_MAIN(TestGraphLayout)
#include "tst_graphlayout.moc"
