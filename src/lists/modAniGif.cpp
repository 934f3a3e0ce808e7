#include "lists/modAniGif.h"

#include "lists/ImageElements.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/TextFile.h"
#include "ui/EventTurn.h"
#include "ui/Interaction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QSize>

namespace modAniGif {

int LastFrameIndex = 0;
int GifLoopCount = 0;

namespace {

// What a load may spend: decoded pixels summed over all frames (4 bytes each once decoded),
// frames (one label each) and the file held in memory.
constexpr qint64 kPixelBudget = 64LL * 1024 * 1024;
constexpr int kMaxFrames = 10000;
constexpr qint64 kMaxFileBytes = 128LL * 1024 * 1024;

// The error numbers the message box shows.
constexpr int kOutOfMemory = files::kOutOfMemory;
constexpr int kFileError = files::kPathFileAccessError;
constexpr int kObjectGone = files::kObjectVariableNotSet;
constexpr int kInvalidPicture = files::kInvalidPicture;

bool g_loading = false;

struct LoadError {
    int number;
};

struct Frame {
    QByteArray control; // its graphic control extension, whole, or empty
    int delay = 0;      // hundredths of a second
    QPoint offset;
    QSize size;
    qsizetype image = 0; // the image descriptor's 0x2C
    qsizetype end = 0;   // one past the image data's terminator
};

struct GifFile {
    quint8 screenFlags = 0;
    QByteArray globalTable;
    int loopCount = 0;
    QList<Frame> frames;
};

// Walks the bytes; running off the end is a truncated file.
class Cursor {
public:
    explicit Cursor(const QByteArray& data) : m_data(data) {}
    qsizetype pos() const { return m_pos; }
    quint8 byte() {
        need(1);
        return quint8(m_data[m_pos++]);
    }
    int word() {
        const int low = byte();
        return low | (byte() << 8);
    }
    QByteArray take(qsizetype n) {
        need(n);
        const QByteArray bytes = m_data.mid(m_pos, n);
        m_pos += n;
        return bytes;
    }
    void skip(qsizetype n) {
        need(n);
        m_pos += n;
    }
    // Sub-blocks up to and including the empty one; each step moves on, so junk ends at the
    // file's end at the latest.
    void skipSubBlocks() {
        while (const quint8 n = byte())
            skip(n);
    }

private:
    void need(qsizetype n) const {
        if (n > m_data.size() - m_pos) throw LoadError{kInvalidPicture};
    }
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

qsizetype tableBytes(quint8 flags) {
    return flags & 0x80 ? 3 * (qsizetype(2) << (flags & 7)) : 0;
}

// The looping extension's sub-blocks: the one starting with 1 holds the repetition count.
void readLoopCount(Cursor& in, GifFile& gif, bool& found) {
    while (const quint8 n = in.byte()) {
        const QByteArray block = in.take(n);
        if (!found && n >= 3 && block[0] == 1) {
            gif.loopCount = quint8(block[1]) | (quint8(block[2]) << 8);
            found = true;
        }
    }
}

// Follows the block structure to the trailer and checks every size before anything is
// decoded.
GifFile parse(const QByteArray& data) {
    Cursor in(data);
    GifFile gif;
    const QByteArray signature = in.take(6);
    if (signature != "GIF87a" && signature != "GIF89a") throw LoadError{kInvalidPicture};
    in.skip(4); // screen width and height: frames are decoded at their own size
    gif.screenFlags = in.byte();
    in.skip(2);
    gif.globalTable = in.take(tableBytes(gif.screenFlags));

    QByteArray control;
    bool loopFound = false;
    qint64 pixels = 0;
    while (true) {
        const qsizetype start = in.pos();
        const quint8 introducer = in.byte();
        if (introducer == 0x3B) break;
        if (introducer == 0x21) {
            const quint8 label = in.byte();
            if (label == 0xF9) {
                const quint8 n = in.byte();
                if (n < 4) throw LoadError{kInvalidPicture};
                in.skip(n);
                in.skipSubBlocks();
                control = data.mid(start, 7) + QByteArray(1, '\0');
                control[2] = 4;
            } else if (label == 0xFF) {
                const quint8 n = in.byte();
                const QByteArray id = in.take(n);
                if (id == "NETSCAPE2.0" || id == "ANIMEXTS1.0")
                    readLoopCount(in, gif, loopFound);
                else
                    in.skipSubBlocks();
            } else {
                in.skipSubBlocks();
                if (label == 0x01) // plain text: a control block before it was its own
                    control.clear();
            }
            continue;
        }
        if (introducer != 0x2C) throw LoadError{kInvalidPicture};
        Frame frame;
        frame.image = start;
        frame.offset.setX(in.word());
        frame.offset.setY(in.word());
        frame.size.setWidth(in.word());
        frame.size.setHeight(in.word());
        const quint8 flags = in.byte();
        if (frame.size.isEmpty()) throw LoadError{kInvalidPicture};
        pixels += qint64(frame.size.width()) * frame.size.height();
        if (pixels > kPixelBudget || gif.frames.size() >= kMaxFrames) throw LoadError{kOutOfMemory};
        in.skip(tableBytes(flags));
        if (in.byte() > 11) // LZW minimum code size
            throw LoadError{kInvalidPicture};
        in.skipSubBlocks();
        frame.end = in.pos();
        if (!control.isEmpty()) {
            frame.control = control;
            frame.delay = quint8(control[4]) | (quint8(control[5]) << 8);
        }
        control.clear();
        gif.frames.append(frame);
    }
    if (gif.frames.isEmpty()) throw LoadError{kInvalidPicture};
    return gif;
}

void put16(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// One frame as a GIF of its own, its screen the frame's size, decoded from memory.
QPixmap decode(const QByteArray& data, const GifFile& gif, const Frame& frame) {
    QByteArray one("GIF89a");
    put16(one, frame.size.width());
    put16(one, frame.size.height());
    one.append(char(gif.screenFlags)).append(char(0)).append(char(0));
    one.append(gif.globalTable);
    one.append(frame.control);
    one.append(char(0x2C));
    put16(one, 0);
    put16(one, 0);
    one.append(data.mid(frame.image + 5, frame.end - frame.image - 5)); // size, flags, table, data
    one.append(char(0x3B));

    QBuffer buffer(&one);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    const QImage image = reader.read();
    if (image.isNull() || image.size() != frame.size) throw LoadError{kInvalidPicture};
    return QPixmap::fromImage(image);
}

// Element 0 stays where the caller put it; the others keep their place relative to the first
// frame, each shown at its own size as a picture autosizes.
void loadFrames(const QByteArray& data, const GifFile& gif, lists::ImageElements& images) {
    const QPoint origin = gif.frames.first().offset;
    for (int n = 0; n < gif.frames.size(); ++n) {
        const Frame& frame = gif.frames[n];
        QLabel* first = images.element(0);
        QLabel* element = n == 0 ? first : images.create(n);
        if (!first || !element) throw LoadError{kObjectGone};
        if (n >= 1) element->move(first->pos() + frame.offset - origin);
        images.setTag(n, QString::number(frame.delay * 10));
        const QPixmap picture = decode(data, gif, frame);
        images.setPicture(n, picture);
        element->resize(picture.size());
        ui::EventTurn::turn();
        if (!images.valid()) throw LoadError{kObjectGone}; // the window went away meanwhile
    }
}

constexpr int kNotGif = -1;

// 0 when loaded, else kNotGif or the error number.
int load(const QString& path, lists::ImageElements& images) {
    images.destroyAboveFirst();
    QFile file;
    if (!files::openForReading(file, path)) throw LoadError{kFileError};
    if (file.size() > kMaxFileBytes) throw LoadError{kOutOfMemory};
    const QByteArray data = file.readAll();
    file.close();
    if (!data.startsWith("GIF")) return kNotGif;
    const GifFile gif = parse(data);
    GifLoopCount = gif.loopCount;
    loadFrames(data, gif, images);
    LastFrameIndex = images.count() - 1;
    return 0;
}

} // namespace

bool LoadAnimatedGif(const QString& path, lists::ImageElements& images) {
    if (g_loading) return false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.isHidden()) {
        ui::msgBox(QStringLiteral("File ") + path + QStringLiteral(" not found"), ui::Vb::Critical);
        return false;
    }
    g_loading = true;
    int result = 0;
    try {
        result = load(path, images);
    } catch (const LoadError& e) {
        result = e.number;
    }
    g_loading = false;
    if (result == kNotGif)
        ui::msgBox(QStringLiteral("This file is not a *.gif file"), ui::Vb::Critical);
    else if (result != 0)
        ui::msgBox(QStringLiteral("Error No. %1 when reading file").arg(result), ui::Vb::Critical);
    return result == 0;
}

} // namespace modAniGif
