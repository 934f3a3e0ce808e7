#include "platform/db/SqlServer.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimer>

#include <sql.h>
#include <sqlext.h>

#include <utility>

namespace db {

namespace {

QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("sqlserver-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Pooled connections that went stale together (a server restart) are retired one per try; the
// driver manager's pool holds as many as were open at once for one connection string.
constexpr int kOpenAttempts = 8;
// Sessions kept for one login and database: as many as a run has open at once, and a few more.
constexpr int kKeptPerLogin = 4;

struct KeptSession {
    QString key;
    QString name;
};

struct Sessions {
    SqlServerLimits limits;
    int holds = 0;
    QList<KeptSession> kept; // the most recently closed last
    QTimer* idle = nullptr;
};

Sessions& sessions() {
    static Sessions s;
    return s;
}

void logOut(const QString& name) {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void logOutKept() {
    const QList<KeptSession> kept = std::exchange(sessions().kept, {});
    for (const KeptSession& k : kept)
        logOut(k.name);
}

void logOutKept(const QString& key) {
    QList<KeptSession>& kept = sessions().kept;
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        if (kept[i].key == key) logOut(kept.takeAt(i).name);
    }
}

QString takeKept(const QString& key) {
    QList<KeptSession>& kept = sessions().kept;
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        if (kept[i].key == key) return kept.takeAt(i).name;
    }
    return {};
}

void startIdleTimer(int ms) {
    Sessions& s = sessions();
    if (!s.idle) {
        s.idle = new QTimer;
        s.idle->setSingleShot(true);
        QObject::connect(s.idle, &QTimer::timeout, [] {
            if (sessions().holds == 0) logOutKept();
        });
        // Logged out before the application and the SQL drivers go.
        qAddPostRoutine([] {
            logOutKept();
            delete std::exchange(sessions().idle, nullptr);
        });
    }
    s.idle->start(ms);
}

void keep(const QString& key, const QString& name) {
    Sessions& s = sessions();
    const bool held = s.holds > 0;
    const bool idleKeep = s.limits.keepIdleMs > 0 && QCoreApplication::instance();
    qsizetype same = 0;
    for (const KeptSession& k : s.kept)
        same += k.key == key ? 1 : 0;
    if ((!held && !idleKeep) || same >= kKeptPerLogin) {
        logOut(name);
        return;
    }
    s.kept.append({key, name});
    if (!held) startIdleTimer(s.limits.keepIdleMs);
}

QString errorOf(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.text().trimmed();
    return text;
}

// The ODBC query timeout of a prepared statement. Qt's ODBC driver has no setting of its own
// for it, so it goes on the driver's statement handle.
void limitStatement(const QSqlQuery& q, int seconds) {
    const QSqlResult* result = q.result();
    if (!result) return;
    const QVariant handle = result->handle();
    if (!handle.isValid() || handle.metaType().sizeOf() != qsizetype(sizeof(SQLHANDLE))) return;
    SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.constData());
    if (!statement) return;
    SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
}

// A round trip both servers accept, within the login limit.
bool answers(const QSqlDatabase& db, QString& failure) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.prepare(QStringLiteral("SELECT 1"))) {
        limitStatement(q, sessions().limits.loginSeconds);
        if (q.exec() && q.next()) return true;
    }
    failure = errorOf(q.lastError());
    if (failure.isEmpty()) failure = QStringLiteral("The server did not answer");
    return false;
}

} // namespace

const SqlServerLimits& sqlServerLimits() {
    return sessions().limits;
}

void setSqlServerLimits(const SqlServerLimits& limits) {
    sessions().limits = limits;
}

SqlServerHold::SqlServerHold() {
    ++sessions().holds;
}

SqlServerHold::~SqlServerHold() {
    if (--sessions().holds == 0) logOutKept();
}

void closeKeptSqlServerSessions() {
    logOutKept();
}

QString odbcValue(const QString& value) {
    const bool braces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                        value.contains(QLatin1Char('}')) ||
                        (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!braces) return value;
    QString out = value;
    out.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + out + QLatin1Char('}');
}

QString sqlServerConnectionString(const QString& instance, const QString& user,
                                  const QString& password, const QString& database) {
    return QStringLiteral("driver={SQL Server};server=") + odbcValue(instance) +
           QStringLiteral(";uid=") + odbcValue(user) + QStringLiteral(";pwd=") +
           odbcValue(password) + QStringLiteral(";database=") + odbcValue(database);
}

