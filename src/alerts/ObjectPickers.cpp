/*
 * Each of the four pickers is an ObjectPicker built on the picker-table row found under its own
 * window name.
 */
#include "alerts/ObjectPickers.h"

namespace alerts {

namespace {

const PickerRow& rowOf(const char* window) {
    const PickerRow* row = findPickerRow(QString::fromLatin1(window));
    Q_ASSERT(row);
    // A name missing from the table trips the assertion in debug builds and otherwise falls back
    // to the first row.
    return row ? *row : pickerRows().front();
}

} // namespace

WMISelectService::WMISelectService() : ObjectPicker(rowOf("WMISelectService")) {}
WMISelectProcess::WMISelectProcess() : ObjectPicker(rowOf("WMISelectProcess")) {}
WMISelectPrinter::WMISelectPrinter() : ObjectPicker(rowOf("WMISelectPrinter")) {}
WMISelectShare::WMISelectShare() : ObjectPicker(rowOf("WMISelectShare")) {}

} // namespace alerts
