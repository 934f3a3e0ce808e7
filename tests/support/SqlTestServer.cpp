/*
 * Reads the server's settings once into a shared table, then reaches the PostgreSQL test server
 * over ODBC through Qt connections named per database and kept for the whole run. exec() and
 * rows() run their statement on that kept connection and retry once on a fresh one when it fails.
 * HeldLock, CommitWhenWaitedOn and SilentServer each open their own uniquely named session, or
 * stop the server process, to set up waits that other sessions then meet. start() must run first,
 * since the login and the ODBC environment come from the settings it reads.
 */
#include "support/SqlTestServer.h"

#include "TestPaths.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <signal.h>

namespace sqltest {

namespace {

// One table for the whole program, filled by start() and read by user(), password() and
// SilentServer; being a function-local static, it is built on its first call.
QHash<QString, QString>& settings() {
    static QHash<QString, QString> values;
    return values;
}

QString& reason() {
    static QString text;
    return text;
}

// Qt keeps one connection per name, so HeldLock and CommitWhenWaitedOn objects alive at the same
// time each need a name of their own; a random UUID gives one.
QString uniqueName() {
    return QStringLiteral("sqltest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// A session of its own on the database, named to tell it from the console's sessions on the
// server; false when it could not be opened.
bool openSession(QSqlDatabase& db, const QString& name, const char* database) {
    // ODBCSYSINI, which start() sets, is where unixODBC finds the driver registered as SQL Server
    // that this connection string names.
    db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    // Braces keep ; and } inside the password part of its value, with each } doubled: a;b}c
    // becomes {a;b}}c}.
    auto braced = [](const QString& v) {
        QString out = v;
        out.replace(QLatin1Char('}'), QStringLiteral("}}"));
        return QLatin1Char('{') + out + QLatin1Char('}');
    };
    db.setDatabaseName(
        QStringLiteral("driver={SQL Server};server=%1;uid=%2;pwd=%3;database=%4")
            .arg(instance(), user(), braced(password()), QString::fromLatin1(database)));
    if (!db.open()) return false;
    // The result is not checked; this name is what sessionsLeft() leaves out of its count.
    QSqlQuery(db).exec(QStringLiteral("SET application_name = 'sqltest'"));
    return true;
}

// The same, or a failed test.
QSqlDatabase openDatabase(const QString& name, const char* database) {
    QSqlDatabase db;
    if (!openSession(db, name, database))
        QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
    return db;
}

// The handle lives in its own block so that no copy of it remains when removeDatabase runs; the
// rollback first ends any open transaction, such as a HeldLock's.
void closeDatabase(const QString& name) {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QStringList& sessionNames() {
    static QStringList names;
    return names;
}

// The tests' own session on the database, kept for the program's length (a login per statement
// costs tens of milliseconds); fresh: a new one, when the server cut the last.
QSqlDatabase session(const char* database, bool fresh = false) {
    // One connection per database, for example sqltest-Vastelin_computers; fresh closes it and
    // reopens it under the same name.
    const QString name = QStringLiteral("sqltest-") + QLatin1String(database);
    if (QSqlDatabase::contains(name)) {
        if (!fresh) return QSqlDatabase::database(name, false);
        closeDatabase(name);
    }
    // The list is checked before the name is added, so the routine is registered only once; it
    // closes every kept session when the application object goes.
    if (sessionNames().isEmpty()) {
        qAddPostRoutine([] {
            for (const QString& n : std::exchange(sessionNames(), {}))
                closeDatabase(n);
        });
    }
    if (!sessionNames().contains(name)) sessionNames() << name;
    return openDatabase(name, database);
}

// Runs `statement` on the tests' session, and once more on a new session when it failed (the
// server cut the session since: a restart, a terminated backend).
template <class Statement> bool onSession(const char* database, Statement statement) {
    if (statement(session(database))) return true; // its handle goes before a new session
    return statement(session(database, true));
}

QString cellText(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("<NULL>");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

} // namespace

bool required() {
    return qEnvironmentVariableIntValue("VASTELIN_REQUIRE_SQL") == 1;
}

bool start() {
    if (!settings().isEmpty()) return true;
    QFile env(QStringLiteral(VASTELIN_SQL_TEST_ENV));
    if (!env.open(QIODevice::ReadOnly)) {
        reason() = QStringLiteral("the test SQL server did not start (see %1 and the pgserver "
                                  "fixture's output)")
                       .arg(env.fileName());
        return false;
    }
    // Each line is split at its first =, so SQL_USER=a=b gives the key SQL_USER and the value a=b;
    // lines with no = or starting with one are skipped, and a repeated key keeps its last value.
    while (!env.atEnd()) {
        const QString line = QString::fromUtf8(env.readLine()).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) settings().insert(line.left(eq), line.mid(eq + 1));
    }
    // Set before any connection is made: ODBC takes its driver registration from this folder, and
    // libpq takes the port from PGPORT.
    qputenv("ODBCSYSINI", settings().value(QStringLiteral("ODBCSYSINI")).toLocal8Bit());
    qputenv("PGPORT", settings().value(QStringLiteral("PGPORT")).toLocal8Bit());
    return true;
}

QString skipReason() {
    return reason();
}

QString instance() {
    return QStringLiteral("127.0.0.1");
}
QString user() {
    return settings().value(QStringLiteral("SQL_USER"));
}
QString password() {
    return settings().value(QStringLiteral("SQL_PASSWORD"));
}

void exec(const char* database, const QString& sql, const QVariantList& values) {
    QString error;
    const bool done = onSession(database, [&](const QSqlDatabase& db) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (q.exec()) return true;
        error = q.lastError().text();
        return false;
    });
    if (!done) QTest::qFail(qPrintable(sql + QStringLiteral(": ") + error), __FILE__, __LINE__);
}

QList<QStringList> rows(const char* database, const QString& sql, const QVariantList& values) {
    QList<QStringList> out;
    QString error;
    const bool done = onSession(database, [&](const QSqlDatabase& db) {
        // The statement may run twice, so the list is emptied first; rows from a failed first try
        // never reach the result, and a second failure returns an empty list.
        out.clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << cellText(q.value(i));
            out << row;
        }
        return true;
    });
    if (!done) QTest::qFail(qPrintable(sql + QStringLiteral(": ") + error), __FILE__, __LINE__);
    return out;
}

bool restart() {
    QProcess p;
    p.start(QStringLiteral(VASTELIN_PGSERVER_SCRIPT),
            {QStringLiteral("restart"), QStringLiteral(VASTELIN_SQL_TEST_DIR)});
    // False on a timeout after a minute, on a crash of the script, or on a non-zero exit.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void clear() {
    // Only computer_inv is emptied in the computers database, while each public table of the
    // inventories database gets a DELETE of its own.
    exec(kComputers, QStringLiteral("DELETE FROM computer_inv"));
    const QList<QStringList> tables =
        rows(kInventories, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                          "WHERE table_schema = 'public'"));
    for (const QStringList& t : tables)
        exec(kInventories, QStringLiteral("DELETE FROM ") + t.value(0));
}

int sessionsLeft() {
    // An empty result falls to 0, because QList::value gives an empty value when the index is out
    // of range.
    return rows(kComputers,
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE usename = ? AND "
                               "application_name <> 'sqltest'"),
                {user()})
        .value(0)
        .value(0)
        .toInt();
}

