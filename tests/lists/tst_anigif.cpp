#include "lists/ImageElements.h"
#include "lists/modAniGif.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Image data with a minimum code size of 2, a clear code before every pixel so that the
// code width stays at 3 bits.
QByteArray imageData(int pixels, int colour) {
    QByteArray bits;
    quint32 acc = 0;
    int n = 0;
    auto code = [&](int c) {
        acc |= quint32(c) << n;
        n += 3;
        while (n >= 8) {
            bits.append(char(acc & 0xFF));
            acc >>= 8;
            n -= 8;
        }
    };
    for (int i = 0; i < pixels; ++i) {
        code(4);
        code(colour);
    }
    code(5);
    if (n > 0)
        bits.append(char(acc & 0xFF));
    QByteArray out(1, char(2));
    for (qsizetype i = 0; i < bits.size(); i += 255) {
        const QByteArray part = bits.mid(i, 255);
        out.append(char(part.size()));
        out.append(part);
    }
    out.append(char(0));
    return out;
}

struct Frame {
    int delay, left, top, colour;
};

// A GIF of 4x3 frames on a 16x16 screen. With a loop count, a 32-colour table and the application extension
// carrying it; otherwise 4 colours, the last one black (so a 0x00 byte precedes the first
// graphic control extension).
QByteArray gif(const QList<Frame>& frames, int loopCount = -1, bool control = true) {
    QByteArray b("GIF89a");
    put16(b, 16);
    put16(b, 16);
    const int colours = loopCount >= 0 ? 32 : 4;
    b.append(char(0x80 | (colours == 32 ? 4 : 1)));
    b.append(char(0)).append(char(0));
    const QByteArray palette[] = {QByteArray("\xFF\x00\x00", 3), QByteArray("\x00\xFF\x00", 3),
                                  QByteArray("\x00\x00\xFF", 3), QByteArray("\x00\x00\x00", 3)};
    for (int i = 0; i < colours; ++i)
        b.append(i < 3 ? palette[i] : palette[3]);
    if (loopCount >= 0) {
        b.append("\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01", 16);
        put16(b, loopCount);
        b.append(char(0));
    }
    for (const Frame& f : frames) {
        if (control) {
            b.append("\x21\xF9\x04\x00", 4);
            put16(b, f.delay);
            b.append(char(0)).append(char(0));
        }
        b.append(char(0x2C));
        put16(b, f.left);
        put16(b, f.top);
        put16(b, 4);
        put16(b, 3);
        b.append(char(0));
        b.append(imageData(12, f.colour));
    }
    b.append(char(0x3B));
    return b;
}

} // namespace

class TestAniGif : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stillImageRefused();
    void missingFile();
    void oneFrame();
    void threeFramesDelaysOffsetsLoop();
    void secondLoadReplacesFrames();
    void brokenFrameReported();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
    QTemporaryDir m_cwd;
    QString m_oldCwd;
    std::unique_ptr<QWidget> m_window;
    QLabel* m_first = nullptr;
    std::unique_ptr<lists::ImageElements> m_images;
};

void TestAniGif::init() {
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_cwd.path()));
    m_window = std::make_unique<QWidget>();
    m_first = new QLabel(m_window.get());
    m_first->move(10, 20);
    m_images = std::make_unique<lists::ImageElements>(m_first);
}

