#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;
class QSqlQuery;

namespace db {

// A value of an ODBC connection string: as it is, or in braces with "}" doubled when it holds
// ";", "{", "}" or blanks at either end (one driver takes braces around a plain name literally).
QString odbcValue(const QString& value);

// "driver={SQL Server};server=<instance>;uid=<user>;pwd=<password>;database=<database>". No
// blank after the driver (one driver skips the keyword that follows it).
QString sqlServerConnectionString(const QString& instance, const QString& user,
                                  const QString& password, const QString& database);

// How long a SQL Server call may wait, and how long a closed connection's server session is
// kept for the next call.
struct SqlServerLimits {
    // The login, and the check of a session kept or pooled since its last call.
    int loginSeconds = 15;
    // Every statement (the ODBC query timeout) and every other request on the connection (the
    // ODBC connection timeout).
    int statementSeconds = 30;
    // Outside a SqlServerHold: how long a session waits unused before it is logged out. 0: at
    // once.
    int keepIdleMs = 2000;
};
const SqlServerLimits& sqlServerLimits();
// Tests and benchmarks shorten them.
void setSqlServerLimits(const SqlServerLimits& limits);

// While one is alive (an inventory run), a connection closed keeps its server session for the
// next connection to the same login and database, whatever the time between them; when the
// last one goes, the kept sessions are logged out.
class SqlServerHold {
public:
    SqlServerHold();
    ~SqlServerHold();
    SqlServerHold(const SqlServerHold&) = delete;
    SqlServerHold& operator=(const SqlServerHold&) = delete;
};

// Logs out every kept session now (a test that needs the next call to log in).
void closeKeptSqlServerSessions();

// One connection to a SQL Server database through the "SQL Server" ODBC driver. Opening it
// takes a session kept from an earlier connection to the same login and database (checked
// first) or logs in; closing it (the object going) keeps the session for the next call: a new
// login costs tens of milliseconds, a kept session nothing, and the driver manager's own pool
// grows the process at every reuse. Queries made on it must be gone first.
class SqlServerConnection {
public:
    SqlServerConnection();
    ~SqlServerConnection();
    SqlServerConnection(const SqlServerConnection&) = delete;
    SqlServerConnection& operator=(const SqlServerConnection&) = delete;

    // False when the server, the login or the database cannot be reached, or does not answer
    // within the login limit; errorText() then says why, without the password.
    bool open(const QString& instance, const QString& user, const QString& password,
              const QString& database);
    bool isOpen() const;
    QSqlDatabase database() const;
    QString errorText() const { return m_error; }
    // The text of a failed query or statement, without the password, on one line.
    QString scrub(const QString& text) const;
    // What the server said of a failure (its own text, else the driver's), scrubbed as above.
    QString describe(const QSqlError& error) const;

    // Prepares sql on this connection with the statement time limit. Every statement goes
    // through here (set the query forward-only before). exec() prepares and runs one without
    // bound values.
    bool prepare(QSqlQuery& query, const QString& sql) const;
    bool exec(QSqlQuery& query, const QString& sql) const;

    // A transaction on the connection; one left open is rolled back before the session is
    // kept.
    bool transaction();
    bool commit();
    bool rollback();

    // The table's column names as the server spells them; empty when it cannot be read.
    QStringList columns(const QString& table) const;

private:
    bool openNew(const QString& connectionString);
    void release();

    QString m_name;
    QString m_key; // the connection string its session is kept under
    QString m_password;
    QString m_error;
    bool m_inTransaction = false;
};

} // namespace db
