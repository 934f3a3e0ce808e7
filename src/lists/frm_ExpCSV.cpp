#include "lists/frm_ExpCSV.h"

frm_ExpCSV::frm_ExpCSV(lists::ListViewOwner* owner, QWidget* parent)
    : ExpCsvDialog(owner,
                   {QStringLiteral("Export to CSV"), QStringLiteral("Parser for Export to csv"),
                    QStringLiteral("\\Inventory\\"), false},
                   parent) {
    setObjectName(QStringLiteral("frm_ExpCSV"));
}
