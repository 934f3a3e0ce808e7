/*
 * Gives each of the five chooser classes its table row, looked up by the class's window name.
 */
#include "alerts/ActionChoosers.h"

namespace alerts {

namespace {

// An unknown name fails the assertion in debug builds; otherwise the chooser falls back to the
// first row, the service row.
const ChooserRow& rowOf(const char* window) {
    const ChooserRow* row = findChooserRow(QString::fromLatin1(window));
    Q_ASSERT(row);
    return row ? *row : chooserRows().front();
}

} // namespace

SelectServicesAlerts::SelectServicesAlerts() : ActionChooser(rowOf("SelectServicesAlerts")) {}
SelectPerfmonsAlerts::SelectPerfmonsAlerts() : ActionChooser(rowOf("SelectPerfmonsAlerts")) {}
SelectPrintersAlerts::SelectPrintersAlerts() : ActionChooser(rowOf("SelectPrintersAlerts")) {}
SelectProcessesAlerts::SelectProcessesAlerts() : ActionChooser(rowOf("SelectProcessesAlerts")) {}
SelectSharesAlerts::SelectSharesAlerts() : ActionChooser(rowOf("SelectSharesAlerts")) {}

} // namespace alerts
