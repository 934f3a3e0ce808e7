/*
 * Runs one category of the system-information list. run empties the panels, captions the columns
 * and calls the body inside a bulk update. Any std::exception ends the category with a message
 * while the rows written so far stay. The body queries WMI through query and writes rows with the
 * block helpers. These go through a Row table, test each row's When against the object and the
 * labels already written in that block, and turn the property into cell text through convert. The
 * conversions throw runtime errors for null or array values wherever they need a single value.
 */
#include "consoles/SystemInfoSheet.h"

#include "consoles/StatusPanels.h"
#include "lists/WinMod.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/ObjectSet.h"
#include "ui/ListView.h"

#include <QLabel>

namespace consoles {

namespace {

const QString kCollecting = QStringLiteral("Collecting informations...");

[[noreturn]] void invalidUseOfNull() {
    throw files::runtimeError(files::kInvalidUseOfNull);
}

[[noreturn]] void typeMismatch() {
    throw files::runtimeError(files::kTypeMismatch);
}

// Arrays arrive either as a variant list or as a string list, and both count, so every conversion
// that needs a single value rejects both.
bool isArray(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

double number(const QVariant& value) {
    // A boolean counts as -1 for true and 0 for false. Any other value must be a single value
    // whose trimmed text parses as a double, or it throws a type mismatch.
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;
    if (isArray(value)) typeMismatch();
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok) typeMismatch();
    return d;
}

// The processor's CpuStatus words; nothing for the other values.
QString cpuStatus(const QVariant& value) {
    if (SystemInfoSheet::isNull(value) || isArray(value)) return {};
    bool ok = false;
    // Values 0 to 4 pick a word by index. A null, an array, non-numeric text or any other number,
    // such as 7 or 1.5, gives an empty cell without throwing.
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok) return {};
    static const char* const words[] = {"Unknown", "CPU Enabled",
                                        "CPU Disabled by User via BIOS Setup",
                                        "CPU Disabled By BIOS (POST Error)", "CPU is Idle"};
    for (int i = 0; i < 5; ++i) {
        if (d == double(i)) return QString::fromLatin1(words[i]);
    }
    return {};
}

// Scoped bulk loading of the list: one reset however the run ends.
class Bulk {
public:
    // beginUpdate in the constructor and endUpdate in the destructor stay paired even when the
    // body throws, so the list never stays in update mode.
    explicit Bulk(ui::ListView* list) : m_list(list) { m_list->beginUpdate(); }
    ~Bulk() { m_list->endUpdate(); }
    Bulk(const Bulk&) = delete;
    Bulk& operator=(const Bulk&) = delete;

private:
    ui::ListView* m_list;
};

} // namespace

