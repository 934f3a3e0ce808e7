#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

class QProgressBar;
class QSqlQuery;
class QObject;

namespace db {
class SqliteStatement;
}

namespace ui {
class ListView;
}

namespace lists {

class ListViewOwner;

// Fills a report list from a query result and writes the list, as shown, to a fixed-width
// TXT file, a CSV file or an HTML page. Two copies exist with one behaviour but for a few
// points: c_Listview (inventory viewer) and GlobalListView (reporting window).
class c_Listview {
public:
    enum class Copy { Inventory, Reporting };

    explicit c_Listview(ListViewOwner* owner, Copy copy = Copy::Inventory);
    virtual ~c_Listview();
    c_Listview(const c_Listview&) = delete;
    c_Listview& operator=(const c_Listview&) = delete;

    // Replaces the list's columns and rows with the result's fields and records. With ajustar
    // it first measures the values (column widths, 140.5 twips a character) and, while the
    // owner's ComboLoad is 0, appends each field name to its search and sort combos. Values
    // but the first are cut to MaxCharForFields characters; a null shows "(Null)". True when
    // at least one row was loaded. gridLines changes nothing. Throws PlatformError when the
    // result cannot be read. The query must be active; it is left after its last record.
    bool Load_ListView(ui::ListView* list, QSqlQuery& recordset, bool gridLines, bool ajustar);
    // The same over a statement read straight from SQLite (not yet stepped): the same list.
    bool Load_ListView(ui::ListView* list, db::SqliteStatement& recordset, bool gridLines,
                       bool ajustar);

    // Shows the list's rows again as loading the last result again would: the columns made
    // anew at that load's widths, no sort mark, no selection, back at the top. For a caller
    // that knows the result is the same rows in the same order. False without rows, or when
    // the list's columns are not the last load's.
    bool showLoadedAgain(ui::ListView* list);

    // Fixed-width columns, two blanks after each; with encabezado a heading and an underline
    // line. Widths count characters as the list shows them (an emoji or an accented letter is
    // one; the U+FEFF marks a text starts with are none, and are written); a value is cut at
    // MaxCharForFields characters, never inside one; each row is one line (a control character
    // or line break in a cell is written as a blank). Shows "File : <path>" first. False for an
    // empty list (nothing shown or written); throws PlatformError when the file cannot be
    // written.
    bool Export_ListviewToTXT(const QString& tempFile, ui::ListView* list, bool encabezado);

    // Cells enclosed by FieldEncloseCSV and each followed by FieldSeparatorCSV, a heading row
    // with encabezado, a final empty line. A value holding the separator, the enclosing
    // character or a line break is enclosed (by '"' when no enclosing character is set) with
    // the enclosing character doubled inside. False for an empty list; any failure is shown
    // in a message box (the description and this copy's text) and gives false.
    bool Export_ListviewToCSV(ui::ListView* list, const QString& sFile, bool encabezado);

    // A UTF-8 page that says so, with one table of the list, every text HTML-escaped; heading
    // cells but the first padded with "&nbsp;" to the column's longest value. False for an empty
    // list; throws PlatformError when the file cannot be written.
    bool Export_LisviewToHTML(ui::ListView* list, const QString& tempFile, const QString& title,
                              const QString& hojaCSS);

    // Write-only settings of the original, with readers for the windows and tests.
    void MaxCharForFields(int value) { m_maxChar = value; }
    void SubCharTXT(const QString& value);
    void FieldEncloseCSV(const QString& value) { m_enclose = value.left(1); }
    void FieldSeparatorCSV(const QString& value) { m_separator = value.left(1); }
    // Attaches a progress bar when the object is one, else detaches.
    void Progresbar(QObject* progressBar);

    int maxCharForFields() const { return m_maxChar; }
    QString subCharTXT() const { return m_subChar; }
    QString fieldEncloseCSV() const { return m_enclose; }
    QString fieldSeparatorCSV() const { return m_separator; }
    // Records counted by the last load's pre-scan.
    qint64 recordTotal() const { return m_recordTotal; }
    // The text this copy appends to a CSV failure's description.
    QString csvFailureText() const;

private:
    template <class Cells> bool load(ui::ListView* list, Cells& cells, bool ajustar);
    void FitColumnWidth(QStringView text, int column, int limit);
    // Widths in characters of the headings and cells as shown (oneLine: as the TXT file has them).
    void measureList(const ui::ListView* list, int firstLimit, int otherLimit, bool oneLine);
    void showColumns(ui::ListView* list) const;
    void setProgress(qint64 done, qint64 total);
    void endProgress();

    ListViewOwner* m_owner;
    Copy m_copy;
    int m_maxChar = 255;
    QString m_subChar = QStringLiteral("*");
    QString m_enclose;
    QString m_separator = QStringLiteral(";");
    QPointer<QProgressBar> m_progress;
    QVector<int> m_columnWidths;
    QStringList m_loadedFields; // the last load's columns and their widths
    QVector<int> m_loadedTwips;
    qint64 m_recordTotal = 0;
};

} // namespace lists
