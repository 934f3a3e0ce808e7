// The settings record, the number rules, the nice-number routine and the style helpers.
#include "GraphFixture.h"
#include "graphs/GraphParams.h"
#include "graphs/GraphRange.h"
#include "graphs/GraphStyle.h"

#include <QtTest>

using namespace graphs;

namespace {
// Maps the numeric parameter index used by GraphParams to the parsed GraphSettings field, so data
// rows can name a field by its index; an index not listed gives -1, which no expected value in
// these rows uses.
int settingOf(const GraphSettings& s, int field) {
    switch (field) {
    case 1:
        return s.series;
    case 2:
        return s.points;
    case 3:
        return s.legend;
    case 11:
        return s.titleSize;
    case 12:
        return s.labelSize;
    case 13:
        return s.legendSize;
    case 17:
        return s.lineWidth;
    case 18:
        return s.depthIndex;
    case 25:
        return s.kind;
    case 27:
        return s.backColour;
    case 28:
        return s.foreColour;
    case 31:
        return s.decimals;
    default:
        return -1;
    }
}
} // namespace

class TestGraphSettings : public QObject {
    Q_OBJECT
private slots:
    void clamps_data();
    void clamps();
    void smallMode_data();
    void smallMode();
    void badSettingEndsBeforeSetUp_data();
    void badSettingEndsBeforeSetUp();
    void missingValueMarker_data();
    void missingValueMarker();
    void leadingNumber_data();
    void leadingNumber();
    void niceScale_data();
    void niceScale();
    void amountFormats_data();
    void amountFormats();
    void shades_data();
    void shades();
    void fontStyleAndWidth();
    void fontNameFallsBack();
    void palette();
    void titleLinesAndTopBand_data();
    void titleLinesAndTopBand();
    void colourModeThreeIsBlackOnWhite();
};

// The rows pin the range each field is held to: series and points at least 1, with points not
// capped at 16 bits (100000 stays); kind kept in 1..9 with halves rounded to even (4.5 gives 4,
// 5.5 gives 6); legend at most 2; depth 1..5; title size at least 5; decimals at most 5; negative
// colours taken by absolute value; an empty back colour gives white and an empty fore colour
// black; "&HFF" read as hex, 255.
void TestGraphSettings::clamps_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("series 0") << 1 << "0" << 1;
    QTest::newRow("series empty") << 1 << "" << 1;
    QTest::newRow("series -3") << 1 << "-3" << 1;
    QTest::newRow("points 0") << 2 << "0" << 1;
    QTest::newRow("points empty") << 2 << "" << 1;
    QTest::newRow("points -3") << 2 << "-3" << 1;
    QTest::newRow("points past 16 bits") << 2 << "100000" << 100000;
    QTest::newRow("kind 12 is sectors") << 25 << "12" << 9;
    QTest::newRow("kind 0 is bars") << 25 << "0" << 1;
    QTest::newRow("kind 4.5 to even") << 25 << "4.5" << 4;
    QTest::newRow("kind 5.5 to even") << 25 << "5.5" << 6;
    QTest::newRow("legend 7") << 3 << "7" << 2;
    QTest::newRow("depth 0") << 18 << "0" << 1;
    QTest::newRow("depth 9") << 18 << "9" << 5;
    QTest::newRow("title size 3") << 11 << "3" << 5;
    QTest::newRow("leading number") << 11 << "12abc" << 12;
    QTest::newRow("decimals 9") << 31 << "9" << 5;
    QTest::newRow("back colour -255") << 27 << "-255" << 255;
    QTest::newRow("fore colour -255") << 28 << "-255" << 255;
    QTest::newRow("back colour empty") << 27 << "" << 0xFFFFFF;
    QTest::newRow("fore colour empty") << 28 << "" << 0;
    QTest::newRow("colour in hex") << 27 << "&HFF" << 255;
}

// Starts from plainParams(6, 1, 3), replaces one parameter with the row's text and reads that
// field back through settingOf, so each row tests one field alone.
void TestGraphSettings::clamps() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, expected);
    GraphParams p = plainParams(6, 1, 3);
    p[field] = text;
    QCOMPARE(settingOf(readSettings(p), field), expected);
}