SqlServerConnection::SqlServerConnection() = default;

SqlServerConnection::~SqlServerConnection() {
    release();
}

void SqlServerConnection::release() {
    if (m_name.isEmpty()) return;
    if (!QSqlDatabase::contains(m_name)) {
        m_name.clear();
        return;
    }
    bool reusable = isOpen();
    // The next call must not find itself inside this one's transaction.
    if (reusable && m_inTransaction) reusable = rollback();
    const QString name = std::exchange(m_name, {});
    if (reusable)
        keep(m_key, name);
    else
        logOut(name);
}

bool SqlServerConnection::open(const QString& instance, const QString& user,
                               const QString& password, const QString& database) {
    release();
    m_password = password;
    m_inTransaction = false;
    m_error.clear();
    m_key = sqlServerConnectionString(instance, user, password, database);
    // A kept session may have been dropped by the server since (a restart, an idle limit) or
    // stopped answering: it is checked first. The failure that retires one retires the
    // login's other kept sessions unasked, so a silent server costs one wait, not one each.
    const QString kept = takeKept(m_key);
    if (!kept.isEmpty()) {
        QString failure;
        if (answers(QSqlDatabase::database(kept, false), failure)) {
            m_name = kept;
            return true;
        }
        logOut(kept);
        logOutKept(m_key);
    }
    return openNew(m_key);
}

bool SqlServerConnection::openNew(const QString& connectionString) {
    m_name = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (!db.isValid()) {
        m_error = QStringLiteral("The ODBC driver is not available");
        return false;
    }
    const SqlServerLimits& limits = sessions().limits;
    // An unreachable or silent server fails within the limits instead of hanging the window.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
                             .arg(limits.loginSeconds)
                             .arg(limits.statementSeconds));
    db.setDatabaseName(connectionString);
    // With the driver manager's pooling on, it may hand out a pooled connection that the server
    // has dropped since; it fails only at its first statement, so one is tried here. Each
    // failed try retires one such connection; a login that fails ends the tries, and so does
    // a server that let the login limit pass.
    QElapsedTimer spent;
    spent.start();
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (!db.open()) {
            m_error = scrub(errorOf(db.lastError()));
            if (m_error.isEmpty()) m_error = QStringLiteral("Connection failed");
            return false;
        }
        QString failure;
        if (answers(db, failure)) {
            m_error.clear();
            return true;
        }
        m_error = scrub(failure);
        db.close();
        if (spent.elapsed() >= qint64(limits.loginSeconds) * 1000) break;
    }
    if (m_error.isEmpty()) m_error = QStringLiteral("Connection failed");
    return false;
}

bool SqlServerConnection::isOpen() const {
    return !m_name.isEmpty() && QSqlDatabase::contains(m_name) &&
           QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase SqlServerConnection::database() const {
    return QSqlDatabase::database(m_name, false);
}

QString SqlServerConnection::scrub(const QString& text) const {
    QString out = text;
    if (!m_password.isEmpty()) {
        out.replace(m_password, QStringLiteral("*****"));
        out.replace(odbcValue(m_password), QStringLiteral("*****"));
    }
    // A driver's text may run over several lines; it is shown in one panel and one log field.
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return out.replace(breaks, QStringLiteral(" ")).trimmed();
}

QString SqlServerConnection::describe(const QSqlError& error) const {
    return scrub(errorOf(error));
}

bool SqlServerConnection::prepare(QSqlQuery& query, const QString& sql) const {
    if (!query.prepare(sql)) return false;
    limitStatement(query, sessions().limits.statementSeconds);
    return true;
}

bool SqlServerConnection::exec(QSqlQuery& query, const QString& sql) const {
    return prepare(query, sql) && query.exec();
}

bool SqlServerConnection::transaction() {
    if (!isOpen()) return false;
    m_inTransaction = database().transaction();
    return m_inTransaction;
}

bool SqlServerConnection::commit() {
    if (!m_inTransaction || !database().commit()) return false;
    m_inTransaction = false;
    return true;
}

bool SqlServerConnection::rollback() {
    if (!m_inTransaction || !database().rollback()) return false;
    m_inTransaction = false;
    return true;
}

QStringList SqlServerConnection::columns(const QString& table) const {
    QStringList out;
    if (!isOpen()) return out;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // A query that returns no row but tells its columns, in the SQL both servers take.
    if (!exec(q, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0")))
        return out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        out << r.fieldName(i);
    return out;
}

} // namespace db
