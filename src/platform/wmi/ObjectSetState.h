#pragma once

#include "platform/files/PlatformError.h"
#include "platform/simnet/WmiClass.h"
#include "platform/wmi/Connection.h"
#include "platform/wmi/ObjectSet.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace wmi {

// What a query delivered: its instances (snapshots), the SELECT list, and the failures that
// come later (deferred query error, injected count and walk faults).
struct ObjectSet::State {
    std::shared_ptr<const Connection> connection;
    std::vector<simnet::InstancePtr> items;
    std::shared_ptr<const QStringList> selected;
    std::optional<PlatformError> deferred;
    std::optional<PlatformError> countFault;
    std::optional<PlatformError> walkFault;
    int walkAfter = 0;
};

} // namespace wmi
