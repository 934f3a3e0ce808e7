#pragma once

#include "platform/files/TextFile.h"

#include <QDate>
#include <QString>

namespace consoles {

// The listing log of a console: one file per computer, console and day, created anew by each
// listing and kept open while it runs. Folder and log word are the console's
// ("\inventory\Service\", "Services.log"). The server text names the file only as one
// file-name component: a name that would leave the folder gives no log.
class ServerListingLog {
public:
    ServerListingLog() = default;
    ServerListingLog(const ServerListingLog&) = delete;
    ServerListingLog& operator=(const ServerListingLog&) = delete;

    // "<server>-<mmddyyyy><logWord>"; empty when the result is not one safe component.
    static QString fileName(const QString& server, const QDate& day, const QString& logWord);
    // The full path in the program folder; empty when the file name is refused.
    static QString path(const QString& folder, const QString& server, const QDate& day,
                        const QString& logWord);

    // Creates the file (replacing one of the same name). False when it cannot be created:
    // a refused name or a missing folder; the listing then goes on without a log.
    bool open(const QString& folder, const QString& server, const QDate& day,
              const QString& logWord);
    bool isOpen() const { return m_writer.isOpen(); }
    const QString& filePath() const { return m_path; }

    // Writes one record: a control character in the line becomes "_". Nothing when not open.
    void writeLine(const QString& line);
    void close();

private:
    files::TextWriter m_writer;
    QString m_path;
};

} // namespace consoles
