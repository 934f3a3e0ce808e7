/*
 * Tests modAniGif::LoadAnimatedGif against prepared encoder files and against GIFs built byte by
 * byte with GifBuilder, which writes the logical screen, loop, comment, control and image blocks
 * in call order and ends with or without the trailer. Each load goes into an ImageElements set
 * built on a label at (10, 20), so every frame's element geometry is its frame rectangle shifted
 * by that point. The tests then check the pictures, the delay tags, modAniGif::LastFrameIndex,
 * modAniGif::GifLoopCount and the message boxes that ScriptedInteraction records. init seeds both
 * globals with 4 and 9, so a refused load can be seen to keep them, and makes an empty folder
 * current; cleanup checks that it is still empty.
 */
#include "lists/ImageElements.h"
#include "lists/modAniGif.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Folder of the prepared GIF files; the trailing slash lets a bare file name be appended.
const QString kGifData = testDataDir() + QStringLiteral("/gif/");

// Appends v as two bytes, low byte first, as GIF stores every 16-bit field: 300 gives 0x2C then
// 0x01. Bits above 16 are dropped.
void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Splits bytes into GIF data sub-blocks of at most 255 bytes, each led by its length, and closes
// them with a zero-length block. 600 bytes become blocks of 255, 255 and 90 plus the terminator,
// and empty input gives just the terminator.
QByteArray subBlocks(const QByteArray& bytes) {
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); i += 255) {
        const QByteArray part = bytes.mid(i, 255);
        out.append(char(part.size())).append(part);
    }
    return out.append(char(0));
}

// Image data with a minimum code size of 2, a clear code before every pixel so that the
// code width stays at 3 bits.
QByteArray imageData(qsizetype pixels, int colour) {
    QByteArray bits;
    quint32 acc = 0;
    int n = 0;
    // Packs one 3-bit code into acc, lowest bits first as the GIF LZW stream requires, and moves
    // each completed byte to bits; n counts the bits still waiting in acc.
    auto code = [&](int c) {
        acc |= quint32(c) << n;
        n += 3;
        while (n >= 8) {
            bits.append(char(acc & 0xFF));
            acc >>= 8;
            n -= 8;
        }
    };
    // Each pixel is clear code 4 followed by the colour, so the code table never grows and the
    // width never steps up; colour must therefore be 0 to 3. Twelve pixels take 24 codes plus the
    // end code 5, which is 75 bits: 9 full bytes and 3 bits for a tenth.
    for (qsizetype i = 0; i < pixels; ++i) {
        code(4);
        code(colour);
    }
    code(5);
    // Flushes the last partial byte, its unused high bits left zero.
    if (n > 0) bits.append(char(acc & 0xFF));
    // The minimum code size byte 2 must come before the sub-blocks.
    return QByteArray(1, char(2)) + subBlocks(bits);
}

