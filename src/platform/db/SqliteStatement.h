#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <string>
#include <vector>

class QSqlDatabase;
struct sqlite3_stmt;

namespace db {

// A read statement run straight on the SQLite connection behind a QSqlDatabase: rows are read
// forward, each cell as SQLite holds it, with no QVariant per cell and no copy of the row kept
// by the driver. For big reads where that per-cell cost is most of the work.
//
// Calling SQLite on Qt's connection is sound only when Qt's driver runs the library this
// program links. At first use the two are compared by version and source id; when they differ
// (a Qt built with its own SQLite) every statement reads through QSqlQuery instead, with the
// same results.
class SqliteStatement {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    // Throws PlatformError(kQueryFailed, SQLite's text) when the connection is not an open
    // SQLite one or the statement is refused.
    SqliteStatement(const QSqlDatabase& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds a text, stored whole whatever it starts with, to the 1-based parameter; a null
    // QString binds NULL. Binds come before the first row is read.
    void bindText(int parameter, const QString& value);

    // Through QSqlQuery the statement runs at the first of these three calls, which then
    // throws PlatformError when it fails.
    int columnCount() const;
    // The result column's name as the SQL driver gives it (double quotes dropped).
    QString columnName(int column) const;

    // Steps to the next row: false after the last one. Throws PlatformError when the step
    // fails (a locked or damaged file).
    bool next();

    // The current row's cells (0-based). A view is valid until the next step.
    Type type(int column) const;
    QStringView text(int column); // the cell as UTF-16, as SQLite converts it
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArrayView blob(int column) const;

    // Whether this statement calls SQLite itself (false: it reads through QSqlQuery).
    bool direct() const { return m_stmt != nullptr; }
    // Tests: every statement made from now on reads through QSqlQuery (true), or as the
    // version check decides (false).
    static void forceSqlDriver(bool force);
    // Whether SQLite's sqlite_version() and sqlite_source_id(), as a connection answers them,
    // are those of the library this program links.
    static bool sameSqliteBuild(const QString& version, const QString& sourceId);
    // Whether Qt's driver runs the SQLite this program links, asked once of the first
    // connection that answers: only then may the library's own calls touch a connection.
    static bool driverRunsLinkedSqlite(const QSqlDatabase& db);
    // The system's error (errno) behind SQLite's last failure on the connection, read before
    // it closes (a failed open included); 0 when SQLite did not say or the check above fails.
    static int systemErrorOf(const QSqlDatabase& db);

private:
    struct DriverRows;
    [[noreturn]] void fail() const;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<std::u16string> m_wide;   // per column: the current row's ASCII text widened
    void* m_db = nullptr;                 // the connection's sqlite3 handle
    std::unique_ptr<DriverRows> m_driver; // the rows through QSqlQuery, when not direct
};

} // namespace db
