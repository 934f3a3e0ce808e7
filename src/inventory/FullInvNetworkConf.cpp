/*
 * Builds the network configuration window as a variant of the disk window: the disk row with its
 * own kind, captions, size and flags, and a disk collector without markers or SQL rows.
 */
#include "inventory/FullInvNetworkConf.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/DiskCollector.h"
#include "inventory/FullInvDisk.h"

namespace inventory {

InventoryWindowConfig FullInvNetworkConf::windowRow() {
    // All that is not set below, including the columns, log words and marker count, stays as in
    // the disk row.
    InventoryWindowConfig r = FullInvDisk::windowRow();
    r.kind = QStringLiteral("FullInvNetworkConf");
    r.console.caption = QStringLiteral("Network Configuration");
    r.console.headerTitle = QStringLiteral("Advanced Network Configuration");
    r.console.widthTwips = 12420;
    r.console.heightTwips = 10455;
    r.scheduledBox = true;
    r.loadClosesChooser = false;
    r.connectClearsOtherSources = false;
    r.sourceMembers = false;
    return r;
}

// DiskVariant{false, false}: missing values are empty texts, and items carry no SQL temp row.
FullInvNetworkConf::FullInvNetworkConf(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<DiskCollector>(DiskVariant{false, false}),
                      parent) {}

FullInvNetworkConf::~FullInvNetworkConf() = default;

DiskCollector& FullInvNetworkConf::collector() const {
    return static_cast<DiskCollector&>(collectorBase());
}

void FullInvNetworkConf::Class1set() {
    collector().Class1set(panel()->services());
}

} // namespace inventory
