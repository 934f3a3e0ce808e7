/*
 * Defines the AT scheduler jobs window. windowRow sets up eight list columns with their widths,
 * captions and log words. The constructor gives that configuration and a new ScheduledJobCollector
 * to InventoryWindow. Class1set passes the connection panel's current services to the collector's
 * job enumeration.
 */
#include "inventory/FullInvSchedJob.h"

#include "consoles/ConnectionPanel.h"
#include "inventory/ScheduledJobCollector.h"
#include "ui/ThemedPanel.h"

#include <QLabel>

namespace inventory {

InventoryWindowConfig FullInvSchedJob::windowRow() {
    InventoryWindowConfig r = inventoryWindowRow(
        QStringLiteral("FullInvSchedJob"), QStringLiteral("Advanced AT Scheduler inventory"),
        QStringLiteral("Advanced AT scheduler jobs"), QStringLiteral("lstSched"),
        {{QStringLiteral("Job Name"), 1800},
         {QStringLiteral("Job ID"), 800},
         {QStringLiteral("Job Status"), 1200},
         {QStringLiteral("Command"), 2600},
         {QStringLiteral("Description"), 2000},
         {QStringLiteral("Owner"), 1400},
         {QStringLiteral("Start Time"), 1000},
         {QStringLiteral("Status"), 1000}},
        QStringLiteral("No server selected!"), QStringLiteral("scheduled jobs"),
        {QStringLiteral("Job_Name"), QStringLiteral("Job_ID"), QStringLiteral("Job_Status"),
         QStringLiteral("Command"), QStringLiteral("Description"), QStringLiteral("Owner"),
         QStringLiteral("Start_Time"), QStringLiteral("Status")});
    r.loadClosesChooser = true;
    // Panel 4 keeps its text on Disconnect; the next line still empties the progress label.
    r.clearsPanel4 = false;
    r.disconnectClearsProgressLabel = true;
    r.noDatabase = QStringLiteral("No database!");
    r.unreachableLogWord = QStringLiteral("No_Access");
    r.noInfoLogWord = QStringLiteral("No_AT_Task_Info");
    // Eight marker fields, one for each list column.
    r.markerLogFields = 8;
    r.logTrailingBlank = false;
    r.pumpsEvents = false;
    r.noDomainPanel = 1;
    return r;
}

FullInvSchedJob::FullInvSchedJob(QWidget* parent)
    : InventoryWindow(windowRow(), std::make_unique<ScheduledJobCollector>(), parent) {
    // Skipped when the header has no label named lblTitle, because findChild then returns null.
    if (auto* title = headerPanel()->findChild<QLabel*>(QStringLiteral("lblTitle")))
        title->setObjectName(QStringLiteral("Label6"));
}

FullInvSchedJob::~FullInvSchedJob() = default;

ScheduledJobCollector& FullInvSchedJob::collector() const {
    // The cast holds because the constructor always passes a ScheduledJobCollector.
    return static_cast<ScheduledJobCollector&>(collectorBase());
}

void FullInvSchedJob::Class1set() {
    collector().Class1set(panel()->services());
}

} // namespace inventory
