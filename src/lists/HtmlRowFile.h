#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

namespace lists {

// The page a log-to-HTML export is building. The export opens it, writes everything before
// the first row (ending with an opening "<tr>"), hands each log line to a Parser, writes what
// follows the last row and closes it. Each page is its own object: no program-wide file number.
class HtmlRowFile {
public:
    HtmlRowFile();
    ~HtmlRowFile();
    HtmlRowFile(const HtmlRowFile&) = delete;
    HtmlRowFile& operator=(const HtmlRowFile&) = delete;

    // Creates the page file, replacing one of the same name. False when it cannot be created
    // (a missing folder is not created).
    bool open(const QString& path);
    // Collects the lines in memory instead (tests, previews); see writtenLines().
    void openInMemory();
    bool isOpen() const;

    // Appends one text line (UTF-8, CRLF). Throws PlatformError 52 "Bad file name or number"
    // when the page is not open.
    void writeLine(const QString& line);

    // Closes the page; false when some of it could not be written (an older page of that name
    // then stays as it was).
    bool close();
    // The system's text of the last failure to create or write the page.
    const QString& errorString() const { return m_error; }

    // The lines written since openInMemory(), also after close().
    const QStringList& writtenLines() const { return m_memory; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QStringList m_memory;
    QString m_error;
    bool m_inMemory = false;
};

} // namespace lists