// Writes a GIF block by block; colours 0 red, 1 green, 2 blue, the rest black.
class GifBuilder {
public:
    // Writes the GIF89a header and logical screen descriptor: width, height, a flags byte with the
    // global-table flag set and size field colourBits - 1, then a zero background index and aspect
    // byte. The table that follows has 1 << colourBits entries of three bytes each: 4 entries and
    // 12 bytes by default, 32 entries and 96 bytes for colourBits 5.
    explicit GifBuilder(QSize screen = {16, 16}, int colourBits = 2) {
        m_bytes = "GIF89a";
        put16(m_bytes, screen.width());
        put16(m_bytes, screen.height());
        m_bytes.append(char(0x80 | (colourBits - 1))).append(char(0)).append(char(0));
        const QByteArray palette[] = {QByteArray("\xFF\x00\x00", 3), QByteArray("\x00\xFF\x00", 3),
                                      QByteArray("\x00\x00\xFF", 3)};
        for (int i = 0; i < (1 << colourBits); ++i)
            m_bytes.append(i < 3 ? palette[i] : QByteArray(3, '\0'));
    }
    // Adds an application extension whose block size byte 0x0B announces an 11-byte identifier,
    // then a sub-block holding 1 and the 16-bit loop count. Every identifier the tests pass is 11
    // characters, so the block stays well formed.
    GifBuilder& loop(int count, const QByteArray& id = "NETSCAPE2.0") {
        m_bytes.append("\x21\xFF\x0B", 3).append(id).append("\x03\x01", 2);
        put16(m_bytes, count);
        m_bytes.append(char(0));
        return *this;
    }
    // The text goes through subBlocks, so any bytes, block markers included, stay inside the
    // comment.
    GifBuilder& comment(const QByteArray& text) {
        m_bytes.append("\x21\xFE", 2).append(subBlocks(text));
        return *this;
    }
    // Adds a graphic control extension. The flags byte sets only the transparency bit, and the
    // delay is in hundredths of a second, so the tests expect 5 back as the tag "50". A negative
    // transparent index is written as 0 with the flag clear.
    GifBuilder& control(int delay, int transparent = -1) {
        m_bytes.append("\x21\xF9\x04", 3).append(char(transparent >= 0 ? 1 : 0));
        put16(m_bytes, delay);
        m_bytes.append(char(qMax(transparent, 0))).append(char(0));
        return *this;
    }
    // Image data for at most `pixels` pixels: a frame claiming a huge size stays small.
    GifBuilder& image(QRect place, int colour, qsizetype pixels = -1) {
        // Image descriptor: separator, left, top, width and height, then a flags byte of 0,
        // meaning no local table and no interlace, so the global table colours the frame.
        m_bytes.append(char(0x2C));
        put16(m_bytes, place.left());
        put16(m_bytes, place.top());
        put16(m_bytes, place.width());
        put16(m_bytes, place.height());
        m_bytes.append(char(0));
        // The area is multiplied in qsizetype, because 65535 x 65535 is more than an int holds.
        m_bytes.append(
            imageData(pixels >= 0 ? pixels : qsizetype(place.width()) * place.height(), colour));
        return *this;
    }
    // Appends the bytes unchecked, for hand-made broken or unusual blocks.
    GifBuilder& raw(const QByteArray& bytes) {
        m_bytes.append(bytes);
        return *this;
    }
    // end adds the trailer 0x3B, while open returns the same bytes without it, for files that stop
    // short. Neither changes the builder, so more blocks can follow.
    QByteArray end() const { return m_bytes + QByteArray(1, char(0x3B)); }
    QByteArray open() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// One pixel check: a frame index, a point in that frame's own picture and the colour expected
// there.
struct Probe {
    int frame;
    QPoint at; // in the frame's own picture
    QRgb argb;
};

} // namespace

// Registering Probe with the meta-type system lets QList<Probe> be a QTest data column.
Q_DECLARE_METATYPE(Probe)

class TestAniGif : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void encodedFiles_data();
    void encodedFiles();
    void progressPictureAsBefore();
    void stillGif();
    void loopCount_data();
    void loopCount();
    void blockStructure_data();
    void blockStructure();
    void hugeScreenTinyFrames();
    void refusedBeforeDecoding_data();
    void refusedBeforeDecoding();
    void everyTruncationRefused();
    void junkEnds();
    void notAGif();
    void missingFile();
    void secondLoadReplacesFrames();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QStringList tags() const;
    // m_dir holds the files a test writes. m_cwd is made current during each test, so cleanup can
    // see whether a load wrote anything.
    QTemporaryDir m_dir;
    QTemporaryDir m_cwd;
    QString m_oldCwd;
    // The window owns m_first, and m_images is built on m_first.
    std::unique_ptr<QWidget> m_window;
    QLabel* m_first = nullptr;
    std::unique_ptr<lists::ImageElements> m_images;
};

void TestAniGif::init() {
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_cwd.path()));
    m_window = std::make_unique<QWidget>();
    // Every expected frame rectangle is shifted by the label's place, (10, 20).
    m_first = new QLabel(m_window.get());
    m_first->setGeometry(10, 20, 300, 40);
    m_images = std::make_unique<lists::ImageElements>(m_first);
    // refusedBeforeDecoding and notAGif expect LastFrameIndex to still be 4 after a refused load.
    modAniGif::LastFrameIndex = 4;
    modAniGif::GifLoopCount = 9;
}

