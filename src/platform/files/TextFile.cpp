#include "platform/files/TextFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace files {

namespace {

QAtomicInt g_partSerial;

// A replaced file is written beside itself under a hidden name and takes the old one's place
// only once it is whole: a full disk or a failed write leaves the old file as it was.
QString partPath(const QString& path) {
    const QFileInfo info(path);
    const QString serial = QStringLiteral(".%1-%2.part")
                               .arg(QCoreApplication::applicationPid())
                               .arg(g_partSerial.fetchAndAddRelaxed(1));
    QString name = QStringLiteral(".") + info.fileName() + serial;
    if (QFile::encodeName(name).size() > 255) name = serial; // a long name gets no longer
    return info.absolutePath() + QLatin1Char('/') + name;
}

// What an appended line must follow so that it starts a line of its own: nothing after a line
// end (or in an empty or missing file), the LF after a bare CR, else a whole CRLF.
QByteArray lineStart(const QString& path) {
    QFile probe(path);
    char last = '\n';
    if (probe.open(QIODevice::ReadOnly) && probe.size() > 0 && probe.seek(probe.size() - 1))
        probe.getChar(&last);
    if (last == '\n') return {};
    return last == '\r' ? QByteArray("\n") : QByteArray("\r\n");
}

} // namespace

struct TextWriter::Impl {
    QFile file;
    QString target;      // the file written (Replace: the one the part file replaces)
    bool replace = false;
    qint64 startSize = 0; // Append: what the file held before
    QByteArray lineStart; // Append: written before the first text
    QByteArray buffer;
};

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const QString& path, WriteMode mode) {
    close();
    m_error = 0;
    m_errorString.clear();
    auto* impl = new Impl;
    impl->target = path;
    impl->replace = mode == WriteMode::Replace;
    bool opened = false;
    if (impl->replace) {
        // A file that may not be written is not replaced either (a read-only file, folder
        // or file system).
        const QFileInfo existing(path);
        const QByteArray name = QFile::encodeName(path);
        if (existing.isDir()) {
            errno = EISDIR;
        } else if (existing.exists() && ::access(name.constData(), W_OK) != 0) {
            // errno says why
        } else {
            impl->file.setFileName(partPath(path));
            opened = impl->file.open(QIODevice::WriteOnly | QIODevice::NewOnly |
                                     QIODevice::Unbuffered);
        }
    } else {
        impl->lineStart = lineStart(path);
        impl->file.setFileName(path);
        opened = impl->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        if (opened) impl->startSize = impl->file.size();
    }
    if (!opened) {
        fail(errno);
        delete impl;
        return false;
    }
    m_impl = impl;
    return true;
}

bool TextWriter::isOpen() const { return m_impl != nullptr; }

void TextWriter::fail(int error) {
    if (m_error != 0) return;
    m_error = error != 0 ? error : EIO;
    m_errorString = QString::fromLocal8Bit(std::strerror(m_error));
}

void TextWriter::flushBuffer() {
    if (m_impl->buffer.isEmpty()) return;
    if (m_error == 0) {
        errno = 0;
        if (m_impl->file.write(m_impl->buffer) != m_impl->buffer.size()) fail(errno);
    }
    m_impl->buffer.clear();
}

void TextWriter::write(const QString& text) {
    if (!m_impl)
        return;
    QByteArray bytes = text.toUtf8();
    // No file the system writes holds a NUL: one that reaches this point (an export cell, a
    // text from the network) is written as U+FFFD, which is how readers show it anyway.
    if (bytes.contains('\0')) bytes.replace('\0', QByteArrayView("\xEF\xBF\xBD"));
    if (!m_impl->lineStart.isEmpty()) m_impl->buffer += std::exchange(m_impl->lineStart, {});
    m_impl->buffer += bytes;
    if (m_impl->buffer.size() > (1 << 16)) flushBuffer();
}

bool TextWriter::flush() {
    if (m_impl) flushBuffer();
    return m_error == 0;
}

void TextWriter::writeLine(const QString& line) {
    write(line);
    write(QStringLiteral("\r\n"));
}

bool TextWriter::close() {
    if (!m_impl)
        return false;
    flushBuffer();
    Impl* impl = m_impl;
    m_impl = nullptr;
    impl->file.close();
    if (m_error == 0 && impl->file.error() != QFileDevice::NoError) fail(EIO);
    if (impl->replace) {
        const QByteArray part = QFile::encodeName(impl->file.fileName());
        if (m_error == 0 && std::rename(part.constData(), QFile::encodeName(impl->target)) != 0)
            fail(errno);
        if (m_error != 0) QFile::remove(impl->file.fileName());
    } else if (m_error != 0) {
        // What the file held before stays; the part of a line that got through goes.
        QFile::resize(impl->target, impl->startSize);
    }
    delete impl;
    return m_error == 0;
}

bool writeLines(const QString& path, const QStringList& lines, WriteMode mode) {
    TextWriter w;
    if (!w.open(path, mode))
        return false;
    for (const QString& line : lines)
        w.writeLine(line);
    return w.close();
}

bool appendLine(const QString& path, const QString& line) {
    return writeLines(path, {line}, WriteMode::Append);
}

bool readLines(const QString& path, QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(f.readAll());
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    return true;
}

} // namespace files
