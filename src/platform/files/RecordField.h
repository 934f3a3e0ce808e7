#pragma once

#include <QChar>
#include <QString>

namespace files {

// True for a character that may break a line of a record file or that a reader takes for a
// line end: the control characters (C0, DEL, C1: CR, LF, TAB, NUL and the rest) and the
// Unicode line and paragraph separators.
bool breaksRecord(QChar c);
// True when any character of the text breaksRecord(): such a name cannot be one line.
bool holdsRecordBreak(const QString& text);

// A value as one field of a one-record-per-line file (logs, target lists): every character
// that breaksRecord() is written as a blank would be in that file, `substitute` ("_" in the
// logs). The value can then never split its record nor carry a NUL.
QString recordField(const QString& value, QChar substitute = QLatin1Char('_'));

} // namespace files
