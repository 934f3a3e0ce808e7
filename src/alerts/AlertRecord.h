#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
