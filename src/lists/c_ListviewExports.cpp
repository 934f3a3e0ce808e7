// The three exports of the list loader: TXT, CSV and HTML, each from the list as shown.
#include "lists/c_Listview.h"

#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace lists {

namespace {

constexpr int kExportLimit = 255;

void openOrThrow(files::TextWriter& out, const QString& path) {
    if (out.open(path, files::WriteMode::Replace))
        return;
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw PlatformError(76, QStringLiteral("Path not found"));
    throw PlatformError(75, QStringLiteral("Path/File access error"));
}

void closeOrThrow(files::TextWriter& out) {
    if (!out.close())
        throw PlatformError(75, QStringLiteral("Path/File access error"));
}

// Text of cell c (0-based) of a row; a cell never set reads empty.
const QString& cellOf(const ui::ListModel::Row& row, int c) {
    static const QString empty;
    return c < row.cells.size() ? row.cells[c].text : empty;
}

QString padded(const QString& text, int width) {
    QString s = text.left(width); // a text wider than its column is cut to keep the layout
    if (s.size() < width)
        s += QString(width - s.size(), QLatin1Char(' '));
    return s;
}

} // namespace

bool c_Listview::Export_ListviewToTXT(const QString& tempFile, ui::ListView* list, bool encabezado) {
    const auto& rows = list->listModel()->rows();
    if (rows.isEmpty())
        return false;
    measureList(list, kExportLimit, m_maxChar);
    const int columns = list->columnCount();
    ui::msgBox(QStringLiteral("File : ") + tempFile, ui::Vb::OKOnly);

    files::TextWriter out;
    openOrThrow(out, tempFile);
    const QString gap = QStringLiteral("  ");
    if (encabezado) {
        QString heading, underline;
        for (int c = 0; c < columns; ++c) {
            heading += padded(list->columnText(c + 1), m_columnWidths[c]) + gap;
            underline += QString(m_columnWidths[c], m_subChar.at(0)) + gap;
        }
        out.writeLine(heading);
        out.writeLine(underline);
    }
    qint64 done = 0;
    for (const auto& row : rows) {
        QString line = padded(cellOf(row, 0), m_columnWidths.value(0)) + gap;
        for (int c = 1; c < columns; ++c) {
            const QString& text = cellOf(row, c);
            if (text.size() >= m_maxChar)
                line += text.left(m_maxChar) + gap;
            else
                line += padded(text, m_columnWidths[c]) + gap;
        }
        out.writeLine(line);
        setProgress(++done, rows.size());
    }
    closeOrThrow(out);
    endProgress();
    return true;
}

bool c_Listview::Export_ListviewToCSV(ui::ListView* list, const QString& sFile, bool encabezado) {
    const auto& rows = list->listModel()->rows();
    if (rows.isEmpty())
        return false;
    const int columns = list->columnCount();
    // A value that would break the row is enclosed, the enclosing character doubled inside.
    const QChar quote = m_enclose.isEmpty() ? QLatin1Char('"') : m_enclose.at(0);
    const QString doubled = QString(2, quote);
    auto cell = [&](const QString& text) {
        const bool needs = !m_enclose.isEmpty() || (!m_separator.isEmpty() && text.contains(m_separator)) ||
                           text.contains(quote) || text.contains(QLatin1Char('\n')) ||
                           text.contains(QLatin1Char('\r'));
        if (!needs)
            return text + m_separator;
        QString inner = text;
        inner.replace(quote, doubled);
        return quote + inner + quote + m_separator;
    };
    try {
        files::TextWriter out;
        openOrThrow(out, sFile);
        if (encabezado) {
            QString line;
            for (int c = 0; c < columns; ++c)
                line += cell(list->columnText(c + 1));
            out.writeLine(line);
        }
        qint64 done = 0;
        for (const auto& row : rows) {
            QString line;
            for (int c = 0; c < columns; ++c)
                line += cell(cellOf(row, c));
            out.writeLine(line);
            setProgress(++done, rows.size());
        }
        out.writeLine(QString());
        closeOrThrow(out);
    } catch (const PlatformError& e) {
        ui::msgBox(e.description() + csvFailureText(), ui::Vb::Critical);
        return false;
    }
    endProgress();
    return true;
}

bool c_Listview::Export_LisviewToHTML(ui::ListView* list, const QString& tempFile, const QString& title,
                                      const QString& hojaCSS) {
    const auto& rows = list->listModel()->rows();
    if (rows.isEmpty())
        return false;
    files::TextWriter out;
    openOrThrow(out, tempFile);
    // A style sheet given by full path is linked as a file URL; a bare name stays relative.
    const QString css = QDir::isAbsolutePath(hojaCSS) ? QUrl::fromLocalFile(hojaCSS).toString() : hojaCSS;
    out.writeLine(QStringLiteral("<html>"));
    out.writeLine(QStringLiteral("<head>"));
    out.writeLine(QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>"));
    out.writeLine(QStringLiteral("<link href='") + css.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")) +
                  QStringLiteral("' rel='stylesheet' type='Text/css'>"));
    out.writeLine(QStringLiteral("</head>"));
    out.writeLine(QStringLiteral("<body>"));
    out.writeLine(QStringLiteral("<table width='75%' border='1' align='center'>"));
    out.writeLine(QString());
    out.writeLine(QStringLiteral("<tr>"));

    measureList(list, kExportLimit, kExportLimit);
    const int columns = list->columnCount();
    const QString nbsp = QStringLiteral("&nbsp;");
    out.writeLine(QStringLiteral("<th>") + list->columnText(1).toHtmlEscaped() + QStringLiteral("</th>"));
    for (int c = 2; c <= columns; ++c) {
        const QString heading = list->columnText(c);
        const int pad = m_columnWidths[c - 1] - int(heading.size());
        out.writeLine(QStringLiteral("<th>") + heading.toHtmlEscaped() + (pad > 0 ? nbsp.repeated(pad) : QString()) +
                      QStringLiteral("</th>"));
    }
    out.writeLine(QStringLiteral("</tr>"));
    qint64 done = 0;
    for (const auto& row : rows) {
        out.writeLine(QStringLiteral("<tr>"));
        out.writeLine(QStringLiteral("<td>") + cellOf(row, 0).toHtmlEscaped() + QStringLiteral("</td>"));
        for (int c = 1; c < columns; ++c) {
            const QString& text = cellOf(row, c);
            out.writeLine(text.isEmpty() ? QStringLiteral("<td>&nbsp;</td>")
                                         : QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>"));
        }
        out.writeLine(QStringLiteral("</tr>"));
        setProgress(++done, rows.size());
    }
    out.writeLine(QStringLiteral("</table>"));
    out.writeLine(QStringLiteral("</body>\r\n</html>"));
    closeOrThrow(out);
    endProgress();
    return true;
}

} // namespace lists
