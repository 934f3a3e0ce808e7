/*
 * Gives the two table windows one search, count, export path and export. choose reads the column
 * boxes and the order box. searchSql and countSearch check the chosen names against the table's
 * columns and bind the typed text instead of writing it into the statement. prepareSearch and
 * countSearch use the same condition and the same two patterns, so the count matches the rows the
 * search returns. exportList writes the list under a wait cursor and turns a PlatformError into a
 * message box. buildSearchFrame lays out the frame's labels, search box and three combos in twips.
 */
#include "lists/TableTools.h"

#include "lists/c_Listview.h"
#include "platform/db/SqlText.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"
#include "ui/ListModel.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace lists::TableTools {

namespace {

QString directionWord(int order) {
    // An order of -1, or any entry past 1, adds no direction word, so SQLite's default ascending
    // order applies.
    return order == 0 ? QStringLiteral(" ASC") : order == 1 ? QStringLiteral(" DESC") : QString();
}

// The order term of the sort column: a text by what it shows (ui::shownText), less the marks
// it starts with, without regard to case as the columns compare; a number or a null as it is.
// The rowid column is named bare: it holds numbers only, and the table is read in its order
// with no sort.
QString sortTerm(const QString& column, const QString& rowidColumn) {
    // Example: sort column C gives CASE WHEN typeof(C) = 'text' THEN ltrim(C, char(65279)) ELSE C
    // END COLLATE NOCASE, with C quoted. A text starting with U+FEFF marks therefore sorts by its
    // visible start, and numbers keep their numeric order.
    const QString quoted = db::quoteIdentifier(column);
    if (!rowidColumn.isEmpty() && column.compare(rowidColumn, Qt::CaseInsensitive) == 0)
        return quoted;
    return QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN ltrim(%1, char(65279)) ELSE %1 END "
                          "COLLATE NOCASE")
        .arg(quoted);
}

void checkNames(const QStringList& columns, const SearchChoice& choice) {
    // Both names must be exact entries of columns. An empty name, left by a box with nothing to
    // select, fails unless the table has a column of that name.
    for (const QString& name : {choice.searchColumn, choice.sortColumn}) {
        if (!columns.contains(name))
            throw PlatformError(db::kQueryFailed, QStringLiteral("no such column: ") + name);
    }
}

} // namespace

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

SearchChoice choose(ui::ComboBox* searchBy, ui::ComboBox* sortBy, ui::ComboBox* orderBox,
                    bool pickOrder) {
    // One run is complete in itself: the selections made here do not run it again.
    for (ui::ComboBox* box : {searchBy, sortBy, pickOrder ? orderBox : nullptr}) {
        if (!box) continue;
        const QSignalBlocker block(box);
        // A box that already shows a choice keeps it. An empty box stays unselected, and its
        // column name stays empty.
        if (box->listIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
    }
    SearchChoice choice;
    if (searchBy && searchBy->listIndex() >= 0)
        choice.searchColumn = searchBy->itemText(searchBy->listIndex());
    if (sortBy && sortBy->listIndex() >= 0)
        choice.sortColumn = sortBy->itemText(sortBy->listIndex());
    // The order is read even when pickOrder is false, so an order box left at no entry gives -1
    // and no direction word.
    choice.order = orderBox ? orderBox->listIndex() : -1;
    return choice;
}

QString searchCondition(const QString& quotedColumn) {
    // The backslash is the LIKE escape, which lets the patterns match % and _ as themselves. The
    // two placeholders take the bare pattern and the pattern behind U+FEFF.
    return QStringLiteral("(%1 LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\')").arg(quotedColumn);
}

QStringList searchPatterns(const QString& typed) {
    // What the box shows is searched: a mark the box holds at its start shows as nothing too.
    const QString pattern = db::likePrefixPattern(ui::shownText(typed).toString());
    // For typed "ab", the two patterns match texts that begin with ab and texts that begin with
    // U+FEFF and then ab. They are returned in the order of the two placeholders.
    return {pattern, QChar(0xFEFF) + pattern};
}

namespace {
void bindPatterns(QSqlQuery& query, const QString& typed) {
    for (const QString& pattern : searchPatterns(typed))
        query.addBindValue(db::sqliteText(pattern));
}
} // namespace

QString searchSql(const QString& table, const QStringList& columns, const SearchChoice& choice,
                  const QString& rowidColumn) {
    checkNames(columns, choice);
    // prepareSearch calls this without a rowid column, so every sort column there, rowid included,
    // gets the CASE term.
    return QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3%4")
        .arg(db::quoteIdentifier(table), searchCondition(db::quoteIdentifier(choice.searchColumn)),
             sortTerm(choice.sortColumn, rowidColumn), directionWord(choice.order));
}

void prepareSearch(QSqlQuery& query, const QString& table, const QStringList& columns,
                   const SearchChoice& choice, const QString& typed) {
    if (!query.prepare(searchSql(table, columns, choice)))
        throw PlatformError(db::kQueryFailed, query.lastError().text());
    bindPatterns(query, typed);
}

qint64 countSearch(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                   const SearchChoice& choice, const QString& typed) {
    checkNames(columns, choice);
    QSqlQuery count(db);
    count.setForwardOnly(true);
    // The count uses the same condition and bindings but no ORDER BY, since the order cannot
    // change how many rows match.
    if (!count.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                           .arg(db::quoteIdentifier(table),
                                searchCondition(db::quoteIdentifier(choice.searchColumn)))))
        throw PlatformError(db::kQueryFailed, count.lastError().text());
    bindPatterns(count, typed);
    db::execOrThrow(count);
    // COUNT(*) gives one row, so finding no row means the step failed.
    if (!count.next()) throw PlatformError(db::kQueryFailed, count.lastError().text());
    return count.value(0).toLongLong();
}

