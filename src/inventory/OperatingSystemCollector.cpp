#include "inventory/OperatingSystemCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/PropertyRead.h"
#include "inventory/InventoryWindow.h"
#include "platform/files/PlatformError.h"
#include "platform/resolver/AddressText.h"
#include "platform/resolver/Resolver.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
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

QString trimBlanks(const QString& text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

} // namespace

QString OperatingSystemCollector::hostNameOf(const QString& computer) {
    if (!resolver::IsValidIPAddress(computer)) return {};
    const std::optional<QString> name =
        resolver::hostNameOf(quint32(resolver::IPAddressToNumber(computer)));
    if (!name) return {};
    const qsizetype nul = name->indexOf(QChar(0));
    return trimBlanks(nul < 0 ? *name : name->left(nul));
}

void OperatingSystemCollector::OSSet(const wmi::Services& services) {
    try {
        objOSSet = services.ExecQuery(QStringLiteral("SELECT * FROM Win32_OperatingSystem"),
                                      QStringLiteral("WQL"), kQueryFlags);
    } catch (const PlatformError&) {
        NoOS = 1;
    }
}

Collected OperatingSystemCollector::CollectOperatingSystem(InventoryWindow& w,
                                                           const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating system(s)..."));
    OSSet(services);
    bool failed = NoOS == 1;
    if (!failed) {
        int count = 0;
        try {
            count = objOSSet.Count();
        } catch (const PlatformError&) {
            failed = true; // a missing class, or a failing query, shows here
        }
        if (failed || count == 0) {
            NoOS = 1;
            w.ShowStatus2(QString());
            w.ShowStatus3(QStringLiteral(" Empty or Missing Class"));
            w.progressLabel()->setText(QStringLiteral("End enumerating..."));
        }
        // A range of 0 to 0 would turn the bar into a busy indicator.
        if (!failed) w.progressBar()->setMaximum(std::max(1, count));
    }
    if (NoOS == 1) {
        w.recordNoInfo();
        objOSSet = wmi::ObjectSet();
        return failed ? Collected::Failed : Collected::NoItems;
    }

    // Asked once per computer: every instance of it gets the same answer.
    std::optional<QString> hostName;
    int counter = 0;
    try {
        for (auto it = objOSSet.begin(); it != objOSSet.end(); ++it) {
            const wmi::Object os = *it;
            w.progressBar()->setValue(++counter);
            if (!hostName) hostName = hostNameOf(w.StrServer);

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
        }
    } catch (const PlatformError& e) {
        // A walk that fails before its first instance recorded nothing: no information.
        if (counter == 0) {
            NoOS = 1;
            w.recordNoInfo();
        }
        w.ShowStatus2(QString());
        w.progressLabel()->setText(e.description());
        objOSSet = wmi::ObjectSet();
        return Collected::Failed;
    }
    objOSSet = wmi::ObjectSet();
    return Collected::All;
}

} // namespace inventory
