#include "lists/modAniGif.h"

#include "lists/ImageElements.h"
#include "ui/Interaction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryFile>

namespace modAniGif {

int LastFrameIndex = 0;
int GifLoopCount = 0;

namespace {

const QByteArray kMarker("\x00\x21\xF9", 3);
bool g_loading = false;

struct LoadError {
    int number;
};

int word(const QByteArray& bytes, qsizetype at) {
    return quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8);
}

// Writes the frame file (header and chunk) to a private scratch file, decodes it and
// deletes it again.
QPixmap decodeFrame(const QByteArray& header, const QByteArray& chunk) {
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/vastelin-frame-XXXXXX.gif"));
    if (!scratch.open() || scratch.write(header) != header.size() || scratch.write(chunk) != chunk.size() ||
        !scratch.flush())
        throw LoadError{75};
    QImageReader reader(scratch.fileName(), "gif");
    const QImage image = reader.read();
    if (image.isNull())
        throw LoadError{481};
    return QPixmap::fromImage(image);
}

// One frame: chunk bytes 4-5 the delay in hundredths, 9-10 and 11-12 the offsets in pixels.
void loadFrame(lists::ImageElements& images, int n, const QByteArray& header, const QByteArray& chunk) {
    if (chunk.size() < 12)
        throw LoadError{5};
    const int delay = word(chunk, 3);
    const int left = word(chunk, 8);
    const int top = word(chunk, 10);
    if (n >= 1) {
        QLabel* first = images.element(0);
        QLabel* element = images.create(n);
        if (!first || !element)
            throw LoadError{340};
        element->move(first->pos() + QPoint(left, top));
    }
    images.setTag(n, QString::number(delay * 10));
    images.setPicture(n, decodeFrame(header, chunk));
}

} // namespace

bool LoadAnimatedGif(const QString& path, lists::ImageElements& images) {
    if (g_loading)
        return false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.isHidden()) {
        ui::msgBox(QStringLiteral("File ") + path + QStringLiteral(" not found"), ui::Vb::Critical);
        return false;
    }
    g_loading = true;
    int n = 0;
    try {
        images.destroyAboveFirst();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw LoadError{75};
        const QByteArray data = file.readAll();
        file.close();
        const qsizetype length = data.size();

        const qsizetype b = data.indexOf(kMarker); // 0-based; -1 without any marker
        const QByteArray header = data.left(b + 2); // up to the first marker's 0x21
        if (!header.startsWith("GIF")) {
            g_loading = false;
            ui::msgBox(QStringLiteral("This file is not a *.gif file"), ui::Vb::Critical);
            return false;
        }
        GifLoopCount = header.size() >= 127 ? word(header, 125) : 0;

        qsizetype start = b + 2; // the first chunk's label byte 0xF9
        while (true) {
            const qsizetype c = data.indexOf(kMarker, start + 1);
            if (c >= 0) {
                loadFrame(images, n, header, data.mid(start, c + 2 - start));
                ++n;
                start = c + 2;
            }
            QCoreApplication::processEvents();
            if (!images.valid())
                throw LoadError{91}; // the window went away meanwhile
            if (c < 0) {
                // The last chunk leaves out the file's last two bytes.
                if (start + 2 < length)
                    loadFrame(images, n, header, data.mid(start, length - 2 - start));
                LastFrameIndex = images.count() - 1;
                g_loading = false;
                return true;
            }
        }
    } catch (const LoadError& e) {
        g_loading = false;
        ui::msgBox(QStringLiteral("Error No. %1 when reading file").arg(e.number), ui::Vb::Critical);
        return false;
    }
}

} // namespace modAniGif