void TestAniGif::cleanup() {
    // Nothing is written to the current folder (frames are decoded in memory).
    QVERIFY(QDir(m_cwd.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                .isEmpty());
    // The old folder is restored first. m_images goes before the window, so it never outlives the
    // label it was built on.
    QDir::setCurrent(m_oldCwd);
    m_images.reset();
    m_window.reset();
}

// Returns the path of the written file, or an empty string when the file can't be opened.
QString TestAniGif::write(const QString& name, const QByteArray& bytes) {
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return f.fileName();
}

// The tag of every element in order; the tests compare these with the expected delays in
// milliseconds.
QStringList TestAniGif::tags() const {
    QStringList out;
    for (int i = 0; i < m_images->count(); ++i)
        out << m_images->tag(i);
    return out;
}

// Files as two encoders write them. Pillow writes the looping extension after a 4-entry
// palette and crops later frames; gifsicle writes the first control block right after a
// palette whose last byte is not 0.
void TestAniGif::encodedFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("delays");
    QTest::addColumn<int>("loop");
    QTest::addColumn<QList<QRect>>("frames"); // offset and size
    QTest::addColumn<QList<Probe>>("probes");
    const QRgb red = qRgb(200, 30, 40), blue = qRgb(20, 60, 220);
    const QRgb yellow = qRgb(230, 200, 30), green = qRgb(40, 170, 90);
    // The first file expects a loop count of 3 and later frames smaller than the first, each at
    // its own offset. The second expects 0 and a third frame placed at (2, 4).
    QTest::newRow("Pillow") << "pillow-anim.gif" << QStringList{"70", "120", "200"} << 3
                            << QList<QRect>{{0, 0, 12, 8}, {1, 1, 8, 3}, {6, 2, 5, 5}}
                            << QList<Probe>{{0, {0, 0}, red}, {0, {1, 1}, blue},
                                            {1, {0, 0}, red}, {1, {5, 1}, blue},
                                            {2, {0, 0}, red}, {2, {2, 3}, blue}};
    QTest::newRow("gifsicle") << "gifsicle-anim.gif" << QStringList{"50", "150", "250"} << 0
                              << QList<QRect>{{0, 0, 10, 9}, {0, 0, 8, 7}, {2, 4, 6, 5}}
                              << QList<Probe>{{0, {0, 0}, yellow}, {0, {5, 5}, green},
                                              {1, {0, 0}, green},  {1, {5, 4}, yellow},
                                              {2, {5, 0}, green},  {2, {0, 2}, yellow}};
}

void TestAniGif::encodedFiles() {
    QFETCH(QString, file);
    QFETCH(QStringList, delays);
    QFETCH(int, loop);
    QFETCH(QList<QRect>, frames);
    QFETCH(QList<Probe>, probes);
    ScriptedInteraction dialogs;
    QVERIFY(modAniGif::LoadAnimatedGif(kGifData + file, *m_images));
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(m_images->count(), frames.size());
    // LastFrameIndex is the highest index, one less than the frame count.
    QCOMPARE(modAniGif::LastFrameIndex, frames.size() - 1);
    QCOMPARE(tags(), delays);
    QCOMPARE(modAniGif::GifLoopCount, loop);
    for (int i = 0; i < frames.size(); ++i) {
        // Each frame at its own size, placed once: by its element's place.
        QCOMPARE(m_images->element(i)->geometry(), frames[i].translated(10, 20));
        QCOMPARE(m_images->picture(i).size(), frames[i].size());
        // Only the first element is visible after a load.
        QCOMPARE(m_images->element(i)->isVisibleTo(m_window.get()), i == 0);
    }
    // Colours are compared as QColor, so a failure prints readable channels.
    for (const Probe& p : probes)
        QCOMPARE(QColor::fromRgba(m_images->picture(p.frame).toImage().pixel(p.at)),
                 QColor::fromRgba(p.argb));
}

