#pragma once

#include <QString>
#include <QStringList>

namespace files {

// Text files as the system writes them: UTF-8, CRLF line ends, never a NUL (a NUL in the text
// is written as U+FFFD; every other character stays as given). A one-record-per-line file
// passes its fields through files::recordField first.
enum class WriteMode { Replace, Append };

// Writes each line followed by CRLF. Returns false when the file cannot be opened (a missing
// folder is not created) or written whole; the file then holds what it held before. An
// appended line always starts a line of its own.
bool writeLines(const QString& path, const QStringList& lines, WriteMode mode);
bool appendLine(const QString& path, const QString& line);

// Reads a text file, accepting CRLF and LF. Returns false when it cannot be opened.
bool readLines(const QString& path, QStringList& lines);

// A file kept open while many lines are written (a listing log, an export). A replaced file
// changes only when close() succeeds; a failed append leaves the file as it was.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    bool open(const QString& path, WriteMode mode);
    bool isOpen() const;
    void writeLine(const QString& line);
    void write(const QString& text);
    // Hands what was written so far to the file; false once anything failed.
    bool flush();
    // False when anything failed: the file then holds what it held before open().
    bool close();

    // The first failure since open(): errno (ENOSPC, EROFS, EACCES...) and the system's text.
    int errorCode() const { return m_error; }
    const QString& errorString() const { return m_errorString; }

private:
    void fail(int error);
    void flushBuffer();

    struct Impl;
    Impl* m_impl = nullptr;
    int m_error = 0;
    QString m_errorString;
};

} // namespace files
