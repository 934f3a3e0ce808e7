#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QLineEdit;
class QObject;
class QSqlDatabase;
class QSqlQuery;
class QWidget;

namespace ui {
class ComboBox;
class ListView;
class ThemedPanel;
} // namespace ui

namespace lists {

class c_Listview;

// What the inventory viewer and the reporting window do alike with the one table they show:
// the prefix search in a chosen column sorted on a chosen column, and the HTML and TXT
// exports of the list as shown.
namespace TableTools {

// The wait pointer for as long as an operation runs, whatever way it ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

struct SearchChoice {
    QString searchColumn;
    QString sortColumn;
    int order = -1; // entry of the order box: 0 ascending, 1 descending, -1 none
};

// Selects the first entry of each box that has nothing selected, without raising the boxes'
// handlers, and reads the choice. orderBox may be null, or left as it is (pickOrder false).
SearchChoice choose(ui::ComboBox* searchBy, ui::ComboBox* sortBy, ui::ComboBox* orderBox,
                    bool pickOrder);

// Prepares on query the rows of table whose search column begins with the typed text, in the
// chosen order: the names only from the table's own columns, quoted; the text bound as a
// prefix pattern in which "%" and "_" are themselves. Texts are ordered by what the list
// shows of them, without regard to case. Throws PlatformError when a chosen name is none of
// the columns or the statement is refused.
// The statement of that search, its parameters searchPatterns' two; rowidColumn, when given,
// is the table's INTEGER PRIMARY KEY, ordered by as it is. Throws PlatformError when a chosen
// name is none of the columns.
QString searchSql(const QString& table, const QStringList& columns, const SearchChoice& choice,
                  const QString& rowidColumn = QString());
void prepareSearch(QSqlQuery& query, const QString& table, const QStringList& columns,
                   const SearchChoice& choice, const QString& typed);
// The number of rows that search gives. Throws PlatformError.
qint64 countSearch(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                   const SearchChoice& choice, const QString& typed);
// The condition of that search on a column (a quoted name): the text begins with the typed
// text, or with one U+FEFF and then the typed text. The mark shows as nothing, in the list and
// in the search box, so a text is found by its visible start.
QString searchCondition(const QString& quotedColumn);
// The two patterns of the condition, in its order, for the typed text less the marks at its
// start, as a statement binds text as it is (SqliteStatement::bindText); a QSqlQuery binds
// each through db::sqliteText.
QStringList searchPatterns(const QString& typed);

// <program folder><folder><table>\<mmddyyyy>-<table><extension> for today's date, where
// folder is a Windows-style sub-path ("\Inventory\", "\Databases\"); without a table the file
// goes into folder itself.
QString exportPath(const QString& folder, const QString& table, const QString& extension);

enum class ExportKind { Html, Txt };
// Writes the list as shown through the loader: an HTML page titled "Vastelin Suite" linking
// the program's style sheet, or a TXT file with a heading. The wait pointer is shown while it
// writes and restored however it ends. True when the writer reports success (the caller then
// opens the file); throws what the writer throws (a missing folder).
bool exportList(c_Listview* loader, ui::ListView* list, ExportKind kind, const QString& path);

// The search frame both windows carry: xpFrame1 with "Search:" txtSearch, "Sorted in:"
// cmbsortBY, "In this field:" cmbSearchby and "Sorting mode:" cmbORDER. keyFilter watches the
// search box's keys; comboFont, when set, is the boxes' font.
struct SearchFrame {
    ui::ThemedPanel* frame = nullptr;
    QLineEdit* search = nullptr;
    ui::ComboBox* sortBy = nullptr;
    ui::ComboBox* searchBy = nullptr;
    ui::ComboBox* order = nullptr;
};
SearchFrame buildSearchFrame(QWidget* parent, QObject* keyFilter, const QFont* comboFont);

} // namespace TableTools
} // namespace lists