void TestAniGif::cleanup() {
    // The scratch files never land in the current folder, nor stay in the temporary one.
    QVERIFY(QDir(m_cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QVERIFY(QDir::temp().entryList({"vastelin-frame-*"}).isEmpty());
    QDir::setCurrent(m_oldCwd);
    m_images.reset();
    m_window.reset();
}

QString TestAniGif::write(const QString& name, const QByteArray& bytes) {
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return f.fileName();
}

void TestAniGif::stillImageRefused() {
    ScriptedInteraction dialogs;
    m_images->create(1);
    const QString path = write("still.gif", gif({{0, 0, 0, 1}}, -1, false));
    QVERIFY(!modAniGif::LoadAnimatedGif(path, *m_images));
    QCOMPARE(dialogs.messages(), QStringList{"This file is not a *.gif file"});
    QCOMPARE(dialogs.asked[0].style, int(ui::Vb::Critical));
    QCOMPARE(m_images->count(), 1);
}

void TestAniGif::missingFile() {
    ScriptedInteraction dialogs;
    m_images->create(1);
    const QString path = m_dir.filePath("none.gif");
    QVERIFY(!modAniGif::LoadAnimatedGif(path, *m_images));
    QVERIFY(!modAniGif::LoadAnimatedGif("", *m_images));
    QCOMPARE(dialogs.messages(), (QStringList{"File " + path + " not found", "File  not found"}));
    QCOMPARE(m_images->count(), 2); // untouched
}

void TestAniGif::oneFrame() {
    ScriptedInteraction dialogs;
    const QString path = write("one.gif", gif({{7, 2, 2, 1}}));
    QVERIFY(modAniGif::LoadAnimatedGif(path, *m_images));
    QVERIFY(dialogs.asked.isEmpty());
    QCOMPARE(m_images->count(), 1);
    QCOMPARE(modAniGif::LastFrameIndex, 0);
    QCOMPARE(modAniGif::GifLoopCount, 0); // header shorter than 127 bytes
    QCOMPARE(m_images->tag(0), QString("70"));
    QCOMPARE(m_first->pos(), QPoint(10, 20)); // element 0 keeps its own place
    const QImage img = m_images->picture(0).toImage();
    QCOMPARE(img.size(), QSize(16, 16));
    QCOMPARE(QColor(img.pixel(3, 3)), QColor(0, 255, 0)); // the frame sits at its offset
}

void TestAniGif::threeFramesDelaysOffsetsLoop() {
    ScriptedInteraction dialogs;
    const QString path = write("three.gif", gif({{5, 9, 9, 0}, {10, 3, 4, 1}, {20, 1, 2, 2}}, 7));
    const QPoint offsets[] = {{9, 9}, {3, 4}, {1, 2}};
    QVERIFY(modAniGif::LoadAnimatedGif(path, *m_images));
    QCOMPARE(m_images->count(), 3);
    QCOMPARE(modAniGif::LastFrameIndex, 2);
    QCOMPARE(modAniGif::GifLoopCount, 7);
    QCOMPARE((QStringList{m_images->tag(0), m_images->tag(1), m_images->tag(2)}), (QStringList{"50", "100", "200"}));
    QCOMPARE(m_images->element(0)->pos(), QPoint(10, 20));
    QCOMPARE(m_images->element(1)->pos(), QPoint(13, 24));
    QCOMPARE(m_images->element(2)->pos(), QPoint(11, 22));
    QVERIFY(!m_images->element(1)->isVisibleTo(m_window.get()));
    const QColor expected[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        const QImage img = m_images->picture(i).toImage();
        QVERIFY2(!img.isNull(), qPrintable(QString::number(i)));
        QCOMPARE(QColor(img.pixel(offsets[i] + QPoint(1, 1))), expected[i]);
    }
}

void TestAniGif::secondLoadReplacesFrames() {
    ScriptedInteraction dialogs;
    QVERIFY(modAniGif::LoadAnimatedGif(write("a.gif", gif({{1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 2}}, 0)), *m_images));
    QCOMPARE(m_images->count(), 3);
    QVERIFY(modAniGif::LoadAnimatedGif(write("b.gif", gif({{4, 0, 0, 1}})), *m_images));
    QCOMPARE(m_images->count(), 1);
    QCOMPARE(modAniGif::LastFrameIndex, 0);
    QCOMPARE(m_images->tag(0), QString("40"));
}

void TestAniGif::brokenFrameReported() {
    ScriptedInteraction dialogs;
    modAniGif::LastFrameIndex = 4;
    QByteArray bytes("GIF89a");
    bytes.append(QByteArray(10, '\0')).append("\x00\x21\xF9\x04\x00\x05\x00\x00\x00\x00\x3B", 11);
    QVERIFY(!modAniGif::LoadAnimatedGif(write("broken.gif", bytes), *m_images));
    QCOMPARE(dialogs.messages(), QStringList{"Error No. 5 when reading file"});
    QCOMPARE(modAniGif::LastFrameIndex, 4); // kept
}

QTEST_MAIN(TestAniGif)
#include "tst_anigif.moc"
