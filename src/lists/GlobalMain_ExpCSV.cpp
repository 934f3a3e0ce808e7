/*
 * Sets up the shared CSV dialog for the reporting window: its two texts, the Databases folder, and
 * the other name added to file names.
 */
#include "lists/GlobalMain_ExpCSV.h"

GlobalMain_ExpCSV::GlobalMain_ExpCSV(lists::ListViewOwner* owner, QWidget* parent)
    : ExpCsvDialog(owner,
                   {QStringLiteral("Expot to CSV"), QStringLiteral("Parser for export to csv"),
                    QStringLiteral("\\Databases\\"), true},
                   parent) {
    setObjectName(QStringLiteral("GlobalMain_ExpCSV"));
}
