#pragma once

#include "platform/db/SqlServer.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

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

    // Keeps the SQL Server sessions of a run from its first call to its end, when they are
    // logged out: every computer's calls reuse them instead of logging in again.
    [[nodiscard]] static db::SqlServerHold holdForRun();

    // Connects and reads the temp table's columns. False when the database or the table
    // cannot be used: error() then says why (none for a kind without a temp table).
    bool open(const SqlLogin& login);
    // An item: its date, domain, computer and data texts in the kind's SQL column order.
    void addItem(const QDate& date, const QString& domain, const QString& computer,
                 const QStringList& values);
    // A marker row: no date, the marker in each of the kind's marker columns.
    void addMarker(const QString& domain, const QString& computer, const QString& marker);
    // Writes the rows and closes the connection. False when any row could not be stored (the
    // rows the table takes are kept, as for a computer whose rows go in as it goes).
    bool commit();
    // For a computer about to be marked: writes its rows in one transaction, beside whatever
    // earlier runs stored, and keeps it open for finish() or abandon(). False when any row
    // could not be stored: the transaction is then taken back whole and the connection closed,
    // so none of the computer's rows is in.
    bool stage();
    // In the staged transaction: deletes the computer's rows from the kind's main table;
    // `found` says whether it had any. False when the server refused (error()).
    bool purgeMain(const QString& computer, bool& found);
    // Commits the staged transaction and closes; false when the server refused (error()).
    bool finish();
    // Takes the staged transaction back and closes. Nothing once finished.
    void abandon();
    // Why the last open(), commit(), stage(), purgeMain() or finish() failed, as the server
    // said it (no password).
    const QString& error() const { return m_error; }

private:
    // One row as it goes in: the columns the table has and their values.
    struct Insert {
        QStringList names;
        QVariantList values;
    };
    void add(const QVariant& date, const QString& domain, const QString& computer,
             const QStringList& columns, const QStringList& values);
    // The rows in one transaction, left open for finish() or abandon(); false at the first
    // refused row, the transaction then still to be taken back.
    bool writeStaged();
    bool writeInTransaction();
    // Every row on its own; false when any was refused.
    bool writeEach();
    bool execute(const Insert& row);
    bool execBound(const QString& sql, const QString& value, qint64* count = nullptr);
    void fail(const QSqlError& error);
    void close();

    const InventoryKind& m_kind;
    std::unique_ptr<db::SqlServerConnection> m_connection;
    QStringList m_tableColumns;
    QList<Insert> m_rows;
    QHash<QString, QSqlQuery> m_statements; // prepared once per column set
    bool m_open = false;
    bool m_staged = false; // a transaction awaits finish() or abandon()
    QString m_error;
};

} // namespace inventory