// The transaction is never committed, and closeDatabase in the destructor rolls it back. SET LOCAL
// holds only inside this transaction.
HeldLock::HeldLock(const char* database, const QString& statement) : m_name(uniqueName()) {
    QSqlDatabase db = openDatabase(m_name, database);
    QSqlQuery q(db);
    if (!db.transaction() ||
        !q.exec(QStringLiteral("SET LOCAL idle_in_transaction_session_timeout = '60s'")) ||
        !q.exec(statement))
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
}

HeldLock::~HeldLock() {
    closeDatabase(m_name);
}

// Until another session waits on a lock the session of `q` holds, or a minute has gone.
// pg_locks is read afresh at every call, inside a transaction too.
void CommitWhenWaitedOn::waitForAWaiter(QSqlQuery& q) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        // Looks for ungranted locks whose blocking backends include this session, polling every
        // millisecond.
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND "
                                  "pg_backend_pid() = ANY(pg_blocking_pids(pid))")) &&
            q.next() && q.value(0).toInt() > 0) {
            // Set only here, so after a minute with no waiter it stays false and the commit
            // follows anyway.
            m_underAWait = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

CommitWhenWaitedOn::CommitWhenWaitedOn(const char* database, const QString& statement) {
    // get() blocks the constructor until the thread reports, with an empty text on success, so the
    // statement's locks are already held when the test goes on.
    std::promise<QString> ran;
    std::future<QString> failure = ran.get_future();
    // A connection lives in the thread that opened it: the session is the thread's own.
    m_thread = std::thread([this, database, statement, ran = std::move(ran)]() mutable {
        const QString name = uniqueName();
        {
            QSqlDatabase db;
            if (!openSession(db, name, database)) {
                ran.set_value(db.lastError().text());
            } else {
                QSqlQuery q(db);
                if (!db.transaction() || !q.exec(statement)) {
                    ran.set_value(q.lastError().text() + db.lastError().text());
                } else {
                    ran.set_value({});
                    waitForAWaiter(q);
                    db.commit();
                }
            }
            db.close();
        }
        // Runs once db has left its block, so no handle to the connection is left when it is
        // removed.
        QSqlDatabase::removeDatabase(name);
    });
    const QString why = failure.get();
    if (!why.isEmpty()) QTest::qFail(qPrintable(why), __FILE__, __LINE__);
}

CommitWhenWaitedOn::~CommitWhenWaitedOn() {
    if (m_thread.joinable()) m_thread.join();
}

bool CommitWhenWaitedOn::committedUnderAWait() {
    // After the join the thread is done, so the flag holds its final value.
    if (m_thread.joinable()) m_thread.join();
    return m_underAWait;
}

struct SilentServer::Watchdog {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};

SilentServer::SilentServer() {
    QFile file(settings().value(QStringLiteral("POSTMASTER_PID_FILE")));
    if (!file.open(QIODevice::ReadOnly)) return;
    // A missing file, a bad number or a failed SIGSTOP leaves m_pid at 0, so stopped() is false
    // and the destructor does nothing.
    const qint64 pid = QString::fromLatin1(file.readLine()).trimmed().toLongLong();
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0) return;
    m_pid = pid;
    m_watchdog = std::make_unique<Watchdog>();
    Watchdog* w = m_watchdog.get();
    w->thread = std::thread([w, pid] {
        std::unique_lock lock(w->mutex);
        // The predicate covers spurious wake-ups and a done that was set before the wait began;
        // only a full 60 seconds without done makes the watchdog resume the server itself.
        if (!w->ended.wait_for(lock, std::chrono::seconds(60), [w] { return w->done; }))
            ::kill(pid_t(pid), SIGCONT);
    });
}

SilentServer::~SilentServer() {
    if (!m_watchdog) return;
    {
        // done is set under the mutex so the predicate cannot miss it; after the join, SIGCONT
        // goes out whether or not the watchdog already sent it.
        std::lock_guard lock(m_watchdog->mutex);
        m_watchdog->done = true;
    }
    m_watchdog->ended.notify_all();
    m_watchdog->thread.join();
    ::kill(pid_t(m_pid), SIGCONT);
}

void failedLogins_data() {
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // The password holds ; and } to test the bracing; the last row tries to slip a second keyword
    // in through the server field.
    QTest::newRow("wrong password") << "127.0.0.1"
                                    << ""
                                    << "Wr0ng;pass}word";
    QTest::newRow("wrong user") << "127.0.0.1"
                                << "nobody_here"
                                << "";
    QTest::newRow("no server there") << "127.0.0.2"
                                     << ""
                                     << "";
    QTest::newRow("keyword smuggled in the instance") << "127.0.0.1;database=postgres"
                                                      << ""
                                                      << "";
}

} // namespace sqltest
