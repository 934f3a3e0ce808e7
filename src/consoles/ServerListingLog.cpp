/*
 * Names, creates and writes a console's listing log for one day. fileName builds the name and
 * refuses it unless files::isSafeComponent accepts it. path places that name in the program
 * folder. open uses path and creates the file, after closing any file still open.
 */
#include "consoles/ServerListingLog.h"

#include "consoles/ConsoleHelpers.h"
#include "platform/files/PathResolver.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RecordField.h"

namespace consoles {

QString ServerListingLog::fileName(const QString& server, const QDate& day,
                                   const QString& logWord) {
    const QString name = server + QLatin1Char('-') + dateStamp(day) + logWord;
    return files::isSafeComponent(name) ? name : QString();
}

QString ServerListingLog::path(const QString& folder, const QString& server, const QDate& day,
                               const QString& logWord) {
    const QString name = fileName(server, day, logWord);
    if (name.isEmpty()) return {};
    return files::programPath(folder + name);
}

bool ServerListingLog::open(const QString& folder, const QString& server, const QDate& day,
                            const QString& logWord) {
    // Closing first lets one object reopen for another server or day without leaving the old file
    // open.
    close();
    m_path = path(folder, server, day, logWord);
    // m_path keeps the path even when the writer then fails to open it.
    if (m_path.isEmpty()) return false;
    return m_writer.open(m_path, files::WriteMode::Replace);
}

void ServerListingLog::writeLine(const QString& line) {
    // One call, one record, whatever the caller built.
    if (m_writer.isOpen()) m_writer.writeLine(files::recordField(line));
}

void ServerListingLog::close() {
    if (m_writer.isOpen()) m_writer.close();
}

} // namespace consoles
