#pragma once

#include <QString>
#include <QVariant>

// How the process console turns Win32_Process values into cells and log fields.
// A value that is null or cannot be read as a number gives an empty text.
namespace ProcessFormat {

// Kernel plus user time (100-nanosecond units, as text or number) as "hh:mm:ss": the two
// quotients are added before rounding down; hours keep all their digits past 99.
QString cpuTime(const QVariant& kernelTime, const QVariant& userTime);

// Working set in bytes as whole kilobytes grouped by thousands: 4096000 -> "4,000 kb".
QString memory(const QVariant& workingSetBytes);
// The listed memory text as the log writes it: "4,000 kb" -> "4.000_kb".
QString memoryLogField(const QString& listed);

// The owner from GetOwner's out-values: "DOMAIN\user".
QString owner(const QVariant& domain, const QVariant& user);

// A process id as Create returns it (an unsigned value delivered signed) as decimal text:
// -2 -> "4294967294". Empty for null.
QString processId(const QVariant& id);

} // namespace ProcessFormat
