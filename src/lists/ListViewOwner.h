#pragma once

#include <QString>

namespace ui {
class ComboBox;
class ListView;
} // namespace ui

namespace lists {

class c_Listview;

// The window that owns a list loader (and its CSV dialog) and that they call back: the
// inventory viewer and the reporting window. Each accessor stands for the window's public
// member of the name given.
class ListViewOwner {
public:
    virtual ~ListViewOwner() = default;

    // ComboLoad: while 0, a load appends every field name to both column combos.
    virtual int comboLoad() const = 0;
    // cmbSearchby and cmbsortBY: the column combos a load appends field names to.
    virtual ui::ComboBox* searchByCombo() const = 0;
    virtual ui::ComboBox* sortByCombo() const = 0;
    // UpdateProgressValue: called once after each record of the reporting copy's pre-scan.
    virtual void UpdateProgressValue() {}
    // c_lv: the window's loader; null when it has none yet.
    virtual c_Listview* listLoader() const = 0;
    // StrTableName: the table shown; part of the CSV folder and file name.
    virtual QString tableName() const = 0;
    // ListView1: the list the CSV dialog exports.
    virtual ui::ListView* listView() const = 0;
    // ChaineOther: the reporting window's last picked log name, part of its CSV file name.
    virtual QString otherName() const { return {}; }
    // An export was written but no viewer opened it: the window shows where it is.
    virtual void exportNotOpened(const QString& text) { (void)text; }
};

} // namespace lists
