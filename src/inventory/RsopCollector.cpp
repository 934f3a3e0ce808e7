/*
 * Collects the computer's security-policy settings from two WMI classes, boolean then numeric,
 * into the inventory window. Class1set and Class2set fill objRSOPSet1 and objRSOPSet2 through
 * querySet. settings() counts one set, walks it, and records each object as a row of four texts.
 * CollectRsopSettings runs both passes even when the first fails, merges their outcomes and adds
 * at most one no-information row. NoRSOP is shared by the queries, settings() and the merge; only
 * reset() clears it.
 */
#include "inventory/RsopCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/PropertyRead.h"
#include "inventory/InventoryWindow.h"
#include "inventory/SetWalk.h"
#include "platform/files/Formats.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <QLabel>

namespace inventory {

namespace {

// Pairs a WMI property name with the text that is shown and stored when the read gives an invalid
// variant.
struct Property {
    const char* name;
    const char* missing;
};

// In table order: Key_Name, Precedence, Setting, Type.
constexpr Property kProperties[] = {{"KeyName", "No Key Name"},
                                    {"Precedence", "No Precedence"},
                                    {"Setting", "No Setting"},
                                    {"Type", "No Type"}};

// A value as a script shows it: True or False, a number in its shortest form.
QString shownValue(const QVariant& v) {
    // Picks the text by the variant's type id: QVariant(true) gives "True", a double goes through
    // Formats::general, and anything else, strings included, uses QVariant::toString.
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return Formats::general(v.toDouble());
    default:
        return v.toString();
    }
}

} // namespace

bool RsopCollector::Class1set(const wmi::Services& services) {
    // The lambda runs at once inside querySet; a PlatformError from ExecQuery leaves objRSOPSet1
    // empty and NoRSOP at 1.
    return querySet(objRSOPSet1, NoRSOP, [&] {
        return services.ExecQuery(QStringLiteral("Select * from RSOP_SecuritySettingBoolean"),
                                  QStringLiteral("WQL"), kQueryFlags);
    });
}

bool RsopCollector::Class2set(const wmi::Services& services) {
    return querySet(objRSOPSet2, NoRSOP, [&] {
        return services.ExecQuery(QStringLiteral("SELECT * FROM RSOP_SecuritySettingNumeric"),
                                  QStringLiteral("WQL"), kQueryFlags);
    });
}

Collected RsopCollector::CollectRsopSettings(InventoryWindow& w, const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating Policy Object(s)..."));
    // Both classes are read whatever the first gave; a class that yields nothing gives the
    // computer's one no-information row, after the other class's rows.
    Pass passes[2];
    // A failed query still counts as a pass: its rows stay 0, so the no-information row below is
    // added, and its failed flag makes the result Failed.
    if (Class1set(services))
        passes[0] = settings(w, objRSOPSet1);
    else
        passes[0].failed = true;
    if (passes[0].closed) return Collected::WindowClosed; // `this` may be gone
    if (Class2set(services))
        passes[1] = settings(w, objRSOPSet2);
    else
        passes[1].failed = true;
    if (passes[1].closed) return Collected::WindowClosed;
    objRSOPSet1 = wmi::ObjectSet();
    objRSOPSet2 = wmi::ObjectSet();

    if (passes[0].rows == 0 || passes[1].rows == 0) {
        NoRSOP = 1;
        w.recordNoInfo();
    }
    QString failure;
    bool failed = false;
    for (const Pass& p : passes) {
        failed = failed || p.failed;
        // A later pass's text replaces an earlier one, so when both walks fail, the numeric
        // class's text is shown.
        if (!p.failure.isEmpty()) failure = p.failure;
    }
    if (!failure.isEmpty()) {
        w.ShowStatus2(QString());
        w.progressLabel()->setText(failure);
    }
    // Failed outranks NoItems: one failing class and one empty class return Failed, with the
    // no-information row already recorded.
    if (failed) return Collected::Failed;
    return NoRSOP == 1 ? Collected::NoItems : Collected::All;
}

RsopCollector::Pass RsopCollector::settings(InventoryWindow& w, const wmi::ObjectSet& set) {
    Pass pass;
    const int count = countSet(w, set, false, {});
    // Only reached after a successful query, so queryFailed is false; a count of 0 means empty,
    // not failed.
    if (count <= 0) {
        NoRSOP = 1;
        pass.failed = count < 0; // a class the computer lacks says so when its set is counted
        return pass;
    }

    const QIcon icon = InventoryWindow::itemIcon();
    const WalkEnd end = walkSet(w, set, {}, [&](const wmi::Object& setting, WalkFault&) {
        InventoryWindow::ItemRecord item;
        item.icon = icon;
        for (const Property& p : kProperties) {
            const QVariant v = PropertyRead::value(setting, QLatin1String(p.name));
            // A null or unreadable property gives the table's missing text, for example "No
            // Setting". The list keeps the raw text, while values and log fields get the
            // safeLogField form.
            const QString shown = v.isValid() ? shownValue(v) : QLatin1String(p.missing);
            const QString stored = consoles::safeLogField(shown);
            item.cells << shown;
            item.values << stored;
            item.logFields << stored;
        }
        w.recordItem(item);
    });
    pass.closed = end.windowClosed;
    pass.rows = end.items;
    pass.failed = end.fault.failed;
    pass.failure = end.fault.text;
    return pass;
}

} // namespace inventory
