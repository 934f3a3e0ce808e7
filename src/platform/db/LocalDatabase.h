#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// One local database (a SQLite file standing in for an Access file) on a connection of its
// own, closed and removed when the object goes. Queries made on it must be gone first.
// Every connection runs the file in write-ahead-log mode (files "-wal" and "-shm" beside it):
// readers never wait for a writer, a commit costs no fsync, and a crash loses nothing
// committed. A statement that meets another writer's lock waits up to the busy timeout.
class LocalDatabase {
public:
    LocalDatabase();
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    // The SQLite file standing for an Access sub-path of the program folder:
    // "\Inventory\Inventory.mdb" -> <program folder>/Inventory/Inventory.sqlite.
    static QString pathFor(const QString& accessSubPath);

    // Opens an existing database read-write; never creates one. Throws PlatformError when the
    // file is missing or is no database.
    void open(const QString& path);
    // Sets up a QSQLITE connection the way every local connection runs (busy timeout, WAL,
    // synchronous NORMAL) and opens it; false with the driver's text in `failure`. For the few
    // places that add a connection themselves (creating a database from its schema).
    static bool openConnection(QSqlDatabase& db, QString* failure);

    // How long a statement waits for another connection's write lock before it fails.
    static constexpr int kDefaultBusyTimeoutMs = 3000;
    static void setBusyTimeoutMs(int ms); // tests: a lock fails at once
    static int busyTimeoutMs();
    void close();
    bool isOpen() const;

    QSqlDatabase database() const;
    const QString& connectionName() const { return m_name; }
    const QString& path() const { return m_path; }

    QStringList tables() const;
    // Column names in table order; empty when the table does not exist.
    QStringList columns(const QString& table) const;

private:
    QString m_name;
    QString m_path;
};

} // namespace db
