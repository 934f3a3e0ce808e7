#include "inventory/DiskCollector.h"

#include "inventory/SetWalk.h"
#include "platform/files/PlatformError.h"
#include "platform/files/RecordField.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <cmath>
#include <iterator>
#include <optional>

namespace inventory {

namespace {

enum class Form { Text, Megabytes, Percentage, DriveType };

// One value of a disk: where it comes from, how it is formed, and what the list and the stores
// get when it is missing (the stored marker is cleaned like any stored text).
struct DiskValue {
    const char* property; // none for the percentage, formed of FreeSpace and Size
    Form form;
    const char* listMarker;
    const char* storedMarker;
};

// In column order: Disk_Name, Description, Remaining_Mo, Total_Size_Mo, File_System,
// Percent_Free_Space, Volume_Serial_Number, Drive_Type.
constexpr DiskValue kValues[] = {
    {"Caption", Form::Text, "No Disk Name", "No Disk Name"},
    {"Description", Form::Text, "No Description", "No Description"},
    {"FreeSpace", Form::Megabytes, "No Remaining Mo", "No Remaining Mo"},
    {"Size", Form::Megabytes, "No Total Size Mo", "No Total Size Mo"},
    {"FileSystem", Form::Text, "No File System", "No File System"},
    {nullptr, Form::Percentage, "No Percent Free Space", "No Percent Free Space"},
    {"VolumeSerialNumber", Form::Text, "No Volume_Serial Number", "No Volume Serial Number"},
    {"DriveType", Form::DriveType, "No Drive_Type", "No Drive Type"},
};
constexpr int kFreeSpace = 2;
constexpr int kSize = 3;

constexpr const char* kDriveTypes[] = {"unknown",    "No_Root_Directory", "Removable_Disk",
                                       "Local_Disk", "Network_Drive",     "Compact_Disk",
                                       "RAM_Disk"};

using Wide = __int128; // byte counts times 10000 stay exact

// A value read as a number, as the scripting runtime converts it: whole numbers exactly (the
// 64-bit sizes arrive as texts), others as doubles.
struct Number {
    bool ok = false;
    bool whole = false;
    Wide integer = 0;
    double real = 0;
};

Number numberOf(const QVariant& v) {
    Number n;
    if (!v.isValid() || v.isNull()) return n;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return n;
    case QMetaType::ULongLong:
        n.ok = n.whole = true;
        n.integer = Wide(v.toULongLong());
        return n;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        n.ok = n.whole = true;
        n.integer = Wide(v.toLongLong());
        return n;
    default:
        break;
    }
    const QString text = v.toString().trimmed();
    bool ok = false;
    if (const qlonglong i = text.toLongLong(&ok); ok) {
        n.ok = n.whole = true;
        n.integer = i;
        return n;
    }
    if (const qulonglong u = text.toULongLong(&ok); ok) {
        n.ok = n.whole = true;
        n.integer = Wide(u);
        return n;
    }
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return n;
    n.ok = true;
    n.real = d;
    if (d == std::trunc(d) && std::fabs(d) < 9.0e18) {
        n.whole = true;
        n.integer = Wide(qint64(d));
    }
    return n;
}

double realOf(const Number& n) {
    return n.whole ? double(n.integer) : n.real;
}

// a / b rounded to a whole number, a half away from zero.
Wide roundedQuotient(Wide a, Wide b) {
    if (b < 0) {
        a = -a;
        b = -b;
    }
    const bool negative = a < 0;
    if (negative) a = -a;
    const Wide q = (2 * a + b) / (2 * b);
    return negative ? -q : q;
}

QString wideText(Wide v) {
    if (v == 0) return QStringLiteral("0");
    const bool negative = v < 0;
    QString digits;
    for (Wide m = negative ? -v : v; m > 0; m /= 10)
        digits.prepend(QChar(u'0' + int(m % 10)));
    return negative ? QLatin1Char('-') + digits : digits;
}

// A rounded double as text, with no "-" before a zero.
QString realText(double rounded, int decimals) {
    if (rounded == 0) rounded = 0;
    return QString::number(rounded, 'f', decimals);
}

std::optional<QVariant> read(const wmi::Object& disk, const char* property) {
    try {
        const QVariant v = disk.property(QLatin1String(property));
        if (v.isValid()) return v;
    } catch (const PlatformError&) {
        // A property that cannot be read counts as missing.
    }
    return std::nullopt;
}

// The stored form of a text: blanks (and control characters) "_", then commas `comma`.
QString cleaned(const QString& text, QChar comma) {
    QString out = files::recordField(text);
    out.replace(QLatin1Char(' '), QLatin1Char('_'));
    out.replace(QLatin1Char(','), comma);
    return out;
}

} // namespace

