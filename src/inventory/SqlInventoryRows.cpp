#include "inventory/SqlInventoryRows.h"

#include "inventory/InventoryKind.h"
#include "platform/db/SqlServer.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace inventory {

namespace {

const QString kInventories = QStringLiteral("Vastelin_Inventories");

bool hasColumn(const QStringList& tableColumns, const QString& name) {
    return tableColumns.contains(name, Qt::CaseInsensitive);
}

} // namespace

SqlInventoryRows::SqlInventoryRows(const InventoryKind& kind) : m_kind(kind) {}

SqlInventoryRows::~SqlInventoryRows() {
    // A computer cut short (the window closed) keeps the rows it recorded.
    if (m_open) commit();
}

bool SqlInventoryRows::open(const SqlLogin& login) {
    m_connection = std::make_unique<db::SqlServerConnection>();
    if (m_kind.sqlInsertTable.isEmpty() ||
        !m_connection->open(login.instance, login.user, login.password, kInventories)) {
        m_connection.reset();
        return false;
    }
    m_tableColumns = m_connection->columns(m_kind.sqlInsertTable);
    if (m_tableColumns.isEmpty()) {
        m_connection.reset();
        return false;
    }
    m_open = true;
    return true;
}

void SqlInventoryRows::addItem(const QDate& date, const QString& domain, const QString& computer,
                               const QStringList& values) {
    if (!m_open) return;
    m_rows.append({QVariant(date), domain, computer, m_kind.sqlDataColumns(), values});
}

void SqlInventoryRows::addMarker(const QString& domain, const QString& computer,
                                 const QString& marker) {
    if (!m_open) return;
    const QStringList columns = m_kind.sqlMarkerColumnList();
    m_rows.append({QVariant(), domain, computer, columns, QStringList(columns.size(), marker)});
}

bool SqlInventoryRows::commit() {
    if (!m_open) return false;
    m_open = false;
    bool stored = true;
    if (!m_rows.isEmpty()) {
        QSqlDatabase db = m_connection->database();
        if (db.transaction()) {
            stored = writeAll(true);
            if (stored && !db.commit()) stored = false;
            if (!stored) {
                // One server drops the whole transaction at a refused row: store what the table
                // takes, row by row.
                db.rollback();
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
    if (!inTransaction) {
        for (const Row& row : m_rows) {
            const Insert insert = insertOf(row);
            if (!insert.names.isEmpty() && !execute(insert.names, {}, &insert.values)) all = false;
        }
        return all;
    }
    // In the transaction, runs of rows with the same columns go as one batch.
    QStringList names;
    QList<QVariantList> columns;
    auto flush = [&] {
        if (names.isEmpty() || columns.isEmpty() || columns.first().isEmpty()) return true;
        const bool ok = execute(names, columns, nullptr);
        for (QVariantList& c : columns)
            c.clear();
        return ok;
    };
    for (const Row& row : m_rows) {
        const Insert insert = insertOf(row);
        if (insert.names.isEmpty()) continue;
        if (insert.names != names) {
            if (!flush()) return false;
            names = insert.names;
            columns = QList<QVariantList>(names.size());
        }
        for (int i = 0; i < insert.values.size(); ++i)
            columns[i] << insert.values[i];
    }
    return flush();
}

SqlInventoryRows::Insert SqlInventoryRows::insertOf(const Row& row) const {
    Insert out;
    auto add = [&](const QString& name, const QVariant& value) {
        if (!hasColumn(m_tableColumns, name)) return;
        out.names << name;
        out.values << value;
    };
    if (!row.date.isNull()) add(QStringLiteral("Insert_Date"), row.date);
    add(QStringLiteral("Domain"), row.domain);
    add(QStringLiteral("Computer"), row.computer);
    for (int i = 0; i < row.columns.size(); ++i)
        add(row.columns[i], row.values.value(i));
    return out;
}

bool SqlInventoryRows::execute(const QStringList& names, const QList<QVariantList>& batch,
                               const QVariantList* single) {
    // Names are the kind's own, written unquoted: the two servers quote identifiers
    // differently, and unquoted names match on both.
    const QString sql = QStringLiteral("INSERT INTO ") + m_kind.sqlInsertTable +
                        QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") +
                        QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QLatin1Char(')');
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        QSqlQuery prepared(m_connection->database());
        if (!prepared.prepare(sql)) return false;
        found = m_statements.insert(sql, prepared);
    }
    QSqlQuery& q = found.value();
    if (single) {
        for (int i = 0; i < single->size(); ++i)
            q.bindValue(i, single->at(i));
        return q.exec();
    }
    for (int i = 0; i < batch.size(); ++i)
        q.bindValue(i, batch[i]);
    return q.execBatch();
}

} // namespace inventory
