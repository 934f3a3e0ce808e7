#include "inventory/OperatingSystemCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/PropertyRead.h"
#include "inventory/InventoryWindow.h"
#include "inventory/SetWalk.h"
#include "platform/files/Formats.h"
#include "platform/resolver/AddressText.h"
#include "platform/resolver/Resolver.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <iterator>
#include <optional>

namespace inventory {

namespace {

struct Value {
    const char* property; // null: the host name, which no property holds
    const char* nullText;
};

// In table and log order.
constexpr Value kValues[] = {{"Caption", "No Operating System"},
                             {"BuildNumber", "No Build Number"},
                             {"BuildType", "No Build Type"},
                             {"CSDVersion", "No Version"},
                             {"Description", "No Description"},
                             {"SerialNumber", "No Serial Number"},
                             {"RegisteredUser", "No Registered User"},
                             {"WindowsDirectory", "No Windows Directory"},
                             {"Version", "No OS Version"},
                             {nullptr, "No Host Name"},
                             {"Status", "No Status"}};
constexpr int kHostName = 9;
// The list shows Description before Service_Pack; everything else keeps the table's order.
constexpr int kListOrder[] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10};

} // namespace

QString OperatingSystemCollector::hostNameOf(const QString& computer,
                                            const std::function<void()>& turn) {
    if (!resolver::IsValidIPAddress(computer)) return {};
    const std::optional<QString> name =
        resolver::hostNameOf(quint32(resolver::IPAddressToNumber(computer)), turn);
    if (!name) return {};
    const qsizetype nul = name->indexOf(QChar(0));
    return Formats::trimBlanks(nul < 0 ? *name : name->left(nul));
}

void OperatingSystemCollector::OSSet(const wmi::Services& services) {
    querySet(objOSSet, NoOS, [&] {
        return services.ExecQuery(QStringLiteral("SELECT * FROM Win32_OperatingSystem"),
                                  QStringLiteral("WQL"), kQueryFlags);
    });
}

Collected OperatingSystemCollector::CollectOperatingSystem(InventoryWindow& w,
                                                           const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating system(s)..."));
    OSSet(services);
    // Asked once per computer: every instance of it gets the same answer.
    std::optional<QString> hostName;
    SetWalk how;
    how.failureSetsRange = false;
    return collectSet(w, objOSSet, NoOS, how, [&](const wmi::Object& os, WalkFault&) {
        // The console paints while the name server takes its time; a close waits for the
        // computer's end, as between its other steps.
        if (!hostName) hostName = hostNameOf(w.StrServer, [&w] { w.paintTick(); });
        QStringList shown;
        InventoryWindow::ItemRecord item;
        for (int i = 0; i < int(std::size(kValues)); ++i) {
            // A value that is null, or cannot be read, shows its placeholder.
            QString text = QLatin1String(kValues[i].nullText);
            if (i == kHostName) {
                if (!hostName->isEmpty()) text = *hostName;
            } else {
                const QVariant v = PropertyRead::value(os, QLatin1String(kValues[i].property));
                if (v.isValid()) text = v.toString();
            }
            shown << text;
            item.values << consoles::safeLogField(text);
            item.logFields << consoles::safeLogField(text);
        }
        for (int i : kListOrder)
            item.cells << shown[i];
        item.icon = InventoryWindow::itemIcon();
        w.recordItem(item);
    });
}

} // namespace inventory
