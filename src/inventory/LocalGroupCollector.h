#pragma once

#include "inventory/Collector.h"
#include "platform/wmi/ObjectSet.h"

#include <QString>
#include <QVariant>

namespace inventory {

// The user value of a group member, cut out of its Win32_GroupUser PartComponent
// ("\\SRV01\root\cimv2:Win32_UserAccount.Domain="SRV01",Name="jdoe"" gives
// ""SRV01",Name="jdoe""). A path of another shape keeps its whole text with every
// "root\cimv2:Win32_" made "_". As shown in the list; the stores keep it made safe.
QString memberUserName(const QString& partComponent);

// The domain a group's member query names: the text before "\" when the Caption is that
// domain, "\" and the group's Name; otherwise the computer of the run.
QString groupDomain(const QVariant& caption, const QVariant& name, const QString& server);

// The member query of a group for InstancesOf: Win32_GroupUser WHERE GroupComponent = "..."
// with domain and name quoted so that any name reads back as itself.
QString memberQuery(const QString& domain, const QString& groupName);

// The local-group collector: each local group of the computer (Win32_Group) becomes a group
// row, then each of its members (Win32_GroupUser) a member row (CollectLocalGroups).
class LocalGroupCollector final : public Collector {
public:
    static constexpr int kQueryFlags = 16; // return at once

    int NoUser = 0;            // the groups cannot be read or there are none
    wmi::ObjectSet objSoftSet; // the current computer's groups
    // Member queries run since the window opened.
    qint64 memberQueries = 0;

    // The group query on the connection; a failing call sets NoUser.
    void Class1set(const wmi::Services& services);
    Collected CollectLocalGroups(InventoryWindow& window, const wmi::Services& services);

    void reset() override { NoUser = 0; }
    Collected collect(InventoryWindow& window, const wmi::Services& services) override {
        return CollectLocalGroups(window, services);
    }

private:
    // One group and its members; false when its members could not all be read.
    bool groupRows(InventoryWindow& window, const wmi::Services& services, const wmi::Object& group,
                   QString* failure);
};

} // namespace inventory
