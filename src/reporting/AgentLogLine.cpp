/*
 * Cuts one agent log line into at most eight positional fields and decides whether they make a
 * row.
 */
#include "reporting/AgentLogLine.h"

namespace reporting {

AgentLogLine AgentLogLine::split(QStringView line, QStringView separator) {
    AgentLogLine result;
    if (line.isEmpty()) {
        result.givesRow = true;
        return result;
    }
    if (separator.isEmpty()) {
        result.fields << line.toString();
        result.givesRow = true;
        return result;
    }
    const QChar sep = separator.front();
    result.fields.reserve(kColumns);
    // As if one separator followed the line: the last field ends there.
    const qsizetype end = line.size();
    qsizetype start = 0;
    // Allowing start == end lets a trailing separator give a last empty field: "a;b;" yields "a",
    // "b" and "".
    while (result.count() < kColumns && start <= end) {
        qsizetype p = line.indexOf(sep, start);
        if (p < 0) p = end;
        result.fields << line.mid(start, p - start).toString();
        start = p + 1;
    }
    // Seven fields are enough for a row; the eighth column then stays empty.
    if (result.count() >= kColumns - 1) {
        result.givesRow = true;
        for (int k = 0; k < result.count(); ++k)
            result.row[size_t(k)] = result.fields[k];
    }
    return result;
}

} // namespace reporting
