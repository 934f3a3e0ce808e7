#include "inventory/InventoryLog.h"

#include "consoles/ServerListingLog.h"
#include "inventory/InventoryKind.h"
#include "platform/files/PathResolver.h"
#include "platform/files/ProgramFolder.h"

namespace inventory {

QString InventoryLog::computerLogPath(const InventoryKind& kind, const QString& server,
                                      const QDate& day) {
    // A target line names its own log only when it is itself one file-name component: "..",
    // "a/b" get no log of their own (their lines are lost, as with a log that failed).
    if (!files::isSafeComponent(server)) return {};
    return consoles::ServerListingLog::path(kind.kindFolderPath(), server, day,
                                            kind.logWord + QStringLiteral(".log"));
}

QString InventoryLog::globalLogPath(const InventoryKind& kind) {
    return files::programPath(kind.kindFolderPath() + QStringLiteral("Global") + kind.logWord +
                              QStringLiteral(".log"));
}

void InventoryLog::open(const InventoryKind& kind, const QString& server, const QDate& day,
                        bool global, int& GlobalFile) {
    if (global && GlobalFile == 1) return;
    close();
    m_path = global ? globalLogPath(kind) : computerLogPath(kind, server, day);
    m_error.clear();
    if (global && !m_path.isEmpty()) {
        // The run's log is a real file from the run's start on and each computer's lines are
        // appended at its end, so that a look at it (or a killed run) finds what was done.
        int error = 0;
        if (!files::writeLines(m_path, {}, files::WriteMode::Replace, &error))
            m_error = files::systemErrorText(error);
        else if (!m_writer.open(m_path, files::WriteMode::Append))
            m_error = m_writer.errorString();
    } else if (!m_path.isEmpty() && !m_writer.open(m_path, files::WriteMode::Replace)) {
        m_error = m_writer.errorString();
    }
    if (global) GlobalFile = 1;
}

void InventoryLog::writeLine(const QString& line) {
    if (m_writer.isOpen()) m_writer.writeLine(line);
}

QString InventoryLog::failure() {
    if (m_error.isEmpty() && m_writer.isOpen() && !m_writer.flush())
        m_error = m_writer.errorString();
    return m_error;
}

void InventoryLog::close() {
    if (m_writer.isOpen() && !m_writer.close() && m_error.isEmpty())
        m_error = m_writer.errorString();
}

} // namespace inventory
