#include "inventory/SoftwareCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "inventory/InventoryWindow.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <QLabel>
#include <QProgressBar>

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
constexpr int kDescription = 3;

// The value as text, or the property's null text when it is null or cannot be read.
QString shown(const wmi::Object& product, const Property& p, bool* isNull) {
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
    try {
        objSoftSet = services.ExecQuery(QStringLiteral("SELECT * FROM Win32_Product"),
                                        QStringLiteral("WQL"), kQueryFlags);
    } catch (const PlatformError&) {
        NoSoft = 1;
        objSoftSet = wmi::ObjectSet();
    }
}

Collected SoftwareCollector::CollectSoftware(InventoryWindow& w, const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating soft(s)..."));
    softset(services);
    bool queryFailed = NoSoft == 1;
    int count = 0;
    if (!queryFailed) {
        try {
            count = objSoftSet.Count();
        } catch (const PlatformError&) {
            queryFailed = true; // a class that is missing, or a query that fails, says so here
        }
        if (queryFailed || count == 0) {
            NoSoft = 1;
            w.ShowStatus2(QString());
            w.ShowStatus3(QStringLiteral(" Empty or Missing Class"));
            w.progressLabel()->setText(QStringLiteral("End enumerating..."));
        }
        w.progressBar()->setMaximum(std::max(1, count));
    }
    if (NoSoft == 1) {
        w.recordNoInfo();
        objSoftSet = wmi::ObjectSet();
        return queryFailed ? Collected::Failed : Collected::NoItems;
    }

    const QIcon icon = InventoryWindow::itemIcon();
    int counter = 0;
    try {
        // A walk that fails before its first product records no product: the computer is
        // one without information.
        auto it = objSoftSet.begin();
        for (; it != objSoftSet.end(); ++it) {
            const wmi::Object product = *it;
            w.progressBar()->setValue(++counter);
            InventoryWindow::ItemRecord item;
            for (int i = 0; i < int(std::size(kProperties)); ++i) {
                bool isNull = false;
                const QString text = shown(product, kProperties[i], &isNull);
                const QString stored = consoles::safeLogField(text);
                item.cells << text;
                item.values << stored;
                if (i != kDescription) item.logFields << stored; // the log has no Description
                if (i == 0) item.icon = isNull ? QIcon() : icon;
            }
            w.recordItem(item);
            // `this` and the window may be gone once the pump has run.
            if (!w.pumpEvents()) return Collected::WindowClosed;
        }
    } catch (const PlatformError& e) {
        if (counter == 0) {
            NoSoft = 1;
            w.recordNoInfo();
        }
        w.ShowStatus2(QString());
        w.progressLabel()->setText(e.description());
        objSoftSet = wmi::ObjectSet();
        return Collected::Failed;
    }
    objSoftSet = wmi::ObjectSet();
    return Collected::All;
}

} // namespace inventory
