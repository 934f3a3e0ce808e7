#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ui {
class ListView;
}

// Small helpers every console and inventory window calls with its own values.
namespace consoles {

// "mmddyyyy" of the date: the stamp of log and page names.
QString dateStamp(const QDate& date);

// A log field as one token: every blank and control character made "_", then every comma
// made "/".
QString safeLogField(const QString& value);

// A console log line: the general date and time, then the domain, the server and the fields,
// each made safe like a field, each part followed by one blank.
// Consoles whose line ends with its last field pass trailingBlank = false. The line is always
// one record: it holds no control character.
QString ListingLogLine(const QDateTime& at, const QString& domain, const QString& server,
                       const QStringList& fields, bool trailingBlank = true);

// Appends one line to a text file, creating it when missing. False when it cannot be written;
// callers that ignore failures may ignore the result.
bool EcritLigne(const QString& PFichier, const QString& PLigne);

// Fits every column of the list to the wider of its header and its contents.
void ListView_AutoSize(ui::ListView* iListView);

// Opens the program folder's "\Help\<topic>" page with the default viewer; the result is not
// examined. A topic that is not a plain file name opens nothing.
void ShowHelpTopic(const QString& topic);

} // namespace consoles
