#pragma once

#include <QString>
#include <QStringList>

namespace lists {

class HtmlRowFile;

// Splits one log line at a one-character delimiter and keeps the parts; setting the text also
// writes the line as one row of HTML cells into the caller's page. Cell texts are
// HTML-escaped; the kept fields are the parts unchanged.
class Parser {
public:
    explicit Parser(HtmlRowFile& page);

    // Text: stores the line, splits it and writes its row ("<td valign=top>", the part or
    // " Empty ", "</td>" per part, then "</tr>" and "<tr>"). Throws PlatformError when the
    // page is not open.
    void setText(const QString& line);
    const QString& text() const { return m_line; }

    // Parse: keeps the first character as the delimiter; an empty text gives none.
    void setParse(const QString& delimiter);
    const QString& parse() const { return m_delimiter; }

    // Field 0 is the whole line, 1..NumberOfFields the parts. Throws PlatformError 9
    // "Subscript out of range" outside them or before the first setText.
    QString field(int index) const;
    int numberOfFields() const { return m_count; }

private:
    HtmlRowFile* m_page;
    QString m_line;
    QString m_delimiter;
    QStringList m_fields;
    bool m_hasFields = false;
    int m_count = 0;
};

} // namespace lists
