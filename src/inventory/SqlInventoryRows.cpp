#include "inventory/SqlInventoryRows.h"

#include "inventory/InventoryKind.h"
#include "platform/db/SqlServer.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace inventory {

namespace {

const QString kInventories = QStringLiteral("Vastelin_Inventories");

QString errorText(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

bool hasColumn(const QStringList& tableColumns, const QString& name) {
    return tableColumns.contains(name, Qt::CaseInsensitive);
}

} // namespace

SqlInventoryRows::SqlInventoryRows(const InventoryKind& kind) : m_kind(kind) {}

db::SqlServerHold SqlInventoryRows::holdForRun() {
    return {};
}

SqlInventoryRows::~SqlInventoryRows() {
    // A computer cut short (the window closed) keeps the rows it recorded.
    if (m_open) commit();
}

bool SqlInventoryRows::open(const SqlLogin& login) {
    m_error.clear();
    m_tableColumns.clear();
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
        if (m_connection->exec(q, QStringLiteral("SELECT * FROM ") + m_kind.sqlInsertTable +
                                      QStringLiteral(" WHERE 1 = 0"))) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                m_tableColumns << r.fieldName(i);
            if (m_tableColumns.isEmpty())
                m_error = QStringLiteral("%1 has no columns").arg(m_kind.sqlInsertTable);
        } else {
            m_error = m_connection->scrub(errorText(q.lastError()));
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
    add(QVariant(), domain, computer, columns, QStringList(columns.size(), marker));
}

void SqlInventoryRows::add(const QVariant& date, const QString& domain, const QString& computer,
                           const QStringList& columns, const QStringList& values) {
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
    for (int i = 0; i < columns.size(); ++i)
        set(columns[i], values.value(i));
    if (!row.names.isEmpty()) m_rows.append(row);
}

bool SqlInventoryRows::commit() {
    if (!m_open) return false;
    m_open = false;
    m_error.clear();
    bool stored = true;
    if (!m_rows.isEmpty()) {
        if (m_connection->transaction()) {
            stored = writeAll(true);
            if (stored && !m_connection->commit()) {
                stored = false;
                m_error = m_connection->scrub(errorText(m_connection->database().lastError()));
            }
            if (!stored) {
                // One server drops the whole transaction at a refused row: store what the table
                // takes, row by row.
                m_connection->rollback();
                writeAll(false);
            }
        } else {
            stored = writeAll(false);
        }
    }
    m_rows.clear();
    m_statements.clear();
    m_connection.reset();
    return stored;
}

bool SqlInventoryRows::writeAll(bool inTransaction) {
    bool all = true;
    for (const Insert& row : m_rows) {
        if (execute(row)) continue;
        all = false;
        if (inTransaction) break;
    }
    return all;
}

bool SqlInventoryRows::execute(const Insert& row) {
    // Names are the kind's own, written unquoted: the two servers quote identifiers
    // differently, and unquoted names match on both.
    const QString sql =
        QStringLiteral("INSERT INTO ") + m_kind.sqlInsertTable + QStringLiteral(" (") +
        row.names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
        QStringList(row.names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
        QLatin1Char(')');
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        QSqlQuery prepared(m_connection->database());
        if (!m_connection->prepare(prepared, sql)) {
            m_error = m_connection->scrub(errorText(prepared.lastError()));
            return false;
        }
        found = m_statements.insert(sql, prepared);
    }
    QSqlQuery& q = found.value();
    for (int i = 0; i < row.values.size(); ++i)
        q.bindValue(i, row.values[i]);
    if (q.exec()) return true;
    m_error = m_connection->scrub(errorText(q.lastError()));
    return false;
}

} // namespace inventory
