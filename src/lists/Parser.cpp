/*
 * Turns one text line into a table row on the page it was given and keeps the line's parts for
 * field lookups. setText splits by whichever delimiter setParse kept last, so an empty delimiter
 * turns every line into a single field.
 */
#include "lists/Parser.h"

#include "lists/HtmlRowFile.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"

namespace lists {

Parser::Parser(HtmlRowFile& page) : m_page(&page) {}

void Parser::setParse(const QString& delimiter) { m_delimiter = delimiter.left(1); }

void Parser::setText(const QString& line) {
    m_line = line;
    m_count = 0;
    // Field 0 is always present. An empty line keeps only that field, writes just the row end and
    // has no parts.
    m_fields = {QString()};
    m_hasFields = true;
    if (!line.isEmpty()) {
        m_fields[0] = line;
        if (m_delimiter.isEmpty()) {
            // No delimiter: an empty row, then the usual row end below.
            m_page->writeLine(QStringLiteral("</tr>"));
            m_page->writeLine(QStringLiteral("<tr>"));
            m_count = 1;
            // Without a delimiter, field 1 is the whole line again and the count is 1, but no cell
            // is written for it.
            m_fields.append(line);
        } else {
            // Every part between delimiters is a cell, a trailing delimiter giving an empty one.
            const QStringList parts = line.split(m_delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
            for (const QString& part : parts) {
                m_page->writeLine(QStringLiteral("<td valign=top>") +
                                  (part.isEmpty() ? QStringLiteral(" Empty ") : part.toHtmlEscaped()) +
                                  QStringLiteral("</td>"));
                ++m_count;
                m_fields.append(part);
            }
        }
    }
    m_page->writeLine(QStringLiteral("</tr>"));
    m_page->writeLine(QStringLiteral("<tr>"));
}

QString Parser::field(int index) const {
    if (!m_hasFields || index < 0 || index >= m_fields.size())
        throw files::runtimeError(files::kSubscriptOutOfRange);
    return m_fields[index];
}

} // namespace lists
