#include "consoles/ConsoleHelpers.h"

#include "platform/files/Formats.h"
#include "platform/files/PathResolver.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RecordField.h"
#include "platform/files/TextFile.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"

namespace consoles {

QString dateStamp(const QDate& date) {
    return Formats::fileStamp(date);
}

QString safeLogField(const QString& value) {
    // A control character would split the record (a forged line credited to another
    // computer): it becomes "_" like a blank.
    QString out = files::recordField(value);
    out.replace(QLatin1Char(' '), QLatin1Char('_'));
    out.replace(QLatin1Char(','), QLatin1Char('/'));
    return out;
}

QString ListingLogLine(const QDateTime& at, const QString& domain, const QString& server,
                       const QStringList& fields, bool trailingBlank) {
    // Domain and server are fields like the others: a blank or a comma in a name would give
    // the record more cells than its page has headers.
    QStringList parts{Formats::generalDate(at), safeLogField(domain), safeLogField(server)};
    for (const QString& f : fields)
        parts << safeLogField(f);
    QString line = parts.join(QLatin1Char(' '));
    if (trailingBlank) line += QLatin1Char(' ');
    return line;
}

bool EcritLigne(const QString& PFichier, const QString& PLigne) {
    return files::appendLine(PFichier, PLigne);
}

void ListView_AutoSize(ui::ListView* iListView) {
    if (iListView && iListView->columnCount() > 0) iListView->fitColumns();
}

void ShowHelpTopic(const QString& topic) {
    if (!files::isSafeComponent(topic)) return;
    ui::interaction().openDocument(files::programPath(QStringLiteral("\\Help\\") + topic));
}

} // namespace consoles
