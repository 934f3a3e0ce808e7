#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class QElapsedTimer;
class QSqlQuery;

namespace db {

// One local database (a SQLite file standing in for an Access file) on a connection of its
// own, closed and removed when the object goes. Queries made on it must be gone first.
// Every connection runs the file in write-ahead-log mode (files "-wal" and "-shm" beside it):
// readers never wait for a writer, a commit costs no fsync, and a crash loses nothing
// committed. A statement that meets another writer's lock waits up to the busy timeout.
class LocalDatabase {
public:
    // Writers need the file read-write. A reader also takes a file it can only read: in
    // write-ahead-log mode SQLite cannot open a database read-write in a read-only folder,
    // where it could not make its "-shm" file.
    enum class Access { ReadWrite, ReadOnlyAllowed };

    LocalDatabase();
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    // The SQLite file standing for an Access sub-path of the program folder:
    // "\Inventory\Inventory.mdb" -> <program folder>/Inventory/Inventory.sqlite.
    static QString pathFor(const QString& accessSubPath);

    // Opens an existing database read-write; never creates one. Throws PlatformError when the
    // file is missing or is no database. With ReadOnlyAllowed, a file that cannot be opened
    // read-write for want of a writable folder is opened for reading (isReadOnly()).
    void open(const QString& path, Access access = Access::ReadWrite);
    // Sets up a QSQLITE connection the way every local connection runs (busy timeout, WAL,
    // synchronous NORMAL) and opens it; false with the driver's text in `failure` (and
    // SQLite's result code in `code`). For the few places that add a connection themselves
    // (creating a database from its schema).
    static bool openConnection(QSqlDatabase& db, QString* failure, QString* code = nullptr);

    // How long a statement waits for another connection's write lock before it fails.
    static constexpr int kDefaultBusyTimeoutMs = 3000;
    static void setBusyTimeoutMs(int ms); // tests: a lock fails at once
    static int busyTimeoutMs();
    // The pause between two tries of execWaiting() and foldLog().
    static constexpr int kWaitStepMs = 10;
    void close();
    bool isOpen() const;
    // Opened for reading only: nothing can be written through this connection.
    bool isReadOnly() const { return m_readOnly; }
    // The system's error behind the last failed open(); 0 when there was none or it is unknown.
    int systemError() const { return m_systemError; }
    // Why the last open() failed in the database's words, without the path ("file is not a
    // database"); empty when it opened.
    const QString& openFailure() const { return m_openFailure; }

    QSqlDatabase database() const;
    const QString& connectionName() const { return m_name; }
    const QString& path() const { return m_path; }

    QStringList tables() const;
    // Column names in table order; empty when the table does not exist.
    QStringList columns(const QString& table) const;

    // Called between the short waits of execWaiting() and foldLog() (the window lets the
    // console paint); none: they wait inside SQLite in one go.
    void setWaitCallback(std::function<void()> wait);
    // True while the wait callback runs for a statement that waits for another connection's
    // lock (a test lets the lock go from a turn taken in that wait).
    static bool waitingForALock();
    // Runs sql on q (a query of this connection). One that meets another connection's lock is
    // tried again after short waits, up to the busy timeout in all: the same outcome as one
    // long wait, but the wait callback runs in between.
    bool execWaiting(QSqlQuery& q, const QString& sql);
    // Folds the write-ahead log into the file and empties it (a TRUNCATE checkpoint), so the
    // file alone holds every commit. Waits as execWaiting() for the other connections; false
    // with SQLite's text in `failure` when the log could not be folded whole.
    bool foldLog(QString* failure);
    // Folds the logs a killed program left beside the databases of the program folder `folder`
    // (its Databases and Inventory folders); a log in use by a running program is left to it.
    // The databases whose log stays, with the reason.
    static QStringList foldLeftoverLogs(const QString& folder);

private:
    bool connect(const QString& databaseName, const QString& options, QString* failure,
                 QString* code, int* systemError = nullptr);
    void setBusyTimeout(int ms);
    // Between two tries: false once the busy timeout has passed, else the wait callback and a
    // short sleep.
    bool waitStep(const QElapsedTimer& waited);
    QString m_name;
    QString m_path;
    bool m_readOnly = false;
    int m_systemError = 0;
    QString m_openFailure;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
    std::function<void()> m_wait;
};

} // namespace db
