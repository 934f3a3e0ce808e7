/*
 * Buffers one computer's inventory rows for a kind's insert table and writes them to the
 * inventories database over a connection opened per computer. open() reads the table's column
 * names, and addItem() and addMarker() build Insert rows that name only those columns. commit()
 * tries one transaction; if that fails, it rolls back and stores each row on its own. stage()
 * keeps a successful transaction open for purgeMain() and then finish() or abandon(). m_open and
 * m_staged track which step is allowed, and close() drops the rows, cached statements and
 * connection.
 */
#include "inventory/SqlInventoryRows.h"

#include "inventory/InventoryKind.h"
#include "platform/db/SqlServer.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace inventory {

namespace {

// Database name passed to every connection this class opens.
const QString kInventories = QStringLiteral("Vastelin_Inventories");

bool hasColumn(const QStringList& tableColumns, const QString& name) {
    // Case-insensitive, so a kind's "domain" matches a table's "Domain"; the row keeps the kind's
    // spelling.
    return tableColumns.contains(name, Qt::CaseInsensitive);
}

} // namespace

SqlInventoryRows::SqlInventoryRows(const InventoryKind& kind) : m_kind(kind) {}

db::SqlServerHold SqlInventoryRows::holdForRun() {
    return {};
}

SqlInventoryRows::~SqlInventoryRows() {
    // A computer cut short (the window closed) keeps the rows it recorded; a mark that never
    // came takes its staged rows back.
    if (m_open)
        commit();
    else if (m_staged)
        abandon();
}

bool SqlInventoryRows::open(const SqlLogin& login) {
    m_error.clear();
    m_tableColumns.clear();
    // A kind without an insert table opens nothing and leaves error() empty.
    if (m_kind.sqlInsertTable.isEmpty()) return false;
    m_connection = std::make_unique<db::SqlServerConnection>();
    if (!m_connection->open(login.instance, login.user, login.password, kInventories)) {
        m_error = m_connection->errorText();
        m_connection.reset();
        return false;
    }
    {
        // The table's columns, from a query that returns no row: a table locked by another
        // session or renamed fails here, and the server says why.
        QSqlQuery q(m_connection->database());
        q.setForwardOnly(true);
        // WHERE 1 = 0 returns no rows, yet the query's record still carries every column name.
        if (m_connection->exec(q, QStringLiteral("SELECT * FROM ") + m_kind.sqlInsertTable +
                                      QStringLiteral(" WHERE 1 = 0"))) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                m_tableColumns << r.fieldName(i);
            if (m_tableColumns.isEmpty())
                m_error = QStringLiteral("%1 has no columns").arg(m_kind.sqlInsertTable);
        } else {
            m_error = m_connection->describe(q.lastError());
        }
    }
    if (m_tableColumns.isEmpty()) {
        m_connection.reset();
        return false;
    }
    m_open = true;
    return true;
}

void SqlInventoryRows::addItem(const QDate& date, const QString& domain, const QString& computer,
                               const QStringList& values) {
    add(QVariant(date), domain, computer, m_kind.sqlDataColumns(), values);
}

void SqlInventoryRows::addMarker(const QString& domain, const QString& computer,
                                 const QString& marker) {
    const QStringList columns = m_kind.sqlMarkerColumnList();
    // A null QVariant date makes add() leave Insert_Date out; the marker is repeated once per
    // marker column.
    add(QVariant(), domain, computer, columns, QStringList(columns.size(), marker));
}

void SqlInventoryRows::add(const QVariant& date, const QString& domain, const QString& computer,
                           const QStringList& columns, const QStringList& values) {
    // Rows added when no table is open, or after commit() or stage() has begun, are dropped.
    if (!m_open) return;
    Insert row;
    auto set = [&](const QString& name, const QVariant& value) {
        if (!hasColumn(m_tableColumns, name)) return;
        row.names << name;
        row.values << value;
    };
    if (!date.isNull()) set(QStringLiteral("Insert_Date"), date);
    set(QStringLiteral("Domain"), domain);
    set(QStringLiteral("Computer"), computer);
    // values.value(i) yields an empty string past the end: three columns with two values give the
    // third an empty text.
    for (int i = 0; i < columns.size(); ++i)
        set(columns[i], values.value(i));
    if (!row.names.isEmpty()) m_rows.append(row);
}