bool SystemInfoSheet::isNull(const QVariant& value) {
    // Three forms count as null: an invalid variant, a null one, and one that holds nullptr.
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

QString SystemInfoSheet::text(const QVariant& value) {
    // Null values and arrays are errors here. Conversions that accept null test isNull before
    // calling text and supply their own text.
    if (isNull(value)) invalidUseOfNull();
    if (isArray(value)) typeMismatch();
    return WinMod::NullToNotAvailable(value);
}

QString SystemInfoSheet::convert(const QVariant& value, Conv conv, const QString& marker) {
    switch (conv) {
    case Conv::Text:
        return text(value);
    case Conv::TextOr:
        return isNull(value) ? marker : text(value);
    case Conv::Thousands:
        return isNull(value) ? QString() : WinMod::FormatThousands(text(value));
    case Conv::ThousandsKb:
        // Null gives " kb" alone, because Thousands returns empty for null.
        return convert(value, Conv::Thousands) + QStringLiteral(" kb");
    case Conv::Megabytes:
        return (isNull(value) ? QString() : text(value)) + QStringLiteral("Mb");
    case Conv::DateTime:
        return isNull(value) ? WinMod::FormatWmiDateTime(value)
                             : WinMod::FormatWmiDateTime(text(value));
    case Conv::NotAvailable:
        return isNull(value) ? WinMod::NullToNotAvailable(value) : text(value);
    case Conv::Number:
        // Booleans pass through number, so true shows as -1. Non-numeric text throws.
        return isNull(value) ? QString() : Formats::general(number(value));
    case Conv::Percent:
        return convert(value, Conv::Number) + QLatin1Char('%');
    case Conv::Tenths:
        // A value of 25 becomes 2.5 before it is formatted.
        return isNull(value) ? QString() : Formats::general(number(value) / 10.0);
    case Conv::CpuStatus:
        return cpuStatus(value);
    case Conv::YesNo:
        // Only a real boolean true gives "Yes". The string "True" or the number 1 gives "No".
        return (!isNull(value) && value.typeId() == QMetaType::Bool && value.toBool())
                   ? QStringLiteral("Yes")
                   : QStringLiteral("No");
    case Conv::Joined: {
        // Each element goes through text, so a null or nested array element throws. For example,
        // ["a", "b"] becomes "a ,b".
        if (!isArray(value)) typeMismatch();
        QStringList parts;
        for (const QVariant& element : value.toList())
            parts << text(element);
        return parts.join(QStringLiteral(" ,"));
    }
    }
    return {};
}

void SystemInfoSheet::run(int columns, const std::function<void()>& body) {
    StatusPanels* status = m_target.status;
    // Panels 1 to 3 are emptied first, so texts from the previous category do not linger.
    status->clear(1, 3);
    try {
        m_target.setListColumns(columns);
        static const char* const captions[] = {"Description", "Infos", "Details"};
        // Only the first three columns get captions, so a larger count leaves the rest
        // uncaptioned.
        for (int c = 1; c <= columns && c <= 3; ++c)
            m_target.list->setColumnText(c, QString::fromLatin1(captions[c - 1]));
        {
            // The inner scope ends the bulk update before the final panel texts are shown.
            const Bulk bulk(m_target.list);
            body();
        }
        status->clear(1, 2);
        status->show(3, QStringLiteral("Completed"));
    } catch (const std::exception&) {
        // Whatever failed, the rows written so far stay and no error text is shown.
        status->clear(1, 2);
        status->show(3, QStringLiteral("No information available"));
    }
}

wmi::ObjectSet SystemInfoSheet::query(const wmi::Services& services, const QString& wql,
                                      bool emptyCheck, int flags) {
    // The panel text is shown before services are checked, so it appears even when the query
    // cannot be made.
    m_target.status->show(2, kCollecting);
    if (services.isNull()) throw files::runtimeError(files::kObjectRequired);
    wmi::ObjectSet set = services.ExecQuery(wql, QStringLiteral("WQL"), flags);
    // The empty set is still returned after the report, so a body that loops over it adds no rows
    // and the run ends with "Completed".
    if (emptyCheck && set.Count() == 0) reportEmpty();
    return set;
}

void SystemInfoSheet::reportEmpty() {
    m_target.status->show(3, QStringLiteral(" Empty or Missing Class"));
    // progressLabel is used without a check, so a Target that is queried with emptyCheck needs
    // one.
    m_target.progressLabel->setText(QStringLiteral("End enumerating..."));
    m_target.status->clear(1, 2);
}

bool SystemInfoSheet::holds(const wmi::Object& object, const Row& row,
                            const QHash<QString, QString>& written) const {
    switch (row.when) {
    case When::Always:
        return true;
    case When::DetailsIs:
        // A label not yet written looks up as an empty string, so DetailsIs with an empty whenText
        // also holds when the earlier row was skipped.
        return written.value(row.whenLabel) == row.whenText;
    case When::DetailsIsNot:
        return written.value(row.whenLabel) != row.whenText;
    case When::ArrayOfTwo: {
        const QVariant v = object.property(row.property);
        return isArray(v) && v.toList().size() >= 2;
    }
    case When::NotNull:
        return !isNull(object.property(row.property));
    case When::PropertyTrue: {
        const QVariant v = object.property(row.whenLabel);
        // For PropertyTrue, whenLabel names the property to test, and only a true boolean passes.
        return !isNull(v) && v.typeId() == QMetaType::Bool && v.toBool();
    }
    }
    return false;
}

void SystemInfoSheet::twoColumnBlock(const wmi::Object& object, const QList<Row>& rows) {
    ui::ListView* list = m_target.list;
    QHash<QString, QString> written;
    for (const Row& row : rows) {
        if (!holds(object, row, written)) continue;
        // The row is added before its value is converted. If convert throws, a row with just its
        // label stays in the list.
        const int item = list->addItem(row.label);
        const QString value = convert(object.property(row.property), row.conv, row.marker);
        list->setSubItem(item, 1, value);
        // Written texts are keyed by label, so a repeated label replaces the earlier text seen by
        // later conditions.
        written.insert(row.label, value);
    }
}

void SystemInfoSheet::headingRow(const QString& text) {
    m_target.list->addItem(text);
}

void SystemInfoSheet::detailRow(const QString& label, const std::function<QString()>& value) {
    ui::ListView* list = m_target.list;
    // The row is added and labelled before value() runs. If value() throws, the row stays with its
    // label and no value.
    const int item = list->addItem(QString());
    list->setSubItem(item, 1, label);
    list->setSubItem(item, 2, value());
}

void SystemInfoSheet::threeColumnBlock(const wmi::Object& object, const QString& headingProperty,
                                       const QList<Row>& rows) {
    // The heading's value is read before its row exists: a null name adds no row.
    headingRow(text(object.property(headingProperty)));
    QHash<QString, QString> written;
    for (const Row& row : rows) {
        if (!holds(object, row, written)) continue;
        QString value;
        detailRow(row.label, [&] {
            // The lambda keeps the converted text in value so it can be recorded for later
            // DetailsIs rows. If it throws, the insert below is never reached.
            value = convert(object.property(row.property), row.conv, row.marker);
            return value;
        });
        written.insert(row.label, value);
    }
}

void SystemInfoSheet::freeSpaceRows(const wmi::ObjectSet& disks) {
    ui::ListView* list = m_target.list;
    for (const wmi::Object& disk : disks) {
        const QVariant type = disk.property(QStringLiteral("DriveType"));
        // Only disks whose DriveType is 3 and whose FreeSpace is non-null and nonzero get a row. A
        // non-numeric DriveType or FreeSpace throws through number.
        if (isNull(type) || number(type) != 3.0) continue;
        const QVariant free = disk.property(QStringLiteral("FreeSpace"));
        if (isNull(free) || number(free) == 0.0) continue;
        // A null DeviceID throws through text after the disk has passed both tests.
        const int item = list->addItem(text(disk.property(QStringLiteral("DeviceID"))));
        list->setSubItem(item, 1, convert(free, Conv::Thousands));
    }
}

void SystemInfoSheet::memoryRows(const wmi::Object& memory) {
    static const QList<Row> rows = {
        {QStringLiteral("Total Physical"), QStringLiteral("TotalPhysicalMemory"), Conv::Thousands},
        {QStringLiteral("Total Virtual"), QStringLiteral("TotalVirtualMemory"), Conv::Thousands},
        {QStringLiteral("Pagefile Space"), QStringLiteral("TotalPagefileSpace"), Conv::Thousands},
        {QStringLiteral("Available Virtual"), QStringLiteral("AvailableVirtualMemory"),
         Conv::Thousands},
    };
    twoColumnBlock(memory, rows);
}

void SystemInfoSheet::netConfigBlock(const wmi::Object& configuration) {
    headingRow(text(configuration.property(QStringLiteral("Description"))));
    const QVariant addresses = configuration.property(QStringLiteral("IPAddress"));
    // An IPAddress that is not an array skips the address rows entirely, the label row included.
    if (isArray(addresses)) {
        detailRow(QStringLiteral("IP Address(es)"), [] { return QString(); });
        const QVariantList list = addresses.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Each address row reads IPSubnet anew and pairs address i with mask i. With two
            // addresses and one mask, the second row is added, then the out-of-range error leaves
            // it without a value and ends the category.
            detailRow(QString(), [&] {
                const QVariant masks = configuration.property(QStringLiteral("IPSubnet"));
                if (!isArray(masks)) typeMismatch();
                const QVariantList maskList = masks.toList();
                if (i >= maskList.size()) throw files::runtimeError(files::kSubscriptOutOfRange);
                return text(list[i]) + QStringLiteral(" / ") + text(maskList[i]);
            });
        }
    }
    static const QList<Row> rows = {
        {QStringLiteral("DNS Host Name"),
         QStringLiteral("DNSHostName"),
         Conv::Text,
         {},
         When::NotNull},
        {QStringLiteral("DNS Domain"), QStringLiteral("DNSDomain"), Conv::Text, {}, When::NotNull},
        {QStringLiteral("DHCP Enabled"), QStringLiteral("DHCPEnabled"), Conv::Text},
        {QStringLiteral("DHCP Server"),
         QStringLiteral("DHCPserver"),
         Conv::NotAvailable,
         {},
         When::PropertyTrue,
         QStringLiteral("DHCPEnabled")},
    };
    for (const Row& row : rows) {
        // An empty map is passed because no row here depends on an earlier row. DHCP Server shows
        // only when DHCPEnabled is a true boolean.
        if (!holds(configuration, row, {})) continue;
        detailRow(row.label,
                  [&] { return convert(configuration.property(row.property), row.conv); });
    }
}

} // namespace consoles