// The shipped progress picture loads as it always did: twelve full frames of 80 ms in place,
// the same pictures as a whole-file reader gives.
void TestAniGif::progressPictureAsBefore() {
    ScriptedInteraction dialogs;
    const QString path = sourceProgramDir() + QStringLiteral("/ProgressFiller.gif");
    QVERIFY(modAniGif::LoadAnimatedGif(path, *m_images));
    QCOMPARE(modAniGif::LastFrameIndex, 11);
    QCOMPARE(modAniGif::GifLoopCount, 0);
    QCOMPARE(tags(), QStringList(12, "80"));
    // QImageReader returns frames in sequence, so each read() in the loop gives frame i. Both
    // sides are converted to ARGB32, so only the pixels are compared and not the image formats.
    QImageReader whole(path);
    for (int i = 0; i < 12; ++i) {
        // Every frame covers the full 236 x 18 picture at the label's place.
        QCOMPARE(m_images->element(i)->geometry(), QRect(10, 20, 236, 18));
        const QImage expected = whole.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(m_images->picture(i).toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
}

void TestAniGif::stillGif() {
    ScriptedInteraction dialogs;
    QVERIFY(modAniGif::LoadAnimatedGif(kGifData + "still.gif", *m_images));
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(modAniGif::LastFrameIndex, 0);
    QCOMPARE(modAniGif::GifLoopCount, 0);
    QCOMPARE(tags(), QStringList{"0"});
    const QImage img = m_images->picture(0).toImage();
    QCOMPARE(img.size(), QSize(5, 4));
    QCOMPARE(QColor(img.pixel(3, 2)), QColor(10, 10, 120));
    QCOMPARE(QColor(img.pixel(0, 0)), QColor(250, 250, 250));
    // A single frame leaves the first label where init put it.
    QCOMPARE(m_first->pos(), QPoint(10, 20));
}

void TestAniGif::loopCount_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("loop");
    const QRect r(0, 0, 4, 3);
    // With no application extension the count becomes 0, replacing the 9 that init set.
    QTest::newRow("none") << GifBuilder().control(1).image(r, 0).end() << 0;
    QTest::newRow("after a 4-colour table")
        << GifBuilder().loop(7).control(1).image(r, 0).end() << 7;
    // A 32-colour table is 96 bytes, so the loop block starts at a different offset than after the
    // default 12-byte table.
    QTest::newRow("after a 32-colour table")
        << GifBuilder({16, 16}, 5).loop(7).control(1).image(r, 0).end() << 7;
    // A loop block is also found after an image. A count above 255 checks that both bytes are
    // read: 300 is written as 0x2C 0x01.
    QTest::newRow("after the first frame")
        << GifBuilder().control(1).image(r, 0).loop(300).control(1).image(r, 1).end() << 300;
    QTest::newRow("ANIMEXTS") << GifBuilder().loop(5, "ANIMEXTS1.0").control(1).image(r, 0).end()
                              << 5;
    // An application extension with any other identifier is skipped, so the count stays 0.
    QTest::newRow("other application")
        << GifBuilder().loop(5, "XMPDataXMP ").control(1).image(r, 0).end() << 0;
    // A second loop block, after the last image, does not override the first.
    QTest::newRow("first of two") << GifBuilder().loop(2).control(1).image(r, 0).loop(6).end() << 2;
}

void TestAniGif::loopCount() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, loop);
    ScriptedInteraction dialogs;
    QVERIFY(modAniGif::LoadAnimatedGif(write("loop.gif", bytes), *m_images));
    QCOMPARE(modAniGif::GifLoopCount, loop);
}

