#pragma once

#include <QString>
#include <QStringList>

class QFile;

namespace files {

// Text files as the system writes them: UTF-8, CRLF line ends, never a NUL (a NUL in the text
// is written as U+FFFD; every other character stays as given). A one-record-per-line file
// passes its fields through files::recordField first.
enum class WriteMode { Replace, Append };

// A replaced file is written under another name beside it, flushed to the disk and renamed
// over it, then its folder is synced: it keeps the old file's mode, and its owner and group
// where the process may give them. Symbolic links are followed as the file system resolves
// them, so a link keeps pointing at the file written; appends follow links too. A path is the
// bytes QFile::encodeName gives, and stays those bytes (a name need not be UTF-8). A target
// that is not a regular file (a folder, fifo, device or socket) is refused without being
// opened. Each writer holds a lock on its part file (".<name>.<pid>-<n>.vastelin-part") for
// its whole life; a part file nobody holds, unwritten for ten minutes, is a crashed writer's
// and goes with a later write into its folder: only the user's own, or any when the process
// is root (whose part files carry the replaced file's owner). No other file is ever removed.

// Writes each line followed by CRLF. Returns false when the file cannot be opened (a missing
// folder is not created) or written whole; the file then holds what it held before, and
// `error`, when given, says why (errno, or files::kNotRegularFile). An appended line always
// starts a line of its own; two appenders take turns through a lock on the file.
bool writeLines(const QString& path, const QStringList& lines, WriteMode mode,
                int* error = nullptr);
bool appendLine(const QString& path, const QString& line);

// Replaces a file with these bytes as a text file is replaced (a saved picture): the old file
// stays whole unless the new one is. False and `error` as for writeLines.
bool replaceWithBytes(const QString& path, const QByteArray& bytes, int* error = nullptr);

// Opens `file` on `path` to read a file the console did not write itself: a list, a picked log
// or picture, a file of the program folder. Only a regular file is opened: links are resolved
// first and a fifo, device, socket or folder in its place is refused at once, without being
// opened (nothing waits for a fifo's writer, no device is read). False, with `error` (errno, or
// files::kNotRegularFile) when given, when it is not opened. The file holds the descriptor, not
// the name: fileName() is empty.
bool openForReading(QFile& file, const QString& path, int* error = nullptr);

// Reads a text file, accepting CRLF and LF. Returns false when it cannot be opened (as
// openForReading opens it).
bool readLines(const QString& path, QStringList& lines);

// The system's text of an errno ("No space left on device").
QString systemErrorText(int error);

// A file kept open while many lines are written (a listing log, an export). A replaced file
// changes only when close() succeeds. An appended file gets whole lines (a line is held until
// its line end is written, or until flush()), and each write goes to the file the path leads to
// at that moment: a log another run replaced, removed or made a link meanwhile gets the later
// lines; a path that leads nowhere now, or to what is not a regular file, fails the write. A
// failed append takes back its own bytes since open() or the last successful flush(), through
// its own descriptor, down to the first byte another program appended after them; a file the
// append created and left empty goes.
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
    // Bytes as they are, NULs included (a picture, not a text).
    void writeBytes(const QByteArray& bytes);
    // Hands what was written so far to the file; false once anything failed. An appended
    // file is whole up to here: a later failure cuts it back to this point.
    bool flush();
    // False when anything failed: a replaced file then holds what it held before open().
    bool close();

    // The first failure since open(): errno (ENOSPC, EROFS, EACCES...) or
    // files::kNotRegularFile, and the system's text.
    int errorCode() const { return m_error; }
    const QString& errorString() const { return m_errorString; }

private:
    void fail(int error);
    void flushBuffer(qsizetype upTo);

    struct Impl;
    Impl* m_impl = nullptr;
    int m_error = 0;
    QString m_errorString;
};

} // namespace files
