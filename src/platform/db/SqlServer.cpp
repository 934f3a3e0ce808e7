#include "platform/db/SqlServer.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("sqlserver-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Pooled connections that went stale together (a server restart) are retired one per try; the
// pool holds as many as were open at once for one connection string.
constexpr int kOpenAttempts = 8;

QString errorOf(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.text().trimmed();
    return text;
}

// A round trip both servers accept.
bool answers(const QSqlDatabase& db, QString& failure) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT 1")) && q.next()) return true;
    failure = errorOf(q.lastError());
    return false;
}

} // namespace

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

SqlServerConnection::SqlServerConnection() : m_name(nextConnectionName()) {}

SqlServerConnection::~SqlServerConnection() {
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool SqlServerConnection::open(const QString& instance, const QString& user,
                               const QString& password, const QString& database) {
    m_password = password;
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (!db.isValid()) {
        m_error = QStringLiteral("The ODBC driver is not available");
        return false;
    }
    // An unreachable instance fails within the login timeout instead of hanging the listing.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15"));
    db.setDatabaseName(sqlServerConnectionString(instance, user, password, database));
    // The driver manager may hand out a pooled connection that the server has dropped since
    // (restarted, idle limit); it fails only at its first statement, so one is tried here.
    // Each failed try retires one such connection; a login that fails ends the tries.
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
    }
    if (m_error.isEmpty()) m_error = QStringLiteral("Connection failed");
    return false;
}

bool SqlServerConnection::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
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
    return out;
}

QStringList SqlServerConnection::columns(const QString& table) const {
    QStringList out;
    if (!isOpen()) return out;
    QSqlQuery q(database());
    // A query that returns no row but tells its columns, in the SQL both servers take.
    if (!q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0")))
        return out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        out << r.fieldName(i);
    return out;
}

} // namespace db
