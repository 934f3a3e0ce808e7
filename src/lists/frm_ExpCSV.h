#pragma once

#include "lists/ExpCsvDialog.h"

// The inventory viewer's CSV options dialog: writes \Inventory\<table>\<date>-<table>.csv.
class frm_ExpCSV final : public lists::ExpCsvDialog {
    Q_OBJECT
public:
    explicit frm_ExpCSV(lists::ListViewOwner* owner, QWidget* parent = nullptr);
};
