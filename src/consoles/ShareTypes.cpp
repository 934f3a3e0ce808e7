/*
 * Turns a share's numeric Type into words and the dialog's type text into the Type argument for
 * creating a share; the two texts do not round-trip, since 1 reads as "Printer Queue" but only
 * "Printer" gives 1.
 */
#include "consoles/ShareTypes.h"

namespace ShareTypes {

QString word(const QVariant& deliveredType) {
    if (!deliveredType.isValid() || deliveredType.isNull())
        return QStringLiteral("Unknown");
    bool ok = false;
    // Going through the trimmed text accepts a number or a string such as " 3 " alike; any text
    // that is not a whole number, such as "1.5", fails toLongLong and gives "Unknown".
    const qint64 v = deliveredType.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return QStringLiteral("Unknown");
    switch (v) {
    case 0: return QStringLiteral("Disk");
    case 1: return QStringLiteral("Printer Queue");
    case 2: return QStringLiteral("Device");
    case 3: return QStringLiteral("IPC");
    case -2147483648LL: return QStringLiteral("Hidden Disk");
    case -2147483647LL: return QStringLiteral("Hidden Printer Queue");
    case -2147483646LL: return QStringLiteral("Hidden Device");
    case -2147483645LL: return QStringLiteral("Hidden IPC");
    default: return QStringLiteral("Unknown");
    }
}

QVariant createType(const QString& typeText) {
    if (typeText == QLatin1String("Disk"))
        return 0;
    if (typeText == QLatin1String("Printer"))
        return 1;
    return {};
}

} // namespace ShareTypes