// Blocks a search for marker bytes misreads: frames follow their own control blocks whatever stands
// between, and marker-like bytes inside a block are data.
void TestAniGif::blockStructure_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("delays");
    QTest::addColumn<QList<QRect>>("frames");
    QTest::addColumn<QList<QRgb>>("colours"); // of each frame's first pixel
    const QByteArray marker("\x00\x21\xF9\x04\x00\x07\x00\x00\x00", 9);
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    // Frame places are taken relative to the first frame. The second frame at (3, 4) minus the
    // first at (9, 9) gives (-6, -5), which the label shift moves to (4, 15).
    QTest::newRow("offsets, first frame not at 0")
        << GifBuilder().control(5).image({9, 9, 4, 3}, 0).control(10).image({3, 4, 2, 5}, 1).end()
        << QStringList{"50", "100"} << QList<QRect>{{0, 0, 4, 3}, {-6, -5, 2, 5}}
        << QList<QRgb>{red, green};
    QTest::newRow("comment between control and image")
        << GifBuilder()
               .control(5)
               .comment("note")
               .image({0, 0, 4, 3}, 0)
               .control(8)
               .comment("x")
               .image({2, 1, 3, 3}, 2)
               .end()
        << QStringList{"50", "80"} << QList<QRect>{{0, 0, 4, 3}, {2, 1, 3, 3}}
        << QList<QRgb>{red, blue};
    QTest::newRow("marker bytes inside a comment")
        << GifBuilder()
               .comment(marker)
               .control(3)
               .image({0, 0, 4, 3}, 1)
               .comment(marker + marker)
               .control(4)
               .image({0, 0, 4, 3}, 2)
               .end()
        << QStringList{"30", "40"} << QList<QRect>{{0, 0, 4, 3}, {0, 0, 4, 3}}
        << QList<QRgb>{green, blue};
    // A frame with no control block of its own gets the delay "0", not the previous frame's 6.
    QTest::newRow("image without control block")
        << GifBuilder().control(6).image({0, 0, 4, 3}, 0).image({1, 1, 4, 3}, 1).end()
        << QStringList{"60", "0"} << QList<QRect>{{0, 0, 4, 3}, {1, 1, 4, 3}}
        << QList<QRgb>{red, green};
    // control(2, 1) makes index 1 transparent, so the second frame, drawn in colour 1, comes out
    // with alpha 0.
    QTest::newRow("transparent colour")
        << GifBuilder().control(2).image({0, 0, 4, 3}, 0).control(2, 1).image({0, 0, 4, 3}, 1).end()
        << QStringList{"20", "20"} << QList<QRect>{{0, 0, 4, 3}, {0, 0, 4, 3}}
        << QList<QRgb>{red, qRgba(0, 0, 0, 0)};
    // These are the limits of the 16-bit fields: 65535 hundredths come back as "655350" ms. The
    // last frame keeps its full offset, since the first frame sits at (0, 0).
    QTest::newRow("largest delay and offsets")
        << GifBuilder({65535, 65535})
               .control(1)
               .image({0, 0, 4, 3}, 0)
               .control(65535)
               .image({65534, 65533, 1, 2}, 2)
               .end()
        << QStringList{"10", "655350"} << QList<QRect>{{0, 0, 4, 3}, {65534, 65533, 1, 2}}
        << QList<QRgb>{red, blue};
}

void TestAniGif::blockStructure() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, delays);
    QFETCH(QList<QRect>, frames);
    QFETCH(QList<QRgb>, colours);
    ScriptedInteraction dialogs;
    QVERIFY(modAniGif::LoadAnimatedGif(write("blocks.gif", bytes), *m_images));
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(tags(), delays);
    QCOMPARE(modAniGif::LastFrameIndex, frames.size() - 1);
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(m_images->element(i)->geometry(), frames[i].translated(10, 20));
        const QImage img = m_images->picture(i).toImage();
        QCOMPARE(img.size(), frames[i].size());
        const QRgb pixel = img.pixel(0, 0);
        // A pixel with zero alpha is compared as Qt::transparent, whatever RGB it carries.
        QCOMPARE(qAlpha(pixel) ? QColor::fromRgba(pixel) : QColor(Qt::transparent),
                 QColor::fromRgba(colours[i]));
    }
}

