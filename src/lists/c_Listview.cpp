/*
 * Loads a query result into a ui::ListView through one template, load, that reads cells through an
 * adapter. QueryCells reads a QSqlQuery and SqliteCells reads a db::SqliteStatement; both offer
 * fieldCount, fieldName, next, cell and finish. With ajustar, load measures the column widths in
 * characters into m_columnWidths and fills the owner's combos. Every load keeps the field names
 * and widths in twips in m_loadedFields and m_loadedTwips, which showColumns uses and
 * showLoadedAgain reuses. measureList and FitColumnWidth also give the exports their widths.
 * setProgress and endProgress drive the optional progress bar.
 */
#include "lists/c_Listview.h"

#include "lists/ListViewOwner.h"
#include "lists/TextWidth.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteStatement.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"

#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>

#include <array>
#include <cmath>
#include <optional>

namespace lists {

namespace {

// Converts a width in characters to twips. For example, 10 characters gives lround(1405.0) = 1405
// twips.
constexpr double kTwipsPerCharacter = 140.5;
constexpr int kDefaultColumnTwips = 1440;

QString valueText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Formats::general(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// The cells of a result as the list shows them: a field's text, or nothing for a null. A text
// stays valid until the next record.
class QueryCells {
public:
    // The record is read once, here, so the query must already be active. m_texts gets one slot
    // per field, and cell(j) writes only its own slot.
    explicit QueryCells(QSqlQuery& query) : m_query(query), m_fields(query.record()) {
        m_texts.resize(m_fields.count());
    }
    int fieldCount() const { return m_fields.count(); }
    QString fieldName(int i) const { return m_fields.fieldName(i); }
    bool next() { return m_query.next(); }
    // The returned view points into m_texts[j], which the next cell(j) call overwrites. Load uses
    // each row's views before calling next.
    std::optional<QStringView> cell(int j) {
        const QVariant value = m_query.value(j);
        if (value.isNull()) return std::nullopt;
        m_texts[j] = valueText(value);
        return QStringView(m_texts[j]);
    }
    // QSqlQuery::next also returns false on an error. Checking after the loop keeps a failed read
    // from passing as the end of the rows.
    void finish() const {
        if (m_query.lastError().isValid())
            throw PlatformError(db::kQueryFailed, m_query.lastError().text());
    }

private:
    QSqlQuery& m_query;
    const QSqlRecord m_fields;
    QVarLengthArray<QString, 16> m_texts;
};

// The same read from SQLite itself: a text is SQLite's own UTF-16 copy, no string is made for
// it; a number is written as the SQL driver's value would be.
class SqliteCells {
public:
    // One text buffer and one digit buffer per column, so the views of all cells in a row can
    // coexist.
    explicit SqliteCells(db::SqliteStatement& statement)
        : m_statement(statement), m_texts(statement.columnCount()),
          m_digits(statement.columnCount()) {}
    int fieldCount() const { return m_statement.columnCount(); }
    QString fieldName(int i) const { return m_statement.columnName(i); }
    bool next() { return m_statement.next(); }
    std::optional<QStringView> cell(int j) {
        switch (m_statement.type(j)) {
        case db::SqliteStatement::Type::Null:
            return std::nullopt;
        case db::SqliteStatement::Type::Text:
            // A text is returned as the statement's own view, without a copy.
            return m_statement.text(j);
        case db::SqliteStatement::Type::Integer:
            return integerText(m_statement.integer(j), m_digits[j]);
        case db::SqliteStatement::Type::Real:
            // Reals and blobs need a string, which is kept in the column's slot of m_texts.
            m_texts[j] = Formats::general(m_statement.real(j));
            return QStringView(m_texts[j]);
        case db::SqliteStatement::Type::Blob:
            m_texts[j] = QString::fromUtf8(m_statement.blob(j));
            return QStringView(m_texts[j]);
        }
        return std::nullopt;
    }
    void finish() const {}

private:
    using Digits = std::array<char16_t, 24>;
    // Writes the digits backwards from the end of the buffer and returns a view of the written
    // tail. For example, -42 gives '2', then '4', then '-', which is "-42". The longest value,
    // INT64_MIN, needs 20 of the 24 places.
    static QStringView integerText(qint64 v, Digits& out) {
        char16_t* end = out.data() + out.size();
        char16_t* p = end;
        // Negating in unsigned arithmetic keeps INT64_MIN from overflowing.
        quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
        do {
            *--p = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u);
        if (v < 0) *--p = u'-';
        return QStringView(p, end - p);
    }
    db::SqliteStatement& m_statement;
    QVarLengthArray<QString, 16> m_texts;
    QVarLengthArray<Digits, 16> m_digits;
};

} // namespace

c_Listview::c_Listview(ListViewOwner* owner, Copy copy) : m_owner(owner), m_copy(copy) {}

c_Listview::~c_Listview() = default;

QString c_Listview::csvFailureText() const {
    return m_copy == Copy::Inventory
               ? QStringLiteral(", An Excel file is already opened with the same file name")
               : QStringLiteral(", Imposible escribir en el archivo por que se encuentra abierto "
                                "por otra aplicación");
}

void c_Listview::SubCharTXT(const QString& value) {
    // Keeps one whole grapheme, so an emoji or an accented letter used as the underline character
    // stays intact.
    m_subChar =
        value.isEmpty() ? QStringLiteral(" ") : TextWidth::leftCharacters(value, 1).toString();
}

void c_Listview::Progresbar(QObject* progressBar) {
    // qobject_cast gives null for any other object, which detaches the bar. QPointer drops the bar
    // if it is destroyed.
    m_progress = qobject_cast<QProgressBar*>(progressBar);
}

void c_Listview::FitColumnWidth(QStringView text, int column, int limit) {
    if (column < 0 || column >= m_columnWidths.size()) return;
    // A text no longer in UTF-16 units than the width reached cannot widen it: most texts are
    // settled without counting their characters.
    if (text.size() < limit && text.size() <= m_columnWidths[column]) return;
    const int n = TextWidth::characters(text);
    // A text at or past the limit sets the width to the limit. For example, with limit 255, a
    // 300-character value sets the width to 255, even when the width was larger.
    if (n >= limit)
        m_columnWidths[column] = limit;
    else if (n > m_columnWidths[column])
        m_columnWidths[column] = n;
}

void c_Listview::measureList(const ui::ListView* list, int firstLimit, int otherLimit,
                             bool oneLine) {
    // Headings set the starting widths without any limit. columnText is 1-based, hence c + 1.
    const int columns = list->columnCount();
    m_columnWidths = QVector<int>(columns, 0);
    QString scratch;
    // The view oneLine returns may point into scratch, which the next call overwrites. Each view
    // is measured before the next call.
    const auto shown = [&](QStringView text) {
        return ui::shownText(oneLine ? TextWidth::oneLine(text, scratch) : text);
    };
    for (int c = 0; c < columns; ++c)
        m_columnWidths[c] = TextWidth::characters(shown(list->columnText(c + 1)));
    const ui::ListModel* model = list->listModel();
    for (int r = 0; r < model->count(); ++r) {
        for (int c = 0; c < columns; ++c)
            FitColumnWidth(shown(model->text(r, c)), c, c == 0 ? firstLimit : otherLimit);
    }
}

void c_Listview::setProgress(qint64 done, qint64 total) {
    // Shows a percentage and skips a zero or negative total. For example, done 3 of 12 gives 25.
    if (m_progress && total > 0) m_progress->setValue(int(done * 100 / total));
}

void c_Listview::endProgress() {
    if (m_progress) m_progress->setValue(m_progress->minimum());
}

bool c_Listview::Load_ListView(ui::ListView* list, QSqlQuery& recordset, bool gridLines,
                               bool ajustar) {
    // gridLines is accepted but not used.
    Q_UNUSED(gridLines)
    QueryCells cells(recordset);
    return load(list, cells, ajustar);
}

bool c_Listview::Load_ListView(ui::ListView* list, db::SqliteStatement& recordset, bool gridLines,
                               bool ajustar) {
    Q_UNUSED(gridLines)
    SqliteCells cells(recordset);
    return load(list, cells, ajustar);
}

template <class Cells> bool c_Listview::load(ui::ListView* list, Cells& source, bool ajustar) {
    const int fieldCount = source.fieldCount();
    QStringList fields;
    for (int i = 0; i < fieldCount; ++i)
        fields << source.fieldName(i);

    // Pre-scan: field names into the owner's combos, widths from the values. The rows read
    // here are kept and shown below, so the result is read once.
    m_recordTotal = 0;
    if (ajustar) {
        m_columnWidths = QVector<int>(fieldCount, 0);
        // Combos are filled only when there is an owner and its comboLoad() is 0.
        const bool fillCombos = m_owner && m_owner->comboLoad() == 0;
        for (int i = 0; i < fieldCount; ++i) {
            // A column starts at the length of its field name in UTF-16 units.
            m_columnWidths[i] = int(fields[i].size());
            if (fillCombos) {
                if (auto* combo = m_owner->searchByCombo()) combo->addItemText(fields[i]);
                if (auto* combo = m_owner->sortByCombo()) combo->addItemText(fields[i]);
            }
        }
    }
    // The rows shown so far go first: a big list is not held twice while the new one is read.
    list->clear();
    ui::ListModel::RowSet rows;
    // cells holds views, so the "(Null)" text must outlive them; a static string does.
    static const QString null = QStringLiteral("(Null)");
    // At least one slot is kept, so the array is never empty.
    QVarLengthArray<QStringView, 16> cells(std::max(1, fieldCount));
    while (source.next()) {
        for (int j = 0; j < fieldCount; ++j) {
            const std::optional<QStringView> value = source.cell(j);
            if (!value) {
                cells[j] = null;
                continue;
            }
            QStringView text = *value;
            // Widths are measured on the full value before it is cut, so a long value brings its
            // column to m_maxChar.
            if (ajustar) FitColumnWidth(text, j, m_maxChar);
            // The first column is never cut. Other columns are cut only after a cheap length check
            // in units, and are then cut by characters.
            if (j > 0 && text.size() > m_maxChar) text = TextWidth::leftCharacters(text, m_maxChar);
            cells[j] = text;
        }
        rows.append(cells.constData(), cells.size());
        ++m_recordTotal;
        // Only the reporting copy, and only while measuring, reports each record to the owner.
        if (m_copy == Copy::Reporting && ajustar && m_owner) m_owner->UpdateProgressValue();
    }
    // A read error is thrown here, after the list was cleared and before the columns are rebuilt.
    source.finish();

    // Saved so that showColumns and showLoadedAgain can rebuild the same columns later.
    m_loadedFields = fields;
    m_loadedTwips.clear();
    for (int i = 0; i < fieldCount; ++i)
        m_loadedTwips << (ajustar ? int(std::lround(m_columnWidths[i] * kTwipsPerCharacter))
                                  : kDefaultColumnTwips);
    showColumns(list);
    // Without rows, the new columns are shown and the progress bar is left as it is.
    if (rows.empty()) return false;
    list->listModel()->replaceRows(std::move(rows));
    endProgress();
    return true;
}

void c_Listview::showColumns(ui::ListView* list) const {
    list->clearColumns();
    // The columns are new: a sort mark left from a header click would claim an order the
    // rows no longer have.
    list->setSortMark(0, list->sortOrder());
    // Forces Verdana at the list's current point size. The font is set only when it differs, so an
    // unchanged list gets no font change.
    const QFont font(QStringLiteral("Verdana"), list->font().pointSize());
    if (list->font() != font) list->setFont(font);
    for (int i = 0; i < m_loadedFields.size(); ++i)
        list->addColumn(m_loadedFields[i], m_loadedTwips[i]);
}

bool c_Listview::showLoadedAgain(ui::ListView* list) {
    // Only the number of columns is compared with the last load.
    if (!list || list->columnCount() != m_loadedFields.size()) return false;
    ui::ListModel* model = list->listModel();
    // The rows are taken out while the columns are rebuilt by showColumns, and are then put back
    // in the same order.
    ui::ListModel::RowSet rows = model->takeRows();
    showColumns(list);
    const bool any = !rows.empty();
    if (any) model->replaceRows(std::move(rows));
    endProgress();
    return any;
}

} // namespace lists
