#pragma once

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace db {
class SqlServerConnection;
}

namespace inventory {

struct InventoryKind;

// The SQL Server login a window's SQL steps use: read from the discovery dialog that started
// the run, each time a database is opened.
struct SqlLogin {
    QString instance;
    QString user;
    QString password;
};

// One computer's rows for the kind's temp table in the inventories database. The rows are
// kept until the computer ends and then written in one transaction; only the kind's columns
// the table has are named, so a column the table lacks is left out.
class SqlInventoryRows {
public:
    explicit SqlInventoryRows(const InventoryKind& kind);
    ~SqlInventoryRows();
    SqlInventoryRows(const SqlInventoryRows&) = delete;
    SqlInventoryRows& operator=(const SqlInventoryRows&) = delete;

    // Connects and reads the temp table's columns. False when the database or the table
    // cannot be used.
    bool open(const SqlLogin& login);
    // An item: its date, domain, computer and data texts in the kind's SQL column order.
    void addItem(const QDate& date, const QString& domain, const QString& computer,
                 const QStringList& values);
    // A marker row: no date, the marker in each of the kind's marker columns.
    void addMarker(const QString& domain, const QString& computer, const QString& marker);
    // Writes the rows and closes the connection. False when any row could not be stored (the
    // rows the table takes are kept).
    bool commit();
    int pendingRows() const { return int(m_rows.size()); }

private:
    struct Row {
        QVariant date; // null for a marker row
        QString domain;
        QString computer;
        QStringList columns; // the kind's names of the values below
        QStringList values;
    };
    struct Insert {
        QStringList names; // the row's columns the table has
        QVariantList values;
    };
    bool writeAll(bool inTransaction);
    Insert insertOf(const Row& row) const;
    // One row (single) or a batch of rows (one list of values per column).
    bool execute(const QStringList& names, const QList<QVariantList>& batch,
                 const QVariantList* single);

    const InventoryKind& m_kind;
    std::unique_ptr<db::SqlServerConnection> m_connection;
    QStringList m_tableColumns;
    QList<Row> m_rows;
    QHash<QString, QSqlQuery> m_statements; // prepared once per column set
    bool m_open = false;
};

} // namespace inventory
