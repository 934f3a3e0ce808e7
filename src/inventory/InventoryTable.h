#pragma once

#include "inventory/InventoryKind.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace db {
class LocalDatabase;
}

namespace inventory {

// The kind's table of the inventory database (Inventory/Inventory.sqlite): its creation at
// window load, and the rows of one computer. A computer's rows are held here while it is
// collected and written in one short transaction when it ends, so no write transaction stays
// open while the window lets events run (another window may write meanwhile).
class InventoryTable {
public:
    explicit InventoryTable(const InventoryKind& kind);
    ~InventoryTable();
    InventoryTable(const InventoryTable&) = delete;
    InventoryTable& operator=(const InventoryTable&) = delete;

    // CreateInventoryTable: drops the kind's table and creates it empty with the layout of the
    // kind. False when the database is missing or a step fails; `failure` then says why.
    static bool CreateInventoryTable(const InventoryKind& kind, QString* failure = nullptr);
    // Whether the database has a table of that name. SQLite, like Jet, takes table names
    // without regard to case, so the comparison does too.
    static bool TableExists(const db::LocalDatabase& catalog, const QString& table);

    // Opens the database and the kind's table for one computer. False when the database is
    // missing or has no such table: every row then fails.
    bool open();
    bool isOpen() const;
    // ClearInventoryTable's work: every row deleted, in the one transaction that close() writes
    // the computer's rows in (rows or none), so a computer that cannot be stored leaves the
    // table as it was. False when the table is not open.
    bool clear();
    // One row: the date and time of now, the domain, the server and the data values in table
    // order (an invalid value is NULL), kept until close(). False when the table is not open.
    bool addRow(const QString& domain, const QString& server, const QVariantList& values);
    // A marker row: the marker in each of the kind's marker columns that holds text; double
    // columns and the others stay NULL.
    bool addMarkerRow(const QString& domain, const QString& server, const QString& marker);
    // Writes the computer's rows and closes the database. False when the table never opened,
    // could not be emptied, or the rows could not all be stored (none is then, and nothing is
    // deleted): error() says why.
    bool close();
    // Called between the short waits for another program's lock (the window lets the console
    // paint meanwhile). Set before open().
    void setWaitCallback(std::function<void()> wait) { m_wait = std::move(wait); }
    // What failed last, as the database said it; empty when nothing did.
    const QString& error() const { return m_error; }
    // Why the table could not be opened, in a few words: the system's reason ("No space left on
    // device") when it gave one, else the database's ("file is not a database", "no such
    // table: Software"); empty when it opened.
    const QString& openFailure() const { return m_openFailure; }

    // A connection to the database held for a whole run (none when it cannot be opened): while
    // it is open, a computer's connection closing is not the file's last close, which would
    // fold the write-ahead log back into the file, two disk syncs, at every computer.
    static std::unique_ptr<db::LocalDatabase> holdForRun();

private:
    struct Session;
    bool writeRows();
    const InventoryKind& m_kind;
    std::function<void()> m_wait;
    std::unique_ptr<Session> m_session;
    QString m_error;
    QString m_openFailure;
};

} // namespace inventory
