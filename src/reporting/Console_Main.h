#pragma once

#include "lists/GlobalListView.h"
#include "lists/ListViewOwner.h"
#include "platform/db/LocalDatabase.h"
#include "ui/Form.h"

#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSqlQuery;

namespace ui {
class ComboBox;
class RunPump;
class ListView;
class SideMenu;
class StatusBar;
class ThemedPanel;
} // namespace ui

namespace reporting {

class ExportImport;
struct AlertViewMember;
struct LogViewMember;

// The alarm and log reporting window: the alert rules the monitoring agent works from, and
// the agent's daily log and alarm files imported into the report databases, one table at a
// time in one list, searched by prefix, sorted and exported.
class Console_Main final : public ui::Form, public lists::ListViewOwner {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Console_Main)
public:
    Console_Main();
    ~Console_Main() override;

    // Public variables, through which the views, the importers, the list loader and the CSV
    // dialog work together.
    QString ChaineOther; // the name of the agent file last picked
    QString Ligne;       // the line being imported
    QString strBase;     // the database the current view shows, under \Databases\ .
    qint32 ProgressCount = 0;
    qint32 progressMax = 0;
    std::unique_ptr<lists::GlobalListView> c_lv; // none until the first view
    int ComboLoad = 0;
    QString StrTableName; // "Alert" or "Export"; empty until the first view

    ui::ThemedPanel* xpPanelH = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label10 = nullptr;
    ui::SideMenu* xpSideMenuGlobal = nullptr;
    ui::ThemedPanel* xpFrame1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    ui::ComboBox* cmbsortBY = nullptr;
    ui::ComboBox* cmbSearchby = nullptr;
    ui::ComboBox* cmbORDER = nullptr;
    ui::ListView* ListView1 = nullptr;
    ui::StatusBar* BarStatus = nullptr;
    ui::ThemedPanel* xpPanelB = nullptr;
    QProgressBar* xpProgressBar = nullptr;
    QPushButton* CmdClose = nullptr;

    QVariant OpenFile(const QString& UbiFileOrWebSite, QWidget* Form);
    void ListView_AutoSize(ui::ListView* lv);
    // The Perfmon-log picker and the Perfmon-log and Service-log imports.
    void CmdOtherDatePerfmonLog();
    void loadingPerfmonLog();
    void loadingServiceLog();
    void TxtFilter();
    void check_rs();
    void UpdateProgressValue() override;

    // The name stored by the last pick of the log or alarm view at that side-menu entry.
    QString reportLogName(int group, int item) const;

    // The owner interface of the list loader and the CSV dialog.
    int comboLoad() const override { return ComboLoad; }
    ui::ComboBox* searchByCombo() const override { return cmbSearchby; }
    ui::ComboBox* sortByCombo() const override { return cmbsortBY; }
    lists::c_Listview* listLoader() const override { return c_lv.get(); }
    QString tableName() const override { return StrTableName; }
    ui::ListView* listView() const override { return ListView1; }
    QString otherName() const override { return ChaineOther; }
    void exportNotOpened(const QString& text) override;

signals:
    // Every text the window writes into a panel, as it writes it.
    void statusChanged(int panel, const QString& text);

protected:
    void load() override;
    void unload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildReportMenu();
    void ReportMenuClick(int group, int item);
    void showStatus(int panel, const QString& text, Qt::TextElideMode elide = Qt::ElideNone);
    void ShowStatus1(const QString& text);
    void ShowStatus2(const QString& text);
    void ShowStatus3(const QString& text);
    void ShowStatus4(const QString& text);
    void LayoutReportWindow();
    void placeBands(); // the header, the bottom band, the status bar and the side menu
    void OpenReportConnection();
    // Panel 4's note while the connection can only read; empty otherwise.
    QString readOnlyNote() const;

    void ShowAlertView(const AlertViewMember& member);
    void ShowLogView(const LogViewMember& member);
    void PickLogFile(const LogViewMember& member);
    bool ImportLogFile(const LogViewMember& member); // false when nothing was stored
    // Panel 4's note for a file picked and not stored, with the reason, then the tail; empty
    // when nothing was picked.
    QString notStoredNote(const LogViewMember& member, const QString& tail = {}) const;
    bool ClearExportTable(const LogViewMember& member); // false (after panel 4) on a failure
    // The steps every view starts with, and those that show its table.
    void startView();
    // stored false: a file was picked and not stored, so the view is not called loaded.
    void showTable(const QString& database, const QString& table, const QString& kindColumn,
                   const QString& kind, bool stored = true);
    void ExportViewHtml();
    void ExportViewExcel();
    void ExportViewTxt();
    void setSearchEnabled(bool enabled);
    int memberIndex(const LogViewMember& member) const;

    QScrollArea* m_menuArea = nullptr; // holds xpSideMenuGlobal
    db::LocalDatabase ReportConnection;
    std::unique_ptr<QSqlQuery> ReportRecordset;
    QString m_databaseName;
    QString m_databasePath;
    QStringList m_columns; // the shown table's own columns: the only names put into a query
    // Per log and alarm view: the name its last pick stored and the file picked (none after
    // Cancel).
    std::array<QString, 12> ReportLogName;
    std::array<QString, 12> m_pickedFile;
    std::unique_ptr<ExportImport> m_import; // the import objects the reset hands on
    QString m_notStoredReason;              // why the last import stored nothing
    QString StrDate;
    QString StrExportFile;
    bool m_viewing = false; // a view fills the field lists: no search meanwhile
    bool m_filtering = false;
    ui::RunPump* m_run = nullptr; // the run a view after a picker loads its list on
};

} // namespace reporting