// A small file on a 8000 x 4000 screen: the screen is never decoded, so forty tiny frames stay
// tiny (decoding each at the screen's size took gigabytes).
void TestAniGif::hugeScreenTinyFrames() {
    ScriptedInteraction dialogs;
    GifBuilder gif({8000, 4000});
    gif.loop(0);
    // Frames step 100 right and 50 down, so the last sits at (3900, 1950) inside the 8000 x 4000
    // screen; the colours cycle through 0, 1 and 2.
    for (int i = 0; i < 40; ++i)
        gif.control(4).image({i * 100, i * 50, 4, 3}, i % 3);
    const QByteArray bytes = gif.end();
    // The whole file stays small, so any large memory use could only come from decoding at screen
    // size.
    QVERIFY(bytes.size() < 2000);
    QVERIFY(modAniGif::LoadAnimatedGif(write("screen.gif", bytes), *m_images));
    QCOMPARE(modAniGif::LastFrameIndex, 39);
    for (int i = 0; i < 40; ++i) {
        QCOMPARE(m_images->picture(i).size(), QSize(4, 3));
        QCOMPARE(m_images->element(i)->pos(), QPoint(10 + i * 100, 20 + i * 50));
    }
}

// Sizes are checked from the headers before any frame is decoded: the first, small frame is
// never shown either.
void TestAniGif::refusedBeforeDecoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // One expected text covers the size and count cases, the other the malformed files.
    const QString budget = "Error No. 7 when reading file",
                  invalid = "Error No. 481 when reading file";
    const QRect small(0, 0, 4, 3);
    // The second frame claims 65535 x 65535 pixels but carries only 12 pixels of data, so the
    // refusal can only come from its header.
    QTest::newRow("one frame claiming 65535 x 65535") << GifBuilder()
                                                             .control(1)
                                                             .image(small, 0)
                                                             .control(1)
                                                             .image({0, 0, 65535, 65535}, 1, 12)
                                                             .end()
                                                      << budget;
    // Each full-screen frame carries 12 pixels of data, so the file stays small while its headers
    // claim 32 million pixels apiece.
    GifBuilder many({8000, 4000});
    many.control(1).image(small, 0);
    for (int i = 0; i < 3; ++i) // 96 million pixels together
        many.control(1).image({0, 0, 8000, 4000}, 1, 12);
    QTest::newRow("frames past the budget together") << many.end() << budget;
    GifBuilder frames;
    // 10001 one-pixel frames with no control blocks: few pixels, refused for their count alone.
    for (int i = 0; i < 10001; ++i)
        frames.image({0, 0, 1, 1}, 0);
    QTest::newRow("too many frames") << frames.end() << budget;
    // open() leaves off the trailer.
    QTest::newRow("no trailer") << GifBuilder().control(1).image(small, 0).open() << invalid;
    // A loop block and the trailer, with no image between them.
    QTest::newRow("no image") << GifBuilder().loop(0).end() << invalid;
    QTest::newRow("zero width")
        << GifBuilder().control(1).image(small, 0).image({0, 0, 0, 3}, 0).end() << invalid;
    // A zero byte stands where the next block's introducer belongs.
    QTest::newRow("unknown block")
        << GifBuilder().control(1).image(small, 0).raw(QByteArray("\x00\x00", 2)).end() << invalid;
    // A control block whose size byte says 2 where 4 is required.
    QTest::newRow("short control block") << GifBuilder()
                                                .control(1)
                                                .image(small, 0)
                                                .raw(QByteArray("\x21\xF9\x02\x00\x00\x00", 6))
                                                .image(small, 1)
                                                .end()
                                         << invalid;
    // The six header bytes are replaced with a version string the loader refuses.
    QTest::newRow("unknown version")
        << "GIF90a" + GifBuilder().control(1).image(small, 0).end().mid(6) << invalid;
    QTest::newRow("code size past 12 bits")
        << GifBuilder()
               .control(1)
               .image(small, 0)
               .raw(QByteArray("\x2C\0\0\0\0\x04\0\x03\0\0\x0C\x01\x00\x00", 14))
               .end()
        << invalid;
}

void TestAniGif::refusedBeforeDecoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ScriptedInteraction dialogs;
    m_images->create(1);
    QVERIFY(!modAniGif::LoadAnimatedGif(write("refused.gif", bytes), *m_images));
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(dialogs.asked[0].style, int(ui::Vb::Critical));
    // The element set falls back to one element, and its picture stays null, so nothing from the
    // file was shown.
    QCOMPARE(m_images->count(), 1);
    QVERIFY(m_images->picture(0).isNull());
    QCOMPARE(modAniGif::LastFrameIndex, 4); // kept
}

