#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <memory>
#include <thread>

// The private PostgreSQL server that ./test starts (tests/support/sqlserver/pgserver.sh) and
// that the console reaches as SQL Server: psqlODBC registered as "SQL Server", a login whose
// password holds ";" and "}", the two databases with the tables of data/sql/postgresql.
namespace sqltest {

// Points ODBC and libpq at the server. False (with the reason in skipReason()) when ./test
// could not start it; with VASTELIN_REQUIRE_SQL=1 the calling test fails instead of skipping.
bool start();
QString skipReason();
bool required();

QString instance(); // "127.0.0.1"
QString user();
QString password();

inline constexpr const char* kComputers = "Vastelin_computers";
inline constexpr const char* kInventories = "Vastelin_Inventories";

// Runs one statement as the test login, values bound in order; fails the test on error.
void exec(const char* database, const QString& sql, const QVariantList& values = {});
// Every row of a query, each cell as text: NULL "<NULL>", booleans "0"/"1", timestamps
// "yyyy-MM-dd HH:mm:ss", dates "yyyy-MM-dd".
QList<QStringList> rows(const char* database, const QString& sql, const QVariantList& values = {});
// Restarts the server on its port: every open connection, pooled ones included, is cut.
bool restart();
// Empties computer_inv and every table of the inventories database.
void clear();
// The test login's sessions on the server, besides the one asking. A session the console let
// go ends a moment later: compare with QTRY_COMPARE.
int sessionsLeft();

// A lock taken by `statement` (LOCK TABLE, SELECT ... FOR UPDATE) in a transaction of a session
// of its own, held until the object goes: every other statement that needs it waits. Should a
// test hang on it, the server ends the lock after a minute.
class HeldLock {
public:
    HeldLock(const char* database, const QString& statement);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    QString m_name;
};

// An exclusive lock on a table.
class TableLock : public HeldLock {
public:
    TableLock(const char* database, const QString& table)
        : HeldLock(database, QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table)) {}
};

// `statement` (a DELETE, an UPDATE) run in a transaction of a session of its own, and committed
// once another session waits on a row or table it holds: a change that lands between a read of
// the other session and its write. Should no session ever wait, it commits after a minute.
class CommitWhenWaitedOn {
public:
    CommitWhenWaitedOn(const char* database, const QString& statement);
    ~CommitWhenWaitedOn();
    CommitWhenWaitedOn(const CommitWhenWaitedOn&) = delete;
    CommitWhenWaitedOn& operator=(const CommitWhenWaitedOn&) = delete;
    // Waits for the commit; true when it came under another session's wait.
    bool committedUnderAWait();

private:
    void waitForAWaiter(QSqlQuery& q);

    std::thread m_thread;
    std::atomic<bool> m_underAWait{false};
};

// The server's main process stopped (SIGSTOP) until the object goes: a login is accepted by
// the system but never answered. Should a test hang, the server goes on after a minute.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    bool stopped() const { return m_pid > 0; }

private:
    struct Watchdog;
    qint64 m_pid = 0;
    std::unique_ptr<Watchdog> m_watchdog;
};

// The logins that must fail, as the rows of a QtTest data table with the columns instance, user
// and password; an empty user or password stands for the test login's own.
void failedLogins_data();

} // namespace sqltest

// Skips (or, where the server is required, fails) a test without the server.
#define SQLTEST_START_OR_SKIP()                                                                    \
    do {                                                                                           \
        if (!sqltest::start()) {                                                                   \
            if (sqltest::required()) QFAIL(qPrintable(sqltest::skipReason()));                     \
            QSKIP(qPrintable(sqltest::skipReason()));                                              \
        }                                                                                          \
    } while (false)
