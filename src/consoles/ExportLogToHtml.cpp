/*
 * Turns a log file into an HTML page: comma-delimited records, or one row per line when the config
 * asks for it. ExportLogToHtml asks for the log, derives the page's name, reads the lines, writes
 * the page into an HtmlRowFile on disk, then opens it with the default viewer. logPageLines runs
 * the same writer into an in-memory HtmlRowFile and returns the lines. writePage is a template
 * over the sink, so both paths emit identical markup, and each record is passed to a lists::Parser
 * built on that sink.
 */
#include "consoles/ExportLogToHtml.h"

#include "lists/HtmlRowFile.h"
#include "lists/Parser.h"
#include "platform/files/Formats.h"
#include "platform/files/PathResolver.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "ui/Interaction.h"

#include <QFileInfo>
#include <QUrl>

namespace consoles {

namespace {

// A file URL for a single-quoted attribute value.
QString fileUrl(const QString& path) {
    // QUrl::FullyEncoded percent-encodes blanks and other unsafe characters, and toHtmlEscaped
    // handles &, <, > and the double quote but leaves the single quote as it is. The single quote
    // is replaced here because it would otherwise end the single-quoted attribute the URL is
    // written into.
    return QUrl::fromLocalFile(path)
        .toString(QUrl::FullyEncoded)
        .toHtmlEscaped()
        .replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// The comma-delimited record reader: a record starts after blanks, ends at a comma or at the
// end of its line, and loses its trailing blanks. Blank lines give no record.
QStringList records(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) {
        // A line of only whitespace, tabs included, is skipped, but inside a record only plain
        // blanks are stripped.
        if (line.trimmed().isEmpty()) continue;
        // Empty parts are kept, so "  a , b,,c  " gives "a", "b", "" and "c", and a line of just "
        // , " gives two empty records.
        for (const QString& part : line.split(QLatin1Char(','))) {
            qsizetype b = 0;
            while (b < part.size() && part[b] == QLatin1Char(' '))
                ++b;
            qsizetype e = part.size();
            while (e > b && part[e - 1] == QLatin1Char(' '))
                --e;
            out << part.mid(b, e - b);
        }
    }
    return out;
}

// Sink needs writeLine, and lists::Parser must accept it as its target, as both HtmlRowFile uses
// do.
template <class Sink>
void writePage(Sink& page, const LogExportConfig& config, const QString& strCSS,
               const QString& baseName, const QStringList& logLines) {
    page.writeLine(QStringLiteral("<html>"));
    // The page is UTF-8 like every file the system writes; without this line a browser guesses
    // the legacy encoding and mangles names.
    page.writeLine(QStringLiteral("<head>"));
    page.writeLine(QStringLiteral("<meta charset=\"utf-8\">"));
    page.writeLine(QStringLiteral("</head>"));
    page.writeLine(QStringLiteral("<body>"));
    page.writeLine(QStringLiteral("<link href='") + fileUrl(strCSS) +
                   QStringLiteral("' rel='stylesheet' type='Text/css'>"));
    page.writeLine(QStringLiteral("<table width='100%' border='1' align='center'>"));
    if (config.extraHeadTable) page.writeLine(QStringLiteral("<table border=0 width = 100%>"));
    page.writeLine(QStringLiteral("<img src='") +
                   fileUrl(files::programPath(QStringLiteral("\\inventory\\Top_footer.gif"))) +
                   QStringLiteral("' height = '45' width = 100%>"));
    page.writeLine(QStringLiteral("</table>"));
    page.writeLine(QStringLiteral("<table border=0 width = 100%>"));
    page.writeLine(QStringLiteral("<tr>"));
    page.writeLine(QStringLiteral("<br><br>"));
    // The stamp is the time the page is written, not the log's own date.
    page.writeLine(QStringLiteral("<td align=left>") + Formats::generalDate(Clock::now()) +
                   QStringLiteral(" File: ") + baseName.toHtmlEscaped() +
                   QStringLiteral("<td align=center> Listing for ") +
                   config.caption.toHtmlEscaped());
    page.writeLine(QStringLiteral("<br><br>"));
    page.writeLine(QStringLiteral("</tr>"));
    page.writeLine(QStringLiteral("</table>"));
    page.writeLine(QStringLiteral("<table border=0 >"));
    // tightHeaders is matched against each header by exact string.
    for (const QString& h : config.headers)
        page.writeLine(
            QStringLiteral("<th> ") + h.toHtmlEscaped() +
            (config.tightHeaders.contains(h) ? QStringLiteral("</th>") : QStringLiteral(" </th>")));
    page.writeLine(QStringLiteral("</tr>"));
    page.writeLine(QStringLiteral("<tr>"));
    // With linesAsRows each log line is one record, unsplit. Each record gets a fresh Parser on
    // the same sink, given a blank through setParse before setText hands it the record.
    for (const QString& record : config.linesAsRows ? logLines : records(logLines)) {
        lists::Parser row(page);
        row.setParse(QStringLiteral(" "));
        row.setText(record);
    }
    page.writeLine(QStringLiteral("</table>"));
    page.writeLine(QStringLiteral("<p>"));
    page.writeLine(QStringLiteral("<div align='center'>"));
    if (config.madeByLine) page.writeLine(QStringLiteral("Page made by Vastelin Administrator"));
    page.writeLine(QStringLiteral("</div>"));
    page.writeLine(QStringLiteral("</body>"));
    page.writeLine(QStringLiteral("</html>"));
}

} // namespace

// The lines are taken from the in-memory file before it is closed.
QStringList logPageLines(const LogExportConfig& config, const QString& strCSS,
                         const QString& baseName, const QStringList& logLines) {
    lists::HtmlRowFile page;
    page.openInMemory();
    writePage(page, config, strCSS, baseName, logLines);
    QStringList out = page.writtenLines();
    page.close();
    return out;
}

QString ExportLogToHtml(const LogExportConfig& config, const QString& strCSS, QString* notOpened) {
    const QString folder = files::programPath(config.folder);
    ui::FileDialogRequest request;
    request.initialFolder = folder;
    request.fileName = QStringLiteral("*") + config.logWord;
    // The filter repeats the pattern on both sides of the bar, e.g. "*Services.log|*Services.log".
    request.filter = request.fileName + QLatin1Char('|') + request.fileName;
    const QString chosen = ui::interaction().openFileName(request);
    if (chosen.isEmpty()) return {};
    // The page is named after the chosen log and always written into the log folder.
    const QString logName = QFileInfo(chosen).fileName();
    // The last four characters are dropped as the extension, so "srv1_Services.log" gives base
    // "srv1_Services" and page "srv1_Services.htm". A name of four characters or fewer would leave
    // no base and is refused.
    if (logName.size() <= 4) return {};
    const QString baseName = logName.left(logName.size() - 4);
    const QString pageName = baseName + QStringLiteral(".htm");
    // Only a name that passes files::isSafeComponent is joined to the folder.
    if (!files::isSafeComponent(pageName)) return {};
    QStringList logLines;
    if (!files::readLines(chosen, logLines)) return {};
    const QString pagePath = files::resolvePath(folder, pageName);
    lists::HtmlRowFile page;
    // A page that cannot be written (a full disk, a read-only folder) says why; an older page
    // of that name stays as it was.
    if (!page.open(pagePath)) {
        ui::msgBox(page.errorString(), ui::Vb::Critical);
        return {};
    }
    // A PlatformError while writing ends the export without a message box, and any other exception
    // propagates.
    try {
        writePage(page, config, strCSS, baseName, logLines);
    } catch (const PlatformError&) {
        page.close();
        return {};
    }
    // Closing can fail on its own (flushing the last data), and that failure is reported like a
    // failed open.
    if (!page.close()) {
        ui::msgBox(page.errorString(), ui::Vb::Critical);
        return {};
    }
    // The path is returned even when the viewer did not open. Whatever openWrittenFile returns
    // goes to notOpened only if the caller asked for it.
    const QString unopened = ui::openWrittenFile(pagePath);
    if (notOpened) *notOpened = unopened;
    return pagePath;
}

} // namespace consoles
