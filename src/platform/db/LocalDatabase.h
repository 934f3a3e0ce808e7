#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// One local database (a SQLite file standing in for an Access file) on a connection of its
// own, closed and removed when the object goes. Queries made on it must be gone first.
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
