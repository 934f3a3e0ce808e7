#pragma once

#include "platform/wmi/Services.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QLabel;

namespace ui {
class ListView;
}

namespace consoles {

class StatusPanels;

// The system-information window's category runner: the steps every category takes around its
// rows (panels cleared, columns captioned, "Collecting informations..." before each query, an
// empty answer reported, "Completed" or "No information available" at the end, rows kept on a
// failure), and the rows themselves, written from a table per category.
class SystemInfoSheet {
public:
    // How a property's value becomes the text of its cell. Converting a null value is an
    // error where the conversion gives no text for null.
    enum class Conv {
        Text,         // the value as text
        TextOr,       // the value as text, or the row's marker for null
        Thousands,    // "," every third character from the right; empty for null
        ThousandsKb,  // the same followed by " kb"
        Megabytes,    // the value followed by "Mb"; "Mb" alone for null
        DateTime,     // "Wednesday May 21, 2003 at 14:30:00"; "Not Available" for null
        NotAvailable, // "Not Available" for null
        Number,       // general number form; empty for null
        Percent,      // Number followed by "%"
        Tenths,       // the value divided by 10, then Number
        CpuStatus,    // the processor status words; empty for other values
        YesNo,        // "Yes" for true, else "No"
        Joined,       // array elements joined by " ,"
    };
    // When a row is written: always, when an earlier row of the block shows (or does not show)
    // a text, when the row's own property holds an array of two or more elements or is not
    // null, or when another property is true.
    enum class When { Always, DetailsIs, DetailsIsNot, ArrayOfTwo, NotNull, PropertyTrue };
    struct Row {
        QString label;
        QString property;
        Conv conv = Conv::Text;
        QString marker = {}; // TextOr
        When when = When::Always;
        QString whenLabel = {}; // DetailsIs, DetailsIsNot: the earlier row; PropertyTrue: property
        QString whenText = {};
    };

    struct Target {
        ui::ListView* list = nullptr;
        StatusPanels* status = nullptr;
        QLabel* progressLabel = nullptr;
        // The window's SetListColumns(count, "").
        std::function<void(int)> setListColumns;
    };

    explicit SystemInfoSheet(Target target) : m_target(std::move(target)) {}

    // One category run: panels 1 to 3 emptied, `columns` captioned columns, then `body`;
    // panel 3 "Completed", or "No information available" when anything in it failed.
    void run(int columns, const std::function<void()>& body);

    // Inside a run: "Collecting informations..." and the query; with emptyCheck an answer
    // without instances is reported (" Empty or Missing Class", "End enumerating...").
    wmi::ObjectSet query(const wmi::Services& services, const QString& wql, bool emptyCheck,
                         int flags = wmi::wbemFlagReturnImmediately);
    void reportEmpty();

    // A two-column block (label, value) or, with a heading property, a three-column block:
    // the heading row with that property's text, then (empty, label, value) rows.
    void twoColumnBlock(const wmi::Object& object, const QList<Row>& rows);
    void threeColumnBlock(const wmi::Object& object, const QString& headingProperty,
                          const QList<Row>& rows);
    // A three-column row written in three steps: added, labelled, valued.
    void detailRow(const QString& label, const std::function<QString()>& value);
    void headingRow(const QString& text);

    // The cell text of a value by its conversion; throws PlatformError where VB would.
    static QString convert(const QVariant& value, Conv conv, const QString& marker = {});
    static QString text(const QVariant& value); // Conv::Text
    static bool isNull(const QVariant& value);

    // The categories whose rows are not a plain table.
    void freeSpaceRows(const wmi::ObjectSet& disks);
    void memoryRows(const wmi::Object& memory);
    void netConfigBlock(const wmi::Object& configuration);

    const Target& target() const { return m_target; }

private:
    bool holds(const wmi::Object& object, const Row& row,
               const QHash<QString, QString>& written) const;

    Target m_target;
};

} // namespace consoles
