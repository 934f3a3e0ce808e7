#pragma once

#include "inventory/InventoryKind.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace db {
class LocalDatabase;
}

namespace inventory {

// The kind's table of the inventory database (Inventory/Inventory.sqlite): its creation at
// window load, and the rows of one computer. The rows of a computer go in one transaction,
// committed when the computer's collection ends, whichever way it ends.
class InventoryTable {
public:
    explicit InventoryTable(const InventoryKind& kind);
    ~InventoryTable();
    InventoryTable(const InventoryTable&) = delete;
    InventoryTable& operator=(const InventoryTable&) = delete;

    // CreateInventoryTable: drops the kind's table and creates it empty with the layout of the
    // kind. A missing database, or any failing step, ends it silently (false).
    static bool CreateInventoryTable(const InventoryKind& kind);
    // Whether the database has a table of that name. SQLite, like Jet, takes table names
    // without regard to case, so the comparison does too.
    static bool TableExists(const db::LocalDatabase& catalog, const QString& table);

    // Opens the database and the kind's table for one computer. False when the database is
    // missing or has no such table: every row then fails.
    bool open();
    bool isOpen() const;
    // ClearInventoryTable's work: every row deleted. False when the table is not open.
    bool clear();
    // One row: the date and time of now, the domain, the server and the data values in table
    // order (an invalid value is NULL). False when it could not be stored.
    bool addRow(const QString& domain, const QString& server, const QVariantList& values);
    // A marker row: the marker in each of the kind's marker columns that holds text; double
    // columns and the others stay NULL.
    bool addMarkerRow(const QString& domain, const QString& server, const QString& marker);
    // Commits the computer's rows and closes the database.
    void close();

private:
    struct Session;
    const InventoryKind& m_kind;
    std::unique_ptr<Session> m_session;
};

} // namespace inventory