// With parameter 33 set to "1" sizes shrink: a line width of 20 is capped at 15, 7 is halved to
// 3.5 and rounded to even, 4, while 1 stays 1; title size 12 becomes 7, label size 5 (3 for kind
// 9, sectors) and legend size 5.
void TestGraphSettings::smallMode_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("width 20") << 6 << 17 << "20" << 15;
    QTest::newRow("width 7 halves to even") << 6 << 17 << "7" << 4;
    QTest::newRow("width 1 stays 1") << 6 << 17 << "1" << 1;
    QTest::newRow("title size") << 6 << 11 << "12" << 7;
    QTest::newRow("label size") << 6 << 12 << "12" << 5;
    QTest::newRow("label size of sectors") << 9 << 12 << "12" << 3;
    QTest::newRow("legend size") << 6 << 13 << "12" << 5;
}

// Besides the field, every row checks the two fixed values this mode sets: the "Small Fonts" face
// and a margin of 20.
void TestGraphSettings::smallMode() {
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, expected);
    GraphParams p = plainParams(kind, 1, 3);
    p[33] = QStringLiteral("1");
    p[field] = text;
    const GraphSettings s = readSettings(p);
    QCOMPARE(settingOf(s, field), expected);
    QCOMPARE(s.fontName, QStringLiteral("Small Fonts"));
    QCOMPARE(s.margin, 20);
}

// Texts that cannot become a setting: a colour that is no number, a colour of blanks only, and a
// count too large for 32 bits.
void TestGraphSettings::badSettingEndsBeforeSetUp_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("colour that is no number") << 27 << "abc";
    QTest::newRow("colour of blanks") << 28 << "  ";
    QTest::newRow("number past 32 bits") << 1 << "99999999999";
}

// drawOn must report an incomplete draw and record no surface call at all, so the settings are
// rejected before the first drawing step.
void TestGraphSettings::badSettingEndsBeforeSetUp() {
    QFETCH(int, field);
    QFETCH(QString, text);
    Drawing d = drawing(6, {{1, 2, 3}});
    d.params[field] = text;
    RecordingSurface surface;
    const DrawResult r = d.drawOn(surface);
    QVERIFY(!r.completed);
    QVERIFY(surface.calls.isEmpty()); // the picture is not even cleared
}

// Parameter 37 marks missing points: "9999" matches one of the three values; an empty marker
// matches none even with two 9999s; a marker of blanks matches the two zeros.
void TestGraphSettings::missingValueMarker_data() {
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("failed");
    QTest::newRow("9999 among values") << "9999" << QList<double>{5, 9999, 7} << 1;
    QTest::newRow("no marker") << "" << QList<double>{5, 9999, 9999} << 0;
    QTest::newRow("blanks mark zeros") << "  " << QList<double>{0, 5, 0} << 2;
}

// Each row runs for kinds 1, 6 and 9; the count in the DrawResult and the one FailedPointCount()
// returns after that draw must both equal the row's figure.
void TestGraphSettings::missingValueMarker() {
    QFETCH(QString, marker);
    QFETCH(QList<double>, values);
    QFETCH(int, failed);
    for (int kind : {1, 6, 9}) {
        Drawing d = drawing(kind, {values});
        d.params[37] = marker;
        RecordingSurface surface;
        const DrawResult r = d.drawOn(surface);
        QVERIFY2(r.completed, qPrintable(QString::number(kind)));
        QCOMPARE(r.failedPointCount, failed);
        QCOMPARE(FailedPointCount(), failed);
    }
}

// vb::val reads the leading number: blanks between digits are skipped (" 1 2.5x" gives 12.5), a
// sign, an exponent, an "&H" hex prefix and a bare leading point are taken, and text with no
// leading digit gives 0.
void TestGraphSettings::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("blanks inside") << " 1 2.5x" << 12.5;
    QTest::newRow("sign") << "-3" << -3.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("hex") << "&HFF0000" << 16711680.0;
    QTest::newRow("bare point") << ".5" << 0.5;
}

void TestGraphSettings::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(vb::val(text), value);
}

