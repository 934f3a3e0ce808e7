/*
 * Finds characters that would split a one-record-per-line file, by Unicode category. recordField
 * swaps each one for the substitute, one for one, so the length never changes.
 */
#include "platform/files/RecordField.h"

namespace files {

bool breaksRecord(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool holdsRecordBreak(const QString& text) {
    for (const QChar c : text) {
        if (breaksRecord(c)) return true;
    }
    return false;
}

QString recordField(const QString& value, QChar substitute) {
    QString out = value;
    for (QChar& c : out) {
        if (breaksRecord(c)) c = substitute;
    }
    return out;
}

} // namespace files
