#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>
#include <vector>

class QSqlDatabase;
struct sqlite3_stmt;

namespace db {

// A read statement run straight on the SQLite connection behind a QSqlDatabase: rows are read
// forward, each cell as SQLite holds it, with no QVariant per cell and no copy of the row kept
// by the driver. For big reads where that per-cell cost is most of the work.
class SqliteStatement {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    // Throws PlatformError(kQueryFailed, SQLite's text) when the connection is not an open
    // SQLite one or the statement is refused.
    SqliteStatement(const QSqlDatabase& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds a text to the 1-based parameter; a null QString binds NULL.
    void bindText(int parameter, const QString& value);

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

private:
    [[noreturn]] void fail() const;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<std::u16string> m_wide; // per column: the current row's ASCII text widened
    void* m_db = nullptr;               // the connection's sqlite3 handle
};

} // namespace db
