// The three exports of the list loader: TXT, CSV and HTML, each from the list as shown.
#include "lists/c_Listview.h"

#include "lists/TextWidth.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>

namespace lists {

namespace {

// The character limit for the TXT file's first column and for every HTML column.
constexpr int kExportLimit = 255;

// One failure, one number and text: those of every other file statement of the program.
[[noreturn]] void throwFileError(int systemError) {
    // Maps a system error code to the program's error number, and takes the description from that
    // same number.
    const int number = files::fileErrorNumber(systemError);
    throw PlatformError(number, files::errorDescription(number));
}

[[noreturn]] void throwWriteError(const files::TextWriter& out) {
    throwFileError(out.errorCode());
}

void openOrThrow(files::TextWriter& out, const QString& path) {
    if (out.open(path, files::WriteMode::Replace)) return;
    // When the target folder does not exist, ENOENT is reported, whatever code the writer kept.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) throwFileError(ENOENT);
    throwWriteError(out);
}

// An export that could not be written whole leaves the file it would replace as it was.
void closeOrThrow(files::TextWriter& out) {
    if (!out.close()) throwWriteError(out);
}

// The text cut to n characters as the list shows them; the marks that show as nothing stay.
QStringView leftShown(QStringView text, int n) {
    const QStringView shown = ui::shownText(text);
    return text.left(text.size() - shown.size() + TextWidth::leftCharacters(shown, n).size());
}

// Appends the text padded with blanks to width characters, or cut to them, and the gap. The
// characters counted are those the list shows, so a marked row keeps the columns in line.
void appendPadded(QString& line, QStringView text, int width) {
    // Counts only the shown characters. For example, "ab" at width 5 becomes "ab" followed by
    // three blanks, then the two-blank gap.
    const int n = TextWidth::characters(ui::shownText(text));
    if (n > width) {
        line += leftShown(text, width); // keeps the layout
    } else {
        line += text;
        line += QString(width - n, QLatin1Char(' '));
    }
    line += QLatin1String("  ");
}

} // namespace

bool c_Listview::Export_ListviewToTXT(const QString& tempFile, ui::ListView* list,
                                      bool encabezado) {
    const ui::ListModel* model = list->listModel();
    const int rows = model->count();
    // An empty list returns before any message box, measuring or file.
    if (rows == 0) return false;
    // Measures in one-line form, as the rows are written: the first column up to 255 characters,
    // the others up to m_maxChar.
    measureList(list, kExportLimit, m_maxChar, true);
    const int columns = list->columnCount();
    ui::msgBox(QStringLiteral("File : ") + tempFile, ui::Vb::OKOnly);

    files::TextWriter out;
    openOrThrow(out, tempFile);
    QString scratch;
    if (encabezado) {
        const QString& sub = m_subChar; // one character, kept whole
        QString heading, underline;
        for (int c = 0; c < columns; ++c) {
            appendPadded(heading, TextWidth::oneLine(list->columnText(c + 1), scratch),
                         m_columnWidths[c]);
            // The underline repeats the character once per column width. For example, width 4 with
            // "*" gives "****" and the gap.
            underline += sub.repeated(m_columnWidths[c]) + QLatin1String("  ");
        }
        out.writeLine(heading);
        out.writeLine(underline);
    }
    QString line;
    for (int r = 0; r < rows; ++r) {
        line.clear();
        // value(0) gives a width of 0 when no widths were measured.
        appendPadded(line, TextWidth::oneLine(model->text(r, 0), scratch), m_columnWidths.value(0));
        for (int c = 1; c < columns; ++c) {
            const QStringView text = TextWidth::oneLine(model->text(r, c), scratch);
            const QStringView shown = ui::shownText(text);
            // A cell at or past m_maxChar characters is written cut to that many, with the gap but
            // no padding. The unit count is checked first, since a text has no more characters
            // than units.
            if (shown.size() >= m_maxChar && TextWidth::characters(shown) >= m_maxChar) {
                line += leftShown(text, m_maxChar);
                line += QLatin1String("  ");
            } else {
                appendPadded(line, text, m_columnWidths[c]);
            }
        }
        out.writeLine(line);
        setProgress(r + 1, rows);
    }
    closeOrThrow(out);
    endProgress();
    return true;
}

bool c_Listview::Export_ListviewToCSV(ui::ListView* list, const QString& sFile, bool encabezado) {
    const ui::ListModel* model = list->listModel();
    const int rows = model->count();
    if (rows == 0) return false;
    const int columns = list->columnCount();
    // A value that would break the row is enclosed, the enclosing character doubled inside.
    const QChar quote = m_enclose.isEmpty() ? QLatin1Char('"') : m_enclose.at(0);
    const QString doubled = QString(2, quote);
    auto cell = [&](const QString& text) {
        // With an enclosing character set, every cell is enclosed. Without one, only a cell
        // holding the separator, a quote or a line break is enclosed. For example, with ";", a;"b"
        // becomes "a;""b""";.
        const bool needs = !m_enclose.isEmpty() ||
                           (!m_separator.isEmpty() && text.contains(m_separator)) ||
                           text.contains(quote) || text.contains(QLatin1Char('\n')) ||
                           text.contains(QLatin1Char('\r'));
        // Every cell, the last one of a row included, is followed by the separator.
        if (!needs) return text + m_separator;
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
        for (int r = 0; r < rows; ++r) {
            QString line;
            for (int c = 0; c < columns; ++c)
                line += cell(model->text(r, c).toString());
            out.writeLine(line);
            setProgress(r + 1, rows);
        }
        out.writeLine(QString());
        closeOrThrow(out);
    } catch (const PlatformError& e) {
        // Open, write and close failures all end here. The progress bar is then left as it was.
        ui::msgBox(e.description() + csvFailureText(), ui::Vb::Critical);
        return false;
    }
    endProgress();
    return true;
}

bool c_Listview::Export_LisviewToHTML(ui::ListView* list, const QString& tempFile,
                                      const QString& title, const QString& hojaCSS) {
    const ui::ListModel* model = list->listModel();
    const int rows = model->count();
    if (rows == 0) return false;
    files::TextWriter out;
    openOrThrow(out, tempFile);
    // A style sheet given by full path is linked as a file URL; a bare name stays relative.
    const QString css =
        QDir::isAbsolutePath(hojaCSS) ? QUrl::fromLocalFile(hojaCSS).toString() : hojaCSS;
    out.writeLine(QStringLiteral("<html>"));
    out.writeLine(QStringLiteral("<head>"));
    out.writeLine(QStringLiteral("<meta charset=\"utf-8\">")); // what the writer writes
    out.writeLine(QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>"));
    // toHtmlEscaped leaves the single quote as it is, and the href is single-quoted, so the quote
    // is escaped here.
    out.writeLine(QStringLiteral("<link href='") +
                  css.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")) +
                  QStringLiteral("' rel='stylesheet' type='Text/css'>"));
    out.writeLine(QStringLiteral("</head>"));
    out.writeLine(QStringLiteral("<body>"));
    out.writeLine(QStringLiteral("<table width='75%' border='1' align='center'>"));
    out.writeLine(QString());
    out.writeLine(QStringLiteral("<tr>"));

    // Measures the cells as stored, without one-line conversion, with 255 as the limit for every
    // column.
    measureList(list, kExportLimit, kExportLimit, false);
    const int columns = list->columnCount();
    const QString nbsp = QStringLiteral("&nbsp;");
    out.writeLine(QStringLiteral("<th>") + list->columnText(1).toHtmlEscaped() +
                  QStringLiteral("</th>"));
    for (int c = 2; c <= columns; ++c) {
        const QString heading = list->columnText(c);
        // columnText is 1-based, so heading c uses width c - 1. For example, width 12 with "Name"
        // gives 8 &nbsp;.
        const int pad = m_columnWidths[c - 1] - TextWidth::characters(ui::shownText(heading));
        out.writeLine(QStringLiteral("<th>") + heading.toHtmlEscaped() +
                      (pad > 0 ? nbsp.repeated(pad) : QString()) + QStringLiteral("</th>"));
    }
    out.writeLine(QStringLiteral("</tr>"));
    for (int r = 0; r < rows; ++r) {
        out.writeLine(QStringLiteral("<tr>"));
        out.writeLine(QStringLiteral("<td>") + model->text(r, 0).toString().toHtmlEscaped() +
                      QStringLiteral("</td>"));
        for (int c = 1; c < columns; ++c) {
            const QString text = model->text(r, c).toString();
            // An empty cell outside the first column is written as &nbsp; instead of nothing.
            out.writeLine(text.isEmpty() ? QStringLiteral("<td>&nbsp;</td>")
                                         : QStringLiteral("<td>") + text.toHtmlEscaped() +
                                               QStringLiteral("</td>"));
        }
        out.writeLine(QStringLiteral("</tr>"));
        setProgress(r + 1, rows);
    }
    out.writeLine(QStringLiteral("</table>"));
    // Ends the page with a CR LF between the two closing tags.
    out.writeLine(QStringLiteral("</body>\r\n</html>"));
    closeOrThrow(out);
    endProgress();
    return true;
}

} // namespace lists
