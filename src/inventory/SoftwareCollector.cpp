/*
 * Lists the computer's Win32_Product installer products as inventory items. softset fills
 * objSoftSet and NoSoft through querySet. CollectSoftware passes them to collectSet, whose sink
 * reads five properties per product, turns each null or unreadable one into its null text, and
 * records one item.
 */
#include "inventory/SoftwareCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "inventory/InventoryWindow.h"
#include "inventory/SetWalk.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <iterator>

namespace inventory {

namespace {

struct Property {
    const char* name;
    const char* nullText;
};

// In table order: Software, Version, Vendor, Description, Install_Date.
constexpr Property kProperties[] = {{"Caption", "No Soft Name"},
                                    {"Version", "No Version"},
                                    {"Vendor", "No Vendor"},
                                    {"Description", "No Description"},
                                    {"InstallDate", "No Install Date"}};
// Index of the Description entry in kProperties, the one column left out of the log fields.
constexpr int kDescription = 3;

// The value as text, or the property's null text when it is null or cannot be read.
QString shown(const wmi::Object& product, const Property& p, bool* isNull) {
    // A PlatformError from the read is swallowed, so an unreadable property and a null one both
    // give the null text with *isNull true.
    try {
        const QVariant v = product.property(QLatin1String(p.name));
        if (v.isValid()) {
            *isNull = false;
            return v.toString();
        }
    } catch (const PlatformError&) {
    }
    *isNull = true;
    return QLatin1String(p.nullText);
}

} // namespace

void SoftwareCollector::softset(const wmi::Services& services) {
    querySet(objSoftSet, NoSoft, [&] {
        return services.ExecQuery(QStringLiteral("SELECT * FROM Win32_Product"),
                                  QStringLiteral("WQL"), kQueryFlags);
    });
}

Collected SoftwareCollector::CollectSoftware(InventoryWindow& w, const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating soft(s)..."));
    // A failed query leaves NoSoft at 1; collectSet reads that as a failed query and answers with
    // the no-information row.
    softset(services);
    const QIcon icon = InventoryWindow::itemIcon();
    return collectSet(w, objSoftSet, NoSoft, {}, [&](const wmi::Object& product, WalkFault&) {
        InventoryWindow::ItemRecord item;
        for (int i = 0; i < int(std::size(kProperties)); ++i) {
            bool isNull = false;
            const QString text = shown(product, kProperties[i], &isNull);
            const QString stored = consoles::safeLogField(text);
            item.cells << text;
            item.values << stored;
            if (i != kDescription) item.logFields << stored; // the log has no Description
            // Only the Caption column decides the icon: a product with no readable name gets an
            // empty icon.
            if (i == 0) item.icon = isNull ? QIcon() : icon;
        }
        w.recordItem(item);
    });
}

} // namespace inventory