// However a real file is cut, the cut is found before any frame is decoded.
void TestAniGif::everyTruncationRefused() {
    QFile file(kGifData + "pillow-anim.gif");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // Every prefix from 3 bytes up to one byte short of the whole file must fail with the
    // malformed-file message; QVERIFY2 names the failing length.
    for (qsizetype length = 3; length < whole.size(); ++length) {
        ScriptedInteraction dialogs;
        const QString path = write("cut.gif", whole.left(length));
        QVERIFY2(!modAniGif::LoadAnimatedGif(path, *m_images), qPrintable(QString::number(length)));
        QCOMPARE(dialogs.messages(), QStringList{"Error No. 481 when reading file"});
        QVERIFY(m_images->picture(0).isNull());
    }
}

// Junk after a valid start ends the walk at the file's end at the latest.
void TestAniGif::junkEnds() {
    // A fixed seed makes the 20 junk files the same on every run.
    QRandomGenerator random(8);
    for (int round = 0; round < 20; ++round) {
        ScriptedInteraction dialogs;
        QByteArray junk(64 * 1024, Qt::Uninitialized);
        // Fills the 64 KiB buffer with 16384 random 32-bit words.
        random.fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
        // A header and one control block, then junk, with no trailer added.
        const QByteArray bytes = GifBuilder().control(1).raw(junk).open();
        if (modAniGif::LoadAnimatedGif(write("junk.gif", bytes), *m_images))
            continue; // junk that happens to be well formed is fine
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(dialogs.messages()[0].startsWith("Error No. "));
    }
}

void TestAniGif::notAGif() {
    ScriptedInteraction dialogs;
    m_images->create(1);
    // A PNG signature: the file exists but doesn't start as a GIF.
    QVERIFY(!modAniGif::LoadAnimatedGif(write("x.gif", "\x89PNG\r\n\x1A\n"), *m_images));
    QCOMPARE(dialogs.messages(), QStringList{"This file is not a *.gif file"});
    QCOMPARE(dialogs.asked[0].style, int(ui::Vb::Critical));
    QCOMPARE(m_images->count(), 1); // elements 1 and up go before the file is read
    QCOMPARE(modAniGif::LastFrameIndex, 4);
}

void TestAniGif::missingFile() {
    ScriptedInteraction dialogs;
    m_images->create(1);
    const QString path = m_dir.filePath("none.gif");
    QVERIFY(!modAniGif::LoadAnimatedGif(path, *m_images));
    QVERIFY(!modAniGif::LoadAnimatedGif("", *m_images));
    // An empty path gets the same message, with two spaces where the name goes. The count is 2
    // here but 1 in notAGif, so the file's existence is checked before elements past the first are
    // removed, and the format check comes after.
    QCOMPARE(dialogs.messages(), (QStringList{"File " + path + " not found", "File  not found"}));
    QCOMPARE(m_images->count(), 2); // untouched
}

void TestAniGif::secondLoadReplacesFrames() {
    ScriptedInteraction dialogs;
    QVERIFY(modAniGif::LoadAnimatedGif(kGifData + "pillow-anim.gif", *m_images));
    QCOMPARE(m_images->count(), 3);
    QVERIFY(modAniGif::LoadAnimatedGif(kGifData + "still.gif", *m_images));
    // The three frames of the first file don't remain after the second load.
    QCOMPARE(m_images->count(), 1);
    QCOMPARE(modAniGif::LastFrameIndex, 0);
    QCOMPARE(m_images->picture(0).size(), QSize(5, 4));
    QCOMPARE(m_first->pos(), QPoint(10, 20));
}

// QTEST_MAIN supplies main. The .moc include is needed because the Q_OBJECT test class is declared
// in this .cpp file.
QTEST_MAIN(TestAniGif)
#include "tst_anigif.moc"
