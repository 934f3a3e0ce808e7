#pragma once

#include "lists/ListViewOwner.h"
#include "lists/c_Listview.h"
#include "platform/db/LocalDatabase.h"
#include "ui/Form.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class SqliteStatement;
}

namespace lists {
class clsListviewExtended;
}

namespace ui {
class ComboBox;
class ElidedLabel;
class ListView;
class SideMenu;
class ThemedPanel;
} // namespace ui

// The inventory viewer: one table of the inventory database at a time, narrowed by a prefix
// search in a chosen column, ordered by a chosen column, exported to HTML, TXT and CSV.
class frm_Main final : public ui::Form, public lists::ListViewOwner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frm_Main)
public:
    frm_Main();
    ~frm_Main() override;

    // Read and written by the list loader and the CSV dialog.
    std::unique_ptr<lists::c_Listview> c_lv;
    int ComboLoad = 0;
    QString StrTableName;

    ui::ThemedPanel* xpPanelH = nullptr;
    QLabel* Label1 = nullptr;
    ui::ElidedLabel* ProgressLabel = nullptr;
    ui::ThemedPanel* xpFrame1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    ui::ComboBox* cmbsortBY = nullptr;
    ui::ComboBox* cmbSearchby = nullptr;
    ui::ComboBox* cmbORDER = nullptr;
    ui::ListView* ListView1 = nullptr;
    ui::SideMenu* xpSideMenuInv = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    QPushButton* CmdClose = nullptr;

    // Re-runs the search and sort query.
    void TxtFilter();
    void check_rs();
    void ListView_AutoSize(ui::ListView* list);
    QVariant OpenFile(const QString& UbiFileOrWebSite, QWidget* form);

    // The owner interface of the loader and the CSV dialog.
    int comboLoad() const override { return ComboLoad; }
    ui::ComboBox* searchByCombo() const override { return cmbSearchby; }
    ui::ComboBox* sortByCombo() const override { return cmbsortBY; }
    lists::c_Listview* listLoader() const override { return c_lv.get(); }
    QString tableName() const override { return StrTableName; }
    void exportNotOpened(const QString& text) override;
    ui::ListView* listView() const override { return ListView1; }

    // Path of the last HTML or TXT export.
    QString lastExportPath() const { return m_exportPath; }

protected:
    void load() override;
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildInventoryMenu();
    void ShowInventoryTable(int index);
    void openTable();
    void ExportViewToHtml();
    void ExportViewToTxt();
    void ShowCsvExportDialog();
    void LayoutListView();
    void xpSideMenuInv_Click(int group, int item);
    QString exportPath(const QString& extension);
    // What the status line says while nothing else: that the database could only be read.
    QString readOnlyNote() const;
    // The progress line's text, whole in its tooltip; the path in it (if any) is shortened
    // first where the line is too short.
    void showProgress(const QString& text, const QString& path = {});
    bool searchShowsWholeTable(const QString& searchColumn, const QString& sortColumn, int order,
                               const QString& typed);

    db::LocalDatabase CnInventory;
    std::unique_ptr<db::SqliteStatement> RsInventory; // read straight from SQLite: big tables
    QString StrDatabase;
    QString StrDatabasePath;
    QString StrDate;
    QString StrExportFile;
    QString m_exportPath;
    QStringList m_columns; // the shown table's own columns: the only names put into a query
    bool m_filtering = false;
    // The list shows the table whole as a plain read gives it (rowid order); with the data
    // version and list change count of that moment, and the table's rowid column.
    bool m_wholeTable = false;
    qint64 m_wholeTableVersion = -1;
    quint64 m_wholeTableChanges = 0;
    quint64 m_listChanges = 0;
    QString m_rowidColumn;
    lists::clsListviewExtended* m_extension = nullptr; // typed sort on header clicks
};