bool SqlInventoryRows::commit() {
    if (!m_open) return false;
    if (m_rows.isEmpty()) {
        close();
        return true;
    }
    if (writeStaged()) return finish();
    // One server drops the whole transaction at a refused row: store what the table takes,
    // row by row, as an unfinished computer's rows go in.
    const QString reason = m_error;
    m_connection->rollback();
    writeEach();
    // writeEach's failures overwrite m_error through fail(), so the transaction's first reason is
    // put back.
    m_error = reason;
    close();
    return false;
}

bool SqlInventoryRows::stage() {
    if (!m_open) return false;
    if (writeStaged()) return true;
    // All or nothing: a refused row, a timeout or a lost connection takes every row back.
    m_connection->rollback();
    close();
    return false;
}

bool SqlInventoryRows::writeStaged() {
    // m_open goes false first, so no row can be added once writing starts, whatever the outcome.
    m_open = false;
    m_error.clear();
    m_staged = writeInTransaction();
    return m_staged;
}

bool SqlInventoryRows::writeInTransaction() {
    if (!m_connection->transaction()) {
        fail(m_connection->database().lastError());
        if (m_error.isEmpty()) m_error = QStringLiteral("No transaction could be started");
        return false;
    }
    for (const Insert& row : m_rows)
        if (!execute(row)) return false;
    return true;
}

bool SqlInventoryRows::writeEach() {
    bool all = true;
    // execute is evaluated before the && so every row is tried even after one is refused.
    for (const Insert& row : m_rows)
        all = execute(row) && all;
    return all;
}

bool SqlInventoryRows::purgeMain(const QString& computer, bool& found) {
    found = false;
    if (!m_staged) return false;
    qint64 count = 0;
    // UPPER on both sides matches the computer name without regard to case.
    const QString where = QStringLiteral(" WHERE UPPER(Computer) = UPPER(?)");
    if (!execBound(QStringLiteral("SELECT COUNT(*) FROM ") + m_kind.sqlPurgeTable + where, computer,
                   &count))
        return false;
    found = count > 0;
    // With no rows found, the DELETE is skipped and the call succeeds with found false.
    return !found ||
           execBound(QStringLiteral("DELETE FROM ") + m_kind.sqlPurgeTable + where, computer);
}

bool SqlInventoryRows::finish() {
    if (!m_staged) return false;
    // Cleared before the commit so the destructor never rolls back a transaction that was
    // committed or refused.
    m_staged = false;
    const bool committed = m_connection->commit();
    if (!committed) {
        fail(m_connection->database().lastError());
        if (m_error.isEmpty()) m_error = QStringLiteral("The rows could not be committed");
    }
    close();
    return committed;
}

void SqlInventoryRows::abandon() {
    if (!m_staged) return;
    m_staged = false;
    m_connection->rollback();
    close();
}

void SqlInventoryRows::close() {
    m_open = false;
    m_rows.clear();
    m_statements.clear();
    m_connection.reset();
}

bool SqlInventoryRows::execBound(const QString& sql, const QString& value, qint64* count) {
    QSqlQuery q(m_connection->database());
    q.setForwardOnly(true);
    if (!m_connection->prepare(q, sql)) {
        fail(q.lastError());
        return false;
    }
    q.addBindValue(value);
    // When a count is asked for, a query that returns no row is a failure too.
    if (!q.exec() || (count && !q.next())) {
        fail(q.lastError());
        return false;
    }
    if (count) *count = q.value(0).toLongLong();
    return true;
}

void SqlInventoryRows::fail(const QSqlError& error) {
    m_error = m_connection->describe(error);
}

bool SqlInventoryRows::execute(const Insert& row) {
    // Names are the kind's own, written unquoted: the two servers quote identifiers
    // differently, and unquoted names match on both.
    const QString sql =
        QStringLiteral("INSERT INTO ") + m_kind.sqlInsertTable + QStringLiteral(" (") +
        row.names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
        QStringList(row.names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
        QLatin1Char(')');
    // The INSERT text keys the cache: names Domain and Computer give INSERT INTO <table> (Domain,
    // Computer) VALUES (?, ?), and every row naming those columns reuses one prepared query.
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        QSqlQuery prepared(m_connection->database());
        if (!m_connection->prepare(prepared, sql)) {
            fail(prepared.lastError());
            return false;
        }
        found = m_statements.insert(sql, prepared);
    }
    QSqlQuery& q = found.value();
    // Values bind by position, in the same order as row.names.
    for (int i = 0; i < row.values.size(); ++i)
        q.bindValue(i, row.values[i]);
    if (q.exec()) return true;
    fail(q.lastError());
    return false;
}

} // namespace inventory
