#pragma once

#include "lists/ExpCsvDialog.h"

// The reporting window's CSV options dialog: writes
// \Databases\<table>\<date>-<table>-<ChaineOther>.csv.
class GlobalMain_ExpCSV final : public lists::ExpCsvDialog {
    Q_OBJECT
public:
    explicit GlobalMain_ExpCSV(lists::ListViewOwner* owner, QWidget* parent = nullptr);
};
