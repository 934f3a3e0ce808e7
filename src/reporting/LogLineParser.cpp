/*
 * Splits the owner's current line on each write of Text, hands any row it gives to the sink, and
 * serves the line's fields by index.
 */
#include "reporting/LogLineParser.h"

#include "platform/db/SqlText.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"

namespace reporting {

void LogLineParser::setText(const QString& ignored) {
    Q_UNUSED(ignored)
    // The database comes first: a line that gives no row still needs it.
    if (!m_sink)
        throw PlatformError(db::kCannotOpen, QStringLiteral("No report database is open."));
    // With no owner, an empty line is split.
    m_line = m_owner ? *m_owner : QString();
    m_split = AgentLogLine::split(m_line, m_separator);
    if (m_split->givesRow) m_sink->appendRow(m_split->row);
}

QString LogLineParser::Field(int index) const {
    // An index equal to count() is allowed: field 0 is the whole line, so fields[index - 1] holds
    // field index.
    if (!m_split || index < 0 || index > m_split->count())
        throw files::runtimeError(files::kSubscriptOutOfRange);
    return index == 0 ? m_line : m_split->fields[index - 1];
}

} // namespace reporting
