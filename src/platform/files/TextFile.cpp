#include "platform/files/TextFile.h"

#include <QFile>
#include <QSaveFile>

namespace files {

struct TextWriter::Impl {
    QFile file;
    QByteArray buffer;
    bool ok = true;
};

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const QString& path, WriteMode mode) {
    close();
    m_impl = new Impl;
    m_impl->file.setFileName(path);
    const QIODevice::OpenMode flags =
        mode == WriteMode::Append ? (QIODevice::WriteOnly | QIODevice::Append)
                                  : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (!m_impl->file.open(flags)) {
        delete m_impl;
        m_impl = nullptr;
        return false;
    }
    return true;
}

bool TextWriter::isOpen() const { return m_impl != nullptr; }

void TextWriter::write(const QString& text) {
    if (!m_impl)
        return;
    QByteArray bytes = text.toUtf8();
    // No file the system writes holds a NUL: one that reaches this point (an export cell, a
    // text from the network) is written as U+FFFD, which is how readers show it anyway.
    if (bytes.contains('\0')) bytes.replace('\0', QByteArrayView("\xEF\xBF\xBD"));
    m_impl->buffer += bytes;
    if (m_impl->buffer.size() > (1 << 16)) {
        m_impl->ok = m_impl->file.write(m_impl->buffer) == m_impl->buffer.size() && m_impl->ok;
        m_impl->buffer.clear();
    }
}

void TextWriter::writeLine(const QString& line) {
    write(line);
    write(QStringLiteral("\r\n"));
}

bool TextWriter::close() {
    if (!m_impl)
        return false;
    bool ok = m_impl->ok;
    if (!m_impl->buffer.isEmpty())
        ok = m_impl->file.write(m_impl->buffer) == m_impl->buffer.size() && ok;
    m_impl->file.close();
    delete m_impl;
    m_impl = nullptr;
    return ok;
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
