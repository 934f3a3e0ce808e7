/*
 * Turns WMI printer property values into the words of the printer console's list and log. Numeric
 * codes index word tables, the status text is checked against a fixed list, and the server name
 * falls back to Local_Printer. Anything not recognized becomes "No Info".
 */
#include "consoles/PrinterWords.h"

#include <QStringList>

namespace PrinterWords {

namespace {

const QString kNoInfo = QStringLiteral("No Info");

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The value as a whole number; false for null and for text that is not one.
bool number(const QVariant& v, qint64& n) {
    if (isNull(v))
        return false;
    bool ok = false;
    // The text is trimmed first, so " 3 " reads as 3; text with a fraction or letters fails.
    n = v.toString().trimmed().toLongLong(&ok);
    return ok;
}

// first is the code of words[0]. Example: printerState passes 1, so code 3 gives words[2], "Idle",
// while 0 or 8 give "No Info".
QString fromTable(const QVariant& v, qint64 first, const QStringList& words) {
    qint64 n = 0;
    if (!number(v, n) || n < first || n >= first + words.size())
        return kNoInfo;
    return words[int(n - first)];
}

} // namespace

// Codes 0 to 11 map to these words; any other code gives "No Info".
QString errorState(const QVariant& value) {
    static const QStringList words = {
        QStringLiteral("Unknown"),   QStringLiteral("Other"),     QStringLiteral("No Error"),
        QStringLiteral("Low Paper"), QStringLiteral("No Paper"),  QStringLiteral("Low Toner"),
        QStringLiteral("No Toner"),  QStringLiteral("Door Open"), QStringLiteral("Jammed"),
        QStringLiteral("Offline"),   QStringLiteral("Service Requested"),
        QStringLiteral("Output Bin Full")};
    return fromTable(value, 0, words);
}

QString printerState(const QVariant& value) {
    static const QStringList words = {
        QStringLiteral("Other"),   QStringLiteral("Unknown"), QStringLiteral("Idle"),
        QStringLiteral("Printing"), QStringLiteral("Warmup"), QStringLiteral("Stopped Printing"),
        QStringLiteral("Offline")};
    return fromTable(value, 1, words);
}

QString status(const QVariant& value) {
    static const QStringList words = {
        QStringLiteral("OK"),        QStringLiteral("Error"),    QStringLiteral("Degraded"),
        QStringLiteral("Unknown"),   QStringLiteral("Pred Fail"), QStringLiteral("Starting"),
        QStringLiteral("Stopping"),  QStringLiteral("Service"),  QStringLiteral("Stressed"),
        QStringLiteral("NonRecover"), QStringLiteral("No Contact"), QStringLiteral("Lost Comm")};
    // Only a string value is looked up, so a numeric status gives "No Info".
    if (isNull(value) || value.typeId() != QMetaType::QString)
        return kNoInfo;
    const QString text = value.toString();
    return words.contains(text, Qt::CaseSensitive) ? text : kNoInfo;
}

// The log spells two words differently from the list: "Unknow" and "No info".
QString statusLog(const QVariant& value) {
    const QString word = status(value);
    if (word == QLatin1String("Unknown"))
        return QStringLiteral("Unknow");
    if (word == kNoInfo)
        return QStringLiteral("No info");
    return word;
}

QString server(const QVariant& value) {
    // Both null and empty become Local_Printer in the list.
    if (isNull(value) || value.toString().isEmpty())
        return QStringLiteral("Local_Printer");
    return value.toString();
}

QString serverLog(const QVariant& value) {
    if (isNull(value))
        return QStringLiteral("Local_Printer");
    // In the log only null is Local_Printer; an empty name is written "No info".
    if (value.toString().isEmpty())
        return QStringLiteral("No info");
    return value.toString();
}

} // namespace PrinterWords