// Each row fixes the scale value and the format NiceScale gives; for mode 1, 23 becomes 25, 25
// becomes 30, 1234 becomes 1300, -57 mirrors to -60, and 0.05 becomes 0.06 with two decimals; mode
// 2 cuts toward zero, so 57.8 gives 57 and -57.8 gives -57.
void TestGraphSettings::niceScale_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("format");
    const struct {
        int mode;
        double value;
        const char* result;
        const char* format;
    } rows[] = {
        {1, 0, "1", "#0"},       {1, 3, "3.5", "#0"},     {1, 4.5, "4.5", "#0"},
        {1, 4.6, "6", "#0"},     {1, 9.6, "15", "#0"},    {1, 23, "25", "#0"},
        {1, 25, "30", "#0"},     {1, 57, "60", "#0"},     {1, 99, "100", "#0"},
        {1, 100, "110", "#0"},   {1, 123, "130", "#0"},   {1, 995, "1000", "#0"},
        {1, 1234, "1300", "#0"}, {1, -57, "-60", "#0"},   {1, 0.05, "0.06", "#0.00"},
        {2, 57.8, "57", "#0"},   {2, -57.8, "-57", "#0"}, {2, 0.37, "0.3", "#0.0"},
        {3, 0.3, "0.5", "#0.0"}, {3, 7, "10", "#0"},      {3, 12, "20", "#0"},
        {3, 23, "50", "#0"},     {3, 57, "50", "#0"},     {3, 65, "100", "#0"},
        {3, 150, "200", "#0"},
    };
    // Rows are named by mode and value, such as "mode 3 of 57", so a failing row is found in the
    // output.
    for (const auto& r : rows)
        QTest::addRow("mode %d of %g", r.mode, r.value)
            << r.mode << r.value << QString::fromLatin1(r.result) << QString::fromLatin1(r.format);
}

// The format starts as "unchanged", which no row expects, so every row also proves NiceScale wrote
// a format.
void TestGraphSettings::niceScale() {
    QFETCH(int, mode);
    QFETCH(double, value);
    QFETCH(QString, result);
    QFETCH(QString, format);
    Amount out = 0;
    QString fmt = QStringLiteral("unchanged");
    NiceScale(mode, toAmount(value), out, fmt);
    QCOMPARE(amountText(out), result);
    QCOMPARE(fmt, format);
}

// Rows: halves round away from zero (2.5 gives 3, -2.5 gives -3), decimals are padded to the
// format, a small negative that rounds to zero prints without a minus sign, and no thousands
// separator is inserted.
void TestGraphSettings::amountFormats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer rounds half away") << 2.5 << "#0"
                                              << "3";
    QTest::newRow("negative half away") << -2.5 << "#0"
                                        << "-3";
    QTest::newRow("two decimals") << 100.0 << "#0.00"
                                  << "100.00";
    QTest::newRow("five decimals") << 1.2345 << "#0.00000"
                                   << "1.23450";
    QTest::newRow("small negative is zero") << -0.04 << "#0.0"
                                            << "0.0";
    QTest::newRow("no grouping") << 1234567.0 << "#0"
                                 << "1234567";
}

void TestGraphSettings::amountFormats() {
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(formatAmount(toAmount(value), format), text);
}

// The rows agree with adding delta to each byte of the colour and clamping each to 0..255:
// 0x0000C0 plus 150 gives 192 + 150 = 342, clamped to 0xFF, and 0 + 150 = 0x96 in the other two
// bytes, so 0x9696FF; a delta of 0 returns the colour as given, even -5.
void TestGraphSettings::shades_data() {
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("expected");
    QTest::newRow("lighter, red clamped") << 150 << 0x0000C0 << 0x9696FF;
    QTest::newRow("zero keeps any colour") << 0 << -5 << -5;
    QTest::newRow("pure red reads padded") << -90 << 0x0000FF << 0x0000A5;
    QTest::newRow("darker clamps at 0") << -100 << 0x204060 << 0x000000;
}

void TestGraphSettings::shades() {
    QFETCH(int, delta);
    QFETCH(int, colour);
    QFETCH(int, expected);
    QCOMPARE(ShadeColor(delta, colour), expected);
}

// SetFontStyle turns a style of 9 into 7 and sets bold, italic and underline; LabelWidth with 3 as
// its second argument adds 70 twips to the 400 of the text, with 6 it adds nothing.
void TestGraphSettings::fontStyleAndWidth() {
    RecordingSurface surface;
    int style = 9;
    SetFontStyle(surface, 10, style);
    QCOMPARE(style, 7);
    QVERIFY(surface.fontBold() && surface.fontItalic() && surface.fontUnderline());
    QCOMPARE(surface.fontSize(), 10.0);
    // "abcd" is 4 x 10 x 10 twips wide on the recording surface.
    QCOMPARE(LabelWidth(surface, 3, QStringLiteral("abcd")), 400 + 70);
    QCOMPARE(LabelWidth(surface, 6, QStringLiteral("abcd")), 400);
}