QString exportPath(const QString& folder, const QString& table, const QString& extension) {
    const QString stamp = Formats::fileStamp(Clock::now().date());
    // Example: folder "\Inventory\", table Servers and ".html" give "<program
    // folder>\Inventory\Servers\S-Servers.html" for stamp S. An empty table gives
    // "\Inventory\S-.html".
    const QString sub = table.isEmpty() ? folder : folder + table + QLatin1Char('\\');
    return files::programPath(sub + stamp + QLatin1Char('-') + table + extension);
}

bool exportList(c_Listview* loader, ui::ListView* list, ExportKind kind, const QString& path) {
    if (!loader || !list) return false;
    // The cursor object lives until the function returns, so the pointer is restored after a
    // return, after a PlatformError once its message box closes, or when an exception passes out
    // of the function.
    WaitCursor wait;
    // The page lives in the table's folder: it links the program's style sheet by file URL.
    // A file that cannot be written says why; the file it would replace stays as it was.
    try {
        return kind == ExportKind::Html
                   ? loader->Export_LisviewToHTML(list, path, QStringLiteral("Vastelin Suite"),
                                                  files::programPath(QStringLiteral("\\regular.css")))
                   : loader->Export_ListviewToTXT(path, list, true);
    } catch (const PlatformError& e) {
        // A PlatformError from the writer is shown to the user, and the caller gets false, so it
        // does not open a file.
        ui::msgBox(e.description(), ui::Vb::Critical);
        return false;
    }
}

SearchFrame buildSearchFrame(QWidget* parent, QObject* keyFilter, const QFont* comboFont) {
    SearchFrame f;
    f.frame = new ui::ThemedPanel(parent);
    f.frame->setObjectName(QStringLiteral("xpFrame1"));
    f.frame->setGeometry(ui::twipsRect(600, 1320, 8175, 1455));
    // Labels, the search box and the combos are all 315 twips high, so the two rows at tops 360
    // and 840 line up.
    const auto label = [&](const char* name, const char* text, int left, int top, int width) {
        auto* l = new QLabel(QString::fromLatin1(text), f.frame);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(ui::twipsRect(left, top, width, 315));
    };
    const auto combo = [&](const char* name, int left, int top) {
        auto* c = new ui::ComboBox(f.frame);
        c->setObjectName(QString::fromLatin1(name));
        if (comboFont) c->setFont(*comboFont);
        c->setGeometry(ui::twipsRect(left, top, 2175, 315));
        return c;
    };
    label("Label2", "Search:", 240, 360, 1150);
    f.search = new QLineEdit(f.frame);
    f.search->setObjectName(QStringLiteral("txtSearch"));
    f.search->setGeometry(ui::twipsRect(1440, 360, 2175, 315));
    if (keyFilter) f.search->installEventFilter(keyFilter);
    label("Label3", "Sorted in:", 3960, 360, 1400);
    f.sortBy = combo("cmbsortBY", 5400, 360);
    label("Label4", "In this field:", 240, 840, 1150);
    f.searchBy = combo("cmbSearchby", 1440, 840);
    label("Label5", "Sorting mode:", 3960, 840, 1400);
    f.order = combo("cmbORDER", 5400, 840);
    return f;
}

} // namespace lists::TableTools
