/*
 * Maps each remembered list to its text file in the program folder and reads or appends lines
 * through the file helpers.
 */
#include "alerts/RememberedValues.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/RecordField.h"
#include "platform/files/TextFile.h"

namespace alerts::RememberedValues {

QString fileName(List list) {
    switch (list) {
    case List::SmtpServers:
        return QStringLiteral("SMTPServer.txt");
    case List::SmtpAddresses:
        return QStringLiteral("SMTPAddress.txt");
    case List::IpAddresses:
        // IpAddresses, like any value outside the enum, falls through to IPAddress.txt.
        break;
    }
    return QStringLiteral("IPAddress.txt");
}

QString path(List list) {
    // The backslash joins the file name onto the program folder as a Windows path.
    return files::programPath(QLatin1Char('\\') + fileName(list));
}

QStringList read(List list) {
    QStringList lines;
    if (!files::readLines(path(list), lines)) return {};
    return lines;
}

bool append(List list, const QString& value) {
    return files::appendLine(path(list), files::recordField(value, QLatin1Char(' ')));
}

} // namespace alerts::RememberedValues
