#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A plain CSV reader for checking exports: fields split at the separator, a field starting
// with the quote character runs to the closing one ("" inside stands for one), rows end at
// CRLF outside quotes.
inline QList<QStringList> readCsv(const QString& text, QChar separator, QChar quote) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == quote && i + 1 < text.size() && text[i + 1] == quote) {
                field += c;
                ++i;
            } else if (c == quote) {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == quote && field.isEmpty() && !quoted) {
            inQuotes = quoted = true;
        } else if (c == separator) {
            row << field;
            field.clear();
            quoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            quoted = false;
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}