// A face the surface does not list falls back to a fixed face; once listed in installedFonts it is
// kept, and "Small Fonts" is taken without being listed.
void TestGraphSettings::fontNameFallsBack() {
    RecordingSurface surface;
    SetFontName(surface, QStringLiteral("No Such Face"));
    QCOMPARE(surface.fontName(), QStringLiteral("Tahoma"));
    surface.installedFonts << QStringLiteral("House Sans");
    SetFontName(surface, QStringLiteral("House Sans"));
    QCOMPARE(surface.fontName(), QStringLiteral("House Sans"));
    SetFontName(surface, QStringLiteral("Small Fonts"));
    QCOMPARE(surface.fontName(), QStringLiteral("Small Fonts"));
}

// Filling with -7 first shows which entries LoadPalette leaves alone: 0 and 25 keep it, while 1, 6
// and 24 get their colours.
void TestGraphSettings::palette() {
    Palette p;
    p.fill(-7);
    LoadPalette(p);
    QCOMPARE(p[0], -7);
    QCOMPARE(p[25], -7);
    QCOMPARE(p[1], 0xFF0000); // pure blue in red + 256 green + 65536 blue
    QCOMPARE(p[6], 0x0000FF); // pure red
    QCOMPARE(p[24], 0x404040);
}

// The title (parameter 4) is trimmed and only its first "|" splits it, so "A|B|C" gives "A" and
// "B|C"; with title size 8 the top band is 200 twips without a title, otherwise 100 plus 200 per
// line, so two lines give 500.
void TestGraphSettings::titleLinesAndTopBand_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("topBand");
    // Title size 8: a line is 200 twips high on the recording surface.
    QTest::newRow("empty") << "" << QStringList{} << 200;
    QTest::newRow("blanks") << "   " << QStringList{} << 200;
    QTest::newRow("one line") << " Disk " << QStringList{"Disk"} << 100 + 200;
    QTest::newRow("two bars") << "A|B|C" << QStringList{"A", "B|C"} << 100 + 2 * 200;
}

// On a 9000 x 6000 surface each title line is centred: "Disk" is 4 x 10 x 8 = 320 twips wide, so x
// = (9000 - 320) / 2 = 4340, and line k stands at y = 6000 - 50 - 200k; parameter 6 is the Y
// title.
void TestGraphSettings::titleLinesAndTopBand() {
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    QFETCH(int, topBand);
    Drawing d = drawing(6, {{1, 2, 3}});
    d.params[4] = title;
    d.params[6] = QStringLiteral("Unit");
    RecordingSurface surface(9000, 6000);
    QVERIFY(d.drawOn(surface).completed);
    for (int k = 0; k < lines.size(); ++k) {
        const DrawCall* t = surface.text(lines[k]);
        QVERIFY2(t, qPrintable(lines[k]));
        QCOMPARE(t->a.y(), 6000.0 - 50 - 200 * k);
        QCOMPARE(t->a.x(), (9000 - 10.0 * 8 * lines[k].size()) / 2);
    }
    // The Y title stands at the top band's lower edge.
    const DrawCall* unit = surface.text(QStringLiteral("Unit"));
    QVERIFY(unit);
    QCOMPARE(unit->a.y(), 6000.0 - topBand);
}

// Colour mode 3 (parameter 7) must override the gradient, a red back colour (27 = 255) and a green
// fore colour (28 = 65280): the last clear is white and every other figure black.
void TestGraphSettings::colourModeThreeIsBlackOnWhite() {
    Drawing d = drawing(6, {{1, 2, 3}, {3, 2, 1}});
    d.params[7] = QStringLiteral("3");
    d.params[19] = QStringLiteral("1"); // a gradient, overridden
    d.params[27] = QStringLiteral("255");
    d.params[28] = QStringLiteral("65280");
    RecordingSurface surface;
    QVERIFY(d.drawOn(surface).completed);
    QCOMPARE(surface.ofOp("clear").last().colour, 0xFFFFFF);
    // No gradient band, no coloured curve, marker or axis: every figure is black.
    const auto coloured = surface.where([](const DrawCall& c) {
        return c.op != QLatin1String("clear") && c.op != QLatin1String("text") &&
               c.op != QLatin1String("refresh") && c.colour != 0;
    });
    // On failure the first coloured call's op is printed to show which figure kept a colour.
    QVERIFY2(coloured.isEmpty(), qPrintable(coloured.isEmpty() ? QString() : coloured[0].op));
    // At least one line must exist, so the empty coloured list above cannot pass by drawing
    // nothing.
    QVERIFY(!surface.ofOp("line").isEmpty());
    for (const DrawCall& t : surface.ofOp("text"))
        QCOMPARE(t.foreColor, 0);
}

QTEST_MAIN(TestGraphSettings)
#include "tst_graphsettings.moc"
