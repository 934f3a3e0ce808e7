#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class LocalDatabase;
}

// The alert record: one row of the table Alert of the schedule database, the contract with the
// monitoring agent. The editors append rows; nothing here changes or deletes one.
namespace alerts::AlertRecord {

// "\Databases\Schedule.mdb", as the editors name the database.
QString databaseSubPath();

// The 29 columns in table order.
const QStringList& columnNames();

// One column of a new row, spelled as the editor spells it ("domains", "modeALERT").
struct Value {
    QString column;
    QString text;
};

// Table Alert as the database spells it.
struct Table {
    QString name;        // the table's own spelling of "Alert"
    QStringList columns; // its columns, as the table spells them
    // The table's own spelling of a column (matched without regard to case), or "".
    QString column(const QString& wanted) const;
};

// Finds table Alert in an open schedule database without regard to case and checks that it
// has every column of `required`. Throws PlatformError "no such table: Alert" or
// "no such column: X".
Table openTable(const db::LocalDatabase& base, const QStringList& required);

// Appends one row: each value under the table's own column of that name (matched without
// regard to case), exactly as given ("" stays ""); every other column stays NULL. `required`
// names further columns the editor's query needs. Throws PlatformError carrying the
// database's text when the file, the table or a column is missing or the row is refused;
// nothing is stored then.
void append(const QList<Value>& values, const QStringList& required = {});

// How long a save waits for a database another program is writing (milliseconds).
int busyTimeout();
void setBusyTimeout(int milliseconds);

} // namespace alerts::AlertRecord