QString megabytesText(const QVariant& bytes) {
    const Number n = numberOf(bytes);
    if (!n.ok) return {};
    if (n.whole) return wideText(roundedQuotient(n.integer, 1048576));
    return realText(std::round(n.real / 1048576.0), 0);
}

QString percentageText(const QVariant& freeSpace, const QVariant& size) {
    const Number f = numberOf(freeSpace);
    const Number s = numberOf(size);
    if (!f.ok || !s.ok || realOf(s) == 0) return {};
    if (f.whole && s.whole) {
        // Hundredths of a percent, rounded once, exactly.
        const Wide hundredths = roundedQuotient(f.integer * 10000, s.integer);
        const Wide whole = hundredths < 0 ? -hundredths : hundredths;
        const int fraction = int(whole % 100);
        return (hundredths < 0 ? QStringLiteral("-") : QString()) + wideText(whole / 100) +
               QLatin1Char('.') + QChar(u'0' + fraction / 10) + QChar(u'0' + fraction % 10);
    }
    const double hundredths = std::round(realOf(f) / realOf(s) * 10000.0);
    if (!std::isfinite(hundredths)) return {};
    return realText(hundredths / 100.0, 2);
}

QString driveTypeText(const QVariant& driveType) {
    const Number n = numberOf(driveType);
    if (!n.ok || !n.whole || n.integer < 0 || n.integer > 6) return {};
    return QLatin1String(kDriveTypes[int(n.integer)]);
}

InventoryWindow::ItemRecord diskRecord(const wmi::Object& disk, const DiskVariant& variant) {
    InventoryWindow::ItemRecord item;
    std::optional<QVariant> raw[std::size(kValues)];
    for (int i = 0; i < int(std::size(kValues)); ++i) {
        const DiskValue& value = kValues[i];
        if (value.property) raw[i] = read(disk, value.property);
        const bool missing =
            value.form == Form::Percentage ? !raw[kFreeSpace] || !raw[kSize] : !raw[i].has_value();
        QString cell;
        QString stored = QStringLiteral(""); // an empty value is an empty text, not NULL
        if (missing) {
            if (variant.markers) {
                cell = QLatin1String(value.listMarker);
                stored = cleaned(QLatin1String(value.storedMarker), QLatin1Char('/'));
            }
        } else {
            switch (value.form) {
            case Form::Text:
                cell = raw[i]->toString();
                break;
            case Form::Megabytes:
                cell = megabytesText(*raw[i]);
                break;
            case Form::Percentage:
                cell = percentageText(*raw[kFreeSpace], *raw[kSize]);
                break;
            case Form::DriveType:
                cell = driveTypeText(*raw[i]);
                break;
            }
            stored =
                cleaned(cell, value.form == Form::Percentage ? QLatin1Char('.') : QLatin1Char('/'));
        }
        item.cells << cell;
        item.logFields << stored;
        if (variant.sql) item.sqlValues << stored;
        if (value.form == Form::Megabytes || value.form == Form::Percentage) {
            // A double column takes the stored text's number; a marker or "" leaves it NULL.
            bool ok = false;
            const double number = stored.toDouble(&ok);
            item.values << (ok ? QVariant(number) : QVariant());
        } else {
            // Access text columns take no zero-length text: an empty value stays NULL.
            item.values << (stored.isEmpty() ? QVariant() : QVariant(stored));
        }
    }
    return item;
}

void DiskCollector::Class1set(const wmi::Services& services) {
    querySet(objDiskSet, NoDisk, [&] {
        return services.InstancesOf(QStringLiteral("Win32_LogicalDisk"),
                                    wmi::wbemFlagReturnImmediately);
    });
}

Collected DiskCollector::CollectDisks(InventoryWindow& w, const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating disk(s)..."));
    Class1set(services);
    // A query that fails at once says so like an empty class; the bar shows its value when
    // the events run again.
    SetWalk how;
    how.queryFailureShowsEmpty = true;
    how.barPaintsWithEvents = true;
    const QIcon icon = InventoryWindow::itemIcon(); // every disk row has it
    return collectSet(w, objDiskSet, NoDisk, how, [&](const wmi::Object& disk, WalkFault&) {
        InventoryWindow::ItemRecord item = diskRecord(disk, m_variant);
        item.icon = icon;
        w.recordItem(item);
    });
}

} // namespace inventory
