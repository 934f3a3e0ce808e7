/*
 * Loads a filtered or whole table into memory once and walks it with a position that may step one
 * place off either end. open fills three parallel vectors per row (the rowid, the joined text and
 * the value offsets) plus a lower-case name index, and value reads from them. deleteCurrent
 * removes a row from both the table and the vectors, setting a flag that the next moveNext clears
 * instead of stepping.
 */
#include "alerts/AlertCursor.h"

#include "platform/db/SqlText.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace alerts {

namespace {

[[noreturn]] void noCurrentRule() {
    throw files::runtimeError(files::kNoCurrentRecord);
}

} // namespace

void AlertCursor::open(const QSqlDatabase& database, const QString& table, const QString& column,
                       const QString& value) {
    // Closing first means a prepare or execution failure leaves the cursor closed and empty,
    // rather than holding part of the old snapshot.
    close();
    QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(db::quoteIdentifier(table));
    if (!column.isEmpty()) sql += QStringLiteral(" WHERE %1 = ?").arg(db::quoteIdentifier(column));
    sql += QStringLiteral(" ORDER BY rowid");
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw PlatformError(db::kQueryFailed, query.lastError().text());
    if (!column.isEmpty()) query.addBindValue(db::sqliteText(value));
    db::execOrThrow(query);

    const QSqlRecord record = query.record();
    // Column 0 of the result is the rowid selected ahead of *, so table columns start at 1 and
    // each is indexed at its position minus one. When two names differ only in case, the later
    // column wins.
    m_columnCount = record.count() - 1;
    for (int c = 0; c < m_columnCount; ++c)
        m_columns.insert(record.fieldName(c + 1).toLower(), c);
    QString joined;
    while (query.next()) {
        joined.clear();
        // Offsets for one row: values "ab", null and "c" join to "abc" with bounds 0, 2, 2, 3, so
        // the second value reads as mid(2, 0), the empty text.
        m_bounds.push_back(0);
        for (int c = 0; c < m_columnCount; ++c) {
            joined += query.value(c + 1).toString(); // null reads as ""
            m_bounds.push_back(qint32(joined.size()));
        }
        m_rowids.push_back(query.value(0).toLongLong());
        m_texts.push_back(joined);
        m_texts.back().squeeze();
    }
    // next() also returns false on a fetch error; such an error discards the rows read so far.
    if (query.lastError().isValid()) {
        const QString text = query.lastError().text();
        close();
        throw PlatformError(db::kQueryFailed, text);
    }
    m_table = table;
    m_pos = 0;
    m_onDeleted = false;
    m_open = true;
}

void AlertCursor::close() {
    m_open = false;
    m_table.clear();
    m_columns.clear();
    m_columnCount = 0;
    m_rowids.clear();
    m_texts.clear();
    m_bounds.clear();
    m_pos = 0;
    m_onDeleted = false;
}

int AlertCursor::position() const {
    if (m_rowids.empty()) return kPositionUnknown;
    if (m_pos < 0) return kPositionBof;
    if (m_pos >= count()) return kPositionEof;
    return m_pos + 1;
}

void AlertCursor::moveFirst() {
    m_onDeleted = false;
    m_pos = 0;
}

void AlertCursor::moveLast() {
    m_onDeleted = false;
    // On an empty snapshot this stays at 0, which bof and eof both still report as off the rules.
    m_pos = std::max(0, count() - 1);
}

void AlertCursor::moveNext() {
    // After a delete the next rule already stands where the deleted one stood.
    if (m_onDeleted) {
        m_onDeleted = false;
        return;
    }
    // Stops at count, one step past the last rule; movePrevious likewise stops at -1.
    if (m_pos < count()) ++m_pos;
}

void AlertCursor::movePrevious() {
    m_onDeleted = false;
    if (m_pos >= 0) --m_pos;
}

bool AlertCursor::hasColumn(const QString& column) const {
    return m_columns.contains(column.toLower());
}

void AlertCursor::requireCurrent() const {
    if (!m_open || bof() || eof() || m_onDeleted) noCurrentRule();
}

QString AlertCursor::value(const QString& column) const {
    requireCurrent();
    const auto it = m_columns.constFind(column.toLower());
    if (it == m_columns.cend())
        throw files::runtimeError(files::kItemNotFound);
    const size_t base = size_t(m_pos) * size_t(m_columnCount + 1);
    const qint32 from = m_bounds[base + size_t(*it)];
    const qint32 to = m_bounds[base + size_t(*it) + 1];
    return m_texts[size_t(m_pos)].mid(from, to - from);
}

qint64 AlertCursor::currentRowid() const {
    requireCurrent();
    return m_rowids[size_t(m_pos)];
}

void AlertCursor::deleteCurrent(const QSqlDatabase& database) {
    requireCurrent();
    QSqlQuery query(database);
    if (!query.prepare(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::quoteIdentifier(m_table))))
        throw PlatformError(db::kQueryFailed, query.lastError().text());
    query.addBindValue(m_rowids[size_t(m_pos)]);
    db::execOrThrow(query);
    if (query.numRowsAffected() < 1)
        throw PlatformError(db::kQueryFailed,
                            QStringLiteral("The rule is no longer in the table."));
    const size_t row = size_t(m_pos);
    const size_t width = size_t(m_columnCount + 1);
    m_rowids.erase(m_rowids.begin() + std::ptrdiff_t(row));
    m_texts.erase(m_texts.begin() + std::ptrdiff_t(row));
    m_bounds.erase(m_bounds.begin() + std::ptrdiff_t(row * width),
                   m_bounds.begin() + std::ptrdiff_t((row + 1) * width));
    // After the erase, m_pos already indexes the following rule, or equals count if the deleted
    // rule was last. The flag blocks reading it until a move.
    m_onDeleted = true;
}

} // namespace alerts
