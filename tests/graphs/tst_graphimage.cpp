// The image backend, printing and saving.
#include "GraphFixture.h"
#include "graphs/GraphPrint.h"
#include "graphs/GraphStyle.h"
#include "graphs/SectorGraph.h"
#include "support/ScriptedInteraction.h"
#include "ui/ImageSurface.h"
#include "ui/Twips.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

using namespace graphs;

namespace {
// A page that keeps the texts and pictures painted on it, 100 dots to the centimetre.
class PageEngine final : public QPaintEngine {
public:
    // Text items in paint order; textPositions holds each item's baseline point in device dots at
    // the same index.
    QStringList texts;
    QList<QPointF> textPositions;
    QList<QRectF> pictures;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Only the target rectangle of each image is kept, which is where the page put the graph
    // picture.
    void drawImage(const QRectF& r, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        pictures << r;
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts << item.text();
        textPositions << p;
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    Type type() const override { return User; }
};

// A 3000 × 3000 dot device at 254 dots per inch, that is 100 dots to the centimetre, so a recorded
// rectangle divided by 100 reads in centimetres.
class Page final : public QPaintDevice {
public:
    mutable PageEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 3000; // room for either orientation
        case PdmHeight:
            return 3000;
        case PdmWidthMM:
            return 300;
        case PdmHeightMM:
            return 300;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Converted to int, as metric must return an integer.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

QImage picture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A grey level below 100 out of 255 counts as ink, so light antialiased edge pixels are not
// counted.
bool isDark(QRgb c) {
    return qGray(c) < 100;
}
} // namespace

class TestGraphImage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plainGradientIsOneBox();
    void twoPassGradientBands();
    void textHangsBelowThePoint();
    void ellipseAspect();
    void sectorsWithoutCoveredFigures_data();
    void sectorsWithoutCoveredFigures();
    void pageLayout_data();
    void pageLayout();
    void titleInCapitals();
    void clampsAndCopies_data();
    void clampsAndCopies();
    void pdfIsA4();
    void noPrinterShowsOneBox();
    void saveBitmap();
    void saveNameOfBlanksWritesNothing();
    void failedSaveShowsItsBox();
    void failedSaveKeepsTheOldFile();

private:
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each test gets a fresh interaction script and temporary folder, and print jobs are written into
// that folder.
void TestGraphImage::init() {
    m_dialogs = std::make_unique<ScriptedInteraction>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs->printFolder = m_dir->path();
}

void TestGraphImage::cleanup() {
    m_dialogs.reset();
    m_dir.reset();
}

void TestGraphImage::plainGradientIsOneBox() {
    ui::ImageSurface image(200, 100);
    image.setBackColor(0x00FF00);
    int style = 1;
    // With white as the base colour, the gradient's lighter end is white as well, so the whole
    // image must come out white.
    FillBackground(image, 0xFFFFFF, style); // its lighter shade is white too
    const QImage out = image.image();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            QCOMPARE(out.pixel(x, y), qRgb(255, 255, 255));
    RecordingSurface recording;
    recording.setBackColor(0x123456);
    FillBackground(recording, 0xFFFFFF, style);
    // On the recording surface the same call paints a single filled box.
    QCOMPARE(recording.ofOp("fbox").size(), 1);
    QCOMPARE(recording.backColor(), 0x123456); // a gradient style leaves it
}

void TestGraphImage::twoPassGradientBands() {
    const qint32 colour = 0x804020; // red 0x20, green 0x40, blue 0x80
    // The lighter shade that the middle bands reach, compared exactly below.
    const qint32 light = ShadeColor(150, colour);
    RecordingSurface recording(3000, 3000);
    int style = 5;
    FillBackground(recording, colour, style);
    const auto bands = recording.ofOp("fbox");
    // 3000 twips in 100 bands of 30 twips each. Bands 0 to 49 run from the top at the full colour
    // down to the light shade at y 1470 to 1500. Bands 50 to 99 start at the bottom edge (2970)
    // and rise to meet them, so both edges are the full colour and the middle is light.
    QCOMPARE(bands.size(), 100);
    QCOMPARE(bands[0].a.y(), 0.0);
    QCOMPARE(bands[0].b.y(), 30.0);
    QCOMPARE(bands[0].colour, colour);
    QCOMPARE(bands[49].colour, light);
    QCOMPARE(bands[50].a.y(), 2970.0);
    QCOMPARE(bands[50].colour, colour);
    QCOMPARE(bands[99].colour, light);

    // 200 pixels for 3000 twips is 15 twips per pixel. Rows 98 and 101 lie just around the middle,
    // where both passes end light.
    ui::ImageSurface image(200, 200); // 3000 twips
    FillBackground(image, colour, style);
    const QImage out = image.image();
    QCOMPARE(QColor(out.pixel(10, 0)), ui::vbColor(quint32(colour)));
    QCOMPARE(QColor(out.pixel(10, 199)), ui::vbColor(quint32(colour)));
    QCOMPARE(QColor(out.pixel(10, 98)), ui::vbColor(quint32(light)));
    QCOMPARE(QColor(out.pixel(10, 101)), ui::vbColor(quint32(light)));
}

void TestGraphImage::textHangsBelowThePoint() {
    ui::ImageSurface image(300, 200);
    image.setBackColor(0xFFFFFF);
    // x runs 0 to 4500 over 300 pixels and y runs from 3000 at the top to 0 at the bottom over 200
    // pixels, so both axes have 15 twips per pixel and y grows upward.
    image.scale(0, 3000, 4500, 0);
    image.setFontName(QStringLiteral("Tahoma"));
    image.setFontSize(12);
    image.setCurrent(1500, 1500); // pixel (100, 100)
    image.print(QStringLiteral("HH"));
    const QImage out = image.image();
    int top = out.height(), bottom = -1, left = out.width();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (isDark(out.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    QVERIFY(bottom > 100);
    // The ink must start at or a little below row 100, because the current point is the text's
    // top-left corner, not its baseline.
    QVERIFY2(top >= 100 && top < 110, qPrintable(QString::number(top)));
    QVERIFY(left >= 100 && left < 105);
    // The next print goes a line lower, at the left edge.
    QCOMPARE(image.currentX(), 0.0);
    // abs takes the height's size whatever its sign under this upward scale; the point moves down
    // by exactly one text height.
    QCOMPARE(image.currentY(), 1500 - std::abs(image.textHeight(QStringLiteral("HH"))));
}

void TestGraphImage::ellipseAspect() {
    ui::ImageSurface image(200, 200);
    image.setBackColor(0xFFFFFF);
    image.scale(0, 3000, 3000, 0);
    image.setFillStyle(0);
    // Fill style 0 with fill colour 0 paints the ellipse in black, so counting dark pixels along
    // row 100 and column 100 measures it.
    image.setFillColor(0);
    image.circle({1500, 1500}, 1200, 0, std::nullopt, std::nullopt, 0.6);
    const QImage out = image.image();
    int w = 0, h = 0;
    for (int x = 0; x < 200; ++x)
        w += isDark(out.pixel(x, 100));
    for (int y = 0; y < 200; ++y)
        h += isDark(out.pixel(100, y));
    // A radius of 1200 twips is 80 pixels, giving a width of 160. An aspect of 0.6 gives a height
    // of 0.6 × 160 = 96. Two pixels of slack allow for edge rounding.
    QVERIFY(std::abs(w - 160) <= 2);
    QVERIFY(std::abs(h - 96) <= 2);
}

void TestGraphImage::sectorsWithoutCoveredFigures_data() {
    using Series = QList<QList<double>>;
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("small");
    QTest::addColumn<QSize>("pixels");
    QList<double> many, other;
    for (int i = 0; i < 120; ++i) {
        // Zero wins over missing where both rules hit: i = 38 gives 0, i = 5 gives 9999, and i = 0
        // gives 1.
        many << (i % 7 == 3 ? 0 : i % 11 == 5 ? 9999 : 1 + i % 5);
        // The second series has three large values and then alternates between 0 and 1.
        other << (i < 3 ? 40 : i % 2);
    }
    QTest::newRow("ties") << Series{{1, 1, 1, 1}} << 0 << false << QSize(900, 600);
    QTest::newRow("zeros between")
        << Series{{0, 3, 0, 7, 0, 2, 0}} << 1 << false << QSize(900, 600);
    QTest::newRow("one sector") << Series{{0, 12, 0}} << 0 << false << QSize(900, 600);
    QTest::newRow("one spans the front") << Series{{1, 100, 1}} << 0 << false << QSize(900, 600);
    QTest::newRow("many, hatched") << Series{many} << 2 << false << QSize(900, 600);
    QTest::newRow("many, outlines") << Series{many} << 3 << false << QSize(700, 500);
    QTest::newRow("two pies, small") << Series{many, other} << 0 << true << QSize(600, 400);
    QTest::newRow("small picture")
        << Series{{2, 2, 2, 1, 1, 1, 1, 5}} << 0 << false << QSize(160, 120);
}

// Leaving out the rims, radii and edges that later figures paint over changes no pixel.
void TestGraphImage::sectorsWithoutCoveredFigures() {
    QFETCH(QList<QList<double>>, series);
    QFETCH(int, mode);
    QFETCH(bool, small);
    QFETCH(QSize, pixels);
    Drawing d = drawing(9, series);
    // The tests treat field 7 as the drawing mode and field 33 as the small flag, and field 37
    // marks 9999 as a missing value.
    d.params[7] = QString::number(mode);
    d.params[33] = small ? QStringLiteral("1") : QStringLiteral("0");
    d.params[37] = QStringLiteral("9999");
    // Counts arcs: circles drawn with a start angle but no radius line at that start.
    const auto arcs = [](const RecordingSurface& r) {
        return r
            .where([](const DrawCall& c) {
                return c.op == QLatin1String("circle") && c.start && !c.startRadius;
            })
            .size();
    };
    ui::ImageSurface lean(pixels.width(), pixels.height());
    RecordingSurface leanCalls;
    QVERIFY(d.drawOn(lean).completed);
    QVERIFY(d.drawOn(leanCalls).completed);
    // setSkipCoveredFigures is global state, so the full drawing is made with it off and it is
    // turned back on before any check. If a check failed first and returned early, the setting
    // would leak into later tests.
    setSkipCoveredFigures(false);
    ui::ImageSurface full(pixels.width(), pixels.height());
    RecordingSurface fullCalls;
    const bool drawn = d.drawOn(full).completed && d.drawOn(fullCalls).completed;
    setSkipCoveredFigures(true);
    QVERIFY(drawn);
    // Both images must be identical pixel for pixel; skipping covered figures may only save work.
    QVERIFY(lean.image() == full.image());
    if (QTest::currentDataTag() == QLatin1String("many, hatched")) {
        // Only this row is known to contain covered arcs and lines, so only here must the lean
        // drawing issue fewer of them.
        QVERIFY(arcs(leanCalls) < arcs(fullCalls));
        QVERIFY(leanCalls.ofOp("line").size() < fullCalls.ofOp("line").size());
    }
}

void TestGraphImage::pageLayout_data() {
    QTest::addColumn<QList<double>>("margins");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRectF>("rectCm");
    QTest::newRow("2, 2, 2, 2 landscape")
        << QList<double>{2, 2, 2, 2} << 2 << QRectF(2, 2, 25.7, 17.0);
    QTest::newRow("2, 2, 2, 2 portrait")
        << QList<double>{2, 2, 2, 2} << 1 << QRectF(2, 2, 17.0, 25.7);
    QTest::newRow("0, 30, 2, 2 held") << QList<double>{0, 30, 2, 2} << 2 << QRectF(2, 1, 25.7, 2.5);
}

void TestGraphImage::pageLayout() {
    QFETCH(QList<double>, margins);
    QFETCH(int, orientation);
    QFETCH(QRectF, rectCm);
    PrintMargins m = {0, margins[0], margins[1], margins[2], margins[3]};
    QString title;
    int o = orientation, q = 3, frame = 1, copies = 1;
    // The clamps first, as PrintGraph does them, through a print to the PDF printer.
    QVERIFY(PrintGraph(picture(40, 30), title, o, q, frame, m, copies));
    Page page;
    QPainter painter(&page);
    // 100 dots per centimetre, matching Page's resolution.
    paintGraphPage(painter, 100, picture(40, 30), QString(), o, frame, m);
    painter.end();
    QCOMPARE(page.engine.pictures.size(), 1);
    const QRectF r = page.engine.pictures[0];
    QCOMPARE(r.left() / 100, rectCm.left());
    QCOMPARE(r.top() / 100, rectCm.top());
    QCOMPARE(r.width() / 100, rectCm.width());
    QCOMPARE(r.height() / 100, rectCm.height());
}

void TestGraphImage::titleInCapitals() {
    Page page;
    QPainter painter(&page);
    const PrintMargins m = {0, 2, 2, 2, 2};
    paintGraphPage(painter, 100, picture(40, 30), QStringLiteral("1/2/2024 Perfmon log"), 2, 1, m);
    painter.end();
    QCOMPARE(page.engine.texts.size(), 2);
    QCOMPARE(page.engine.texts[0], QStringLiteral("1/2/2024 PERFMON LOG"));
    // Below the capitalised title comes a rule of 150 underscores.
    QCOMPARE(page.engine.texts[1], QString(150, QLatin1Char('_')));
    // Column 9 against column 2: seven average character widths apart.
    QVERIFY(page.engine.textPositions[0].x() > page.engine.textPositions[1].x());
    QVERIFY(page.engine.textPositions[0].y() < page.engine.textPositions[1].y());
    Page bare;
    QPainter p2(&bare);
    paintGraphPage(p2, 100, picture(40, 30), QString(), 2, 1, m);
    p2.end();
    // An empty title paints no text at all, not even the rule.
    QVERIFY(bare.engine.texts.isEmpty());
}

void TestGraphImage::clampsAndCopies_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("orientationAfter");
    QTest::addColumn<int>("qualityAfter");
    // Copies are held between 1 and 10, with one print job per copy. Orientation 0 becomes 1 and
    // quality 7 becomes 3, all written back through the references.
    QTest::newRow("copies 0") << 0 << 2 << 3 << 1 << 2 << 3;
    QTest::newRow("copies 15") << 15 << 2 << 3 << 10 << 2 << 3;
    QTest::newRow("orientation 0, quality 7") << 1 << 0 << 7 << 1 << 1 << 3;
}

void TestGraphImage::clampsAndCopies() {
    QFETCH(int, copies);
    QFETCH(int, orientation);
    QFETCH(int, quality);
    QString title = QStringLiteral("t");
    int frame = 5;
    PrintMargins m = {0, 2, 2, 2, 2};
    QVERIFY(PrintGraph(picture(20, 20), title, orientation, quality, frame, m, copies));
    QTEST(int(m_dialogs->printJobs.size()), "jobs");
    QTEST(copies, "jobs");
    QTEST(orientation, "orientationAfter");
    QTEST(quality, "qualityAfter");
    // A frame value of 5 is brought back to 1.
    QCOMPARE(frame, 1);
    for (const QString& job : m_dialogs->printJobs)
        QVERIFY(QFileInfo(job).size() > 0);
}

void TestGraphImage::pdfIsA4() {
    for (int orientation : {1, 2}) {
        // Jobs are cleared on each pass, so value(0) is this orientation's file.
        m_dialogs->printJobs.clear();
        QString title = QStringLiteral("Graph");
        int o = orientation, q = 0, frame = 1, copies = 1;
        PrintMargins m = {0, 2, 2, 2, 2};
        QVERIFY(PrintGraph(picture(60, 40), title, o, q, frame, m, copies));
        QFile pdf(m_dialogs->printJobs.value(0));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // Reads the page size in PDF points from the first MediaBox entry found in the file.
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch match = box.match(QString::fromLatin1(bytes));
        QVERIFY(match.hasMatch());
        const double w = match.captured(1).toDouble();
        const double h = match.captured(2).toDouble();
        // A4 in points: 595 x 842.
        QVERIFY(std::abs((orientation == 1 ? w : h) - 595) < 2);
        QVERIFY(std::abs((orientation == 1 ? h : w) - 842) < 2);
    }
}

void TestGraphImage::noPrinterShowsOneBox() {
    // With no print folder, PrintGraph reports that there is no default printer.
    m_dialogs->printFolder.clear();
    QString title = QStringLiteral("t");
    int o = 2, q = 3, frame = 1, copies = 3;
    PrintMargins m = {0, 2, 2, 2, 2};
    QVERIFY(!PrintGraph(picture(20, 20), title, o, q, frame, m, copies));
    QCOMPARE(m_dialogs->messages().size(), 1);
    const ScriptedInteraction::Asked& box = m_dialogs->asked.last();
    QCOMPARE(box.title, QStringLiteral("Graph library"));
    QCOMPARE(box.style, int(ui::Vb::Critical));
    // The text must match exactly, including the two spaces after "in", the CR LF pairs and a line
    // of 80 dashes. The title's lower-case "library" differs from SaveGraph's "Graph Library".
    QCOMPARE(box.text, QStringLiteral("System Error 482\r\nin  PrintGraph.\r\n") +
                           QString(80, QLatin1Char('-')) +
                           QStringLiteral("\r\nRoot cause : No default printer\r\n\r\n"));
}

void TestGraphImage::saveBitmap() {
    ui::ImageSurface image(123, 45);
    Drawing d = drawing(6, {{1, 5, 3}});
    QVERIFY(d.drawOn(image).completed);
    // Leading and trailing blanks around the path are trimmed, and the trimmed name is written
    // back.
    QString name =
        QStringLiteral("  ") + m_dir->filePath(QStringLiteral("g.bmp")) + QStringLiteral(" ");
    int result = 0;
    SaveGraph(image.image(), name, result);
    QCOMPARE(result, 1);
    QCOMPARE(name, m_dir->filePath(QStringLiteral("g.bmp")));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A bitmap file starts with the two bytes "BM".
    QCOMPARE(file.read(2), QByteArray("BM"));
    const QImage back(name);
    QCOMPARE(back.size(), QSize(123, 45));
    // The saved pixels match the drawn image; the centre pixel is checked after reading the file
    // back.
    QCOMPARE(back.pixel(60, 20), image.image().pixel(60, 20));
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestGraphImage::saveNameOfBlanksWritesNothing() {
    QString name = QStringLiteral("   ");
    int result = 7;
    // A name of only blanks saves nothing, returns 0 in result, empties the name and shows no
    // dialog.
    SaveGraph(picture(10, 10), name, result);
    QCOMPARE(result, 0);
    QCOMPARE(name, QString());
    QVERIFY(m_dialogs->asked.isEmpty());
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestGraphImage::failedSaveShowsItsBox() {
    // The folder "missing" does not exist, so the file cannot be created, which gives error 76.
    QString name = m_dir->filePath(QStringLiteral("missing/g.bmp"));
    int result = 1;
    SaveGraph(picture(10, 10), name, result);
    QCOMPARE(result, 0);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QVERIFY(
        m_dialogs->messages()[0].startsWith(QStringLiteral("System Error N° 76\r\nin SaveGraph.")));
    QCOMPARE(m_dialogs->asked.last().title, QStringLiteral("Graph Library"));
}

// A save that cannot be written whole (here a file-size limit, as a full disk) leaves the
// bitmap that was there as it was.
void TestGraphImage::failedSaveKeepsTheOldFile() {
    const QString name = m_dir->filePath(QStringLiteral("g.bmp"));
    {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old bitmap");
    }
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved;
    // 1024 bytes is far below a 100 × 100 bitmap, which needs at least 30000 bytes of pixel data.
    lowered.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    QString given = name;
    int result = 1;
    SaveGraph(picture(100, 100), given, result);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(result, 0);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QVERIFY(m_dialogs->messages()[0].startsWith(QStringLiteral("System Error N° 57\r\n")));
    QFile kept(name);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old bitmap"));
    // Hidden files are listed too, so any leftover partial or temporary file would show up next to
    // g.bmp.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"g.bmp"});
}

QTEST_MAIN(TestGraphImage)
#include "tst_graphimage.moc"
