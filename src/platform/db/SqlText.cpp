/*
 * Helpers for SQL text: quoting names, escaping LIKE prefixes, guarding strings that begin with a
 * byte-order mark, cutting a script into statements, and running a query with failure turned into
 * PlatformError.
 */
#include "platform/db/SqlText.h"

#include "platform/files/PlatformError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

QString quoteIdentifier(const QString& name) {
    QString q = name;
    // Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString likePrefixPattern(const QString& typed) {
    QString out;
    out.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        // Backslash is the escape, so the LIKE using this needs ESCAPE '\': "ab_%" becomes
        // "ab\_\%%".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('%');
}

QString sqliteText(const QString& text) {
    if (text.isEmpty()) return text;
    const char16_t first = text.front().unicode();
    // Only text starting with U+FEFF or U+FFFE gets one more U+FEFF in front, so its own first
    // character survives if one leading mark is taken as a byte-order mark.
    if (first != 0xFEFF && first != 0xFFFE) return text;
    return QChar(0xFEFF) + text;
}

QVariant sqliteText(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return value;
    const QString& text = *static_cast<const QString*>(value.constData());
    const QString bound = sqliteText(text);
    // Same size means nothing was prepended, so the original variant is returned.
    return bound.size() == text.size() ? value : QVariant(bound);
}

QStringList splitStatements(const QString& sql) {
    QStringList out;
    QString current;
    QChar quote;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // Inside a quote every character is kept, ";" and "--" included; a doubled quote as in
        // 'it''s' closes and reopens it, giving the same text.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            // The comment is dropped up to its newline, which the loop step skips; this newline
            // keeps the words around it apart.
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            current += c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
            current += c;
            continue;
        }
        if (c == QLatin1Char(';')) {
            // Empty pieces, as from ";;" or a comment alone, are dropped.
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

void execOrThrow(QSqlQuery& query) {
    if (!query.exec())
        throw PlatformError(kQueryFailed, query.lastError().text());
}

void execOrThrow(QSqlQuery& query, const QString& sql) {
    if (!query.exec(sql))
        throw PlatformError(kQueryFailed, query.lastError().text());
}

} // namespace db
