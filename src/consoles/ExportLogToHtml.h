#pragma once

#include <QString>
#include <QStringList>

namespace consoles {

// What one window's copy of the log-to-HTML export gives: its log folder, log word, the text
// after "Listing for" and its header cells (Date, Time, Domain, Server and its own fields).
struct LogExportConfig {
    QString folder;              // "\Inventory\Service\"
    QString logWord;             // "Services.log"; the dialog proposes "*" + logWord
    QString caption;             // "services"
    QStringList headers;         // {"Date", "Time", "Domain", "Server", "Display_Name", ...}
    bool extraHeadTable = false; // a second "<table border=0 width = 100%>" before the banner
    // The inventory windows' pages: each log line is one row (no comma-separated records)
    // and the page ends without the "Page made by" line.
    bool linesAsRows = false;
    bool madeByLine = true;
    // Header cells written without the blank before "</th>" ("<th> Publisher</th>").
    QStringList tightHeaders;
};

// The page made from a log, as lines (the export writes them with CRLF). `logLines` are the
// log's lines as read; `strCSS` is the style sheet's path.
QStringList logPageLines(const LogExportConfig& config, const QString& strCSS,
                         const QString& baseName, const QStringList& logLines);

// Asks for a log in the config's folder, writes "<base>.htm" into that folder (replacing it) and
// opens it with the default viewer. Cancel, an unreadable log or a page that cannot be written
// end it quietly. Returns the page's path, or empty when nothing was written.
QString ExportLogToHtml(const LogExportConfig& config, const QString& strCSS,
                        QString* notOpened = nullptr);

} // namespace consoles
