#pragma once

#include <QString>
#include <QVariant>

// The words the printer console shows and logs for Win32_Printer values. A null value (an
// invalid QVariant) and a value that cannot be read take the fallback word.
namespace PrinterWords {

// DetectedErrorState: "Unknown" ... "Output Bin Full", else "No Info".
QString errorState(const QVariant& value);
// PrinterStatus: "Other" ... "Offline", else "No Info".
QString printerState(const QVariant& value);
// Status, compared exactly: one of the twelve WMI words, else "No Info".
QString status(const QVariant& value);
// The same for the log: "Unknown" is logged "Unknow", the fallback "No info".
QString statusLog(const QVariant& value);
// ServerName: the value when present and not empty, else "Local_Printer".
QString server(const QVariant& value);
// The same for the log: an empty text is logged "No info".
QString serverLog(const QVariant& value);

} // namespace PrinterWords
