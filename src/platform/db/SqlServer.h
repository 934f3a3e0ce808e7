#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// A value of an ODBC connection string: as it is, or in braces with "}" doubled when it holds
// ";", "{", "}" or blanks at either end (one driver takes braces around a plain name literally).
QString odbcValue(const QString& value);

// "driver={SQL Server};server=<instance>;uid=<user>;pwd=<password>;database=<database>". No
// blank after the driver (one driver skips the keyword that follows it).
QString sqlServerConnectionString(const QString& instance, const QString& user,
                                  const QString& password, const QString& database);

// One connection to a SQL Server database through the "SQL Server" ODBC driver, on a
// connection name of its own, closed and removed when the object goes. Queries made on it
// must be gone first.
class SqlServerConnection {
public:
    SqlServerConnection();
    ~SqlServerConnection();
    SqlServerConnection(const SqlServerConnection&) = delete;
    SqlServerConnection& operator=(const SqlServerConnection&) = delete;

    // False when the server, the login or the database cannot be reached; errorText() then
    // says why, without the password.
    bool open(const QString& instance, const QString& user, const QString& password,
              const QString& database);
    bool isOpen() const;
    QSqlDatabase database() const;
    QString errorText() const { return m_error; }
    // The text of a failed query or statement, without the password.
    QString scrub(const QString& text) const;

    // The table's column names as the server spells them; empty when it cannot be read.
    QStringList columns(const QString& table) const;

private:
    QString m_name;
    QString m_password;
    QString m_error;
};

} // namespace db
