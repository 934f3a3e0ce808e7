/*
 * Gives this machine's short host name and fixed paths for the system and Windows folders.
 */
#include "platform/localhost/autres_fcts.h"

#include <QSysInfo>

#include <unistd.h>

namespace autres_fcts {

QString GetComputerNameText() {
    QString name = QSysInfo::machineHostName();
    if (name.isEmpty()) {
        char buffer[256] = {};
        // Reads at most 255 bytes, so the zeroed last byte still ends the string if the name is
        // cut short.
        if (gethostname(buffer, sizeof buffer - 1) == 0) name = QString::fromLocal8Bit(buffer);
    }
    return name.section(QLatin1Char('.'), 0, 0);
}

QString GetSystemFolder() {
    return QStringLiteral("/usr/bin");
}

QString GetWindowsFolder() {
    return QStringLiteral("/usr");
}

} // namespace autres_fcts
