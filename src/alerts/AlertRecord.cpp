/*
 * Appends alert rules to table Alert of the schedule database. append opens the database, sets how
 * long to wait for another writer, and finds the table and columns through openTable under the
 * table's own spelling. It then inserts one row with every value bound. Every lookup happens
 * before the insert is prepared, so a missing table or column throws before anything is written.
 */
#include "alerts/AlertRecord.h"

#include "platform/db/LocalDatabase.h"
#include "platform/db/SqlText.h"
#include "platform/files/PlatformError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace alerts::AlertRecord {

namespace {

// Default wait of 4000 ms. It is read at each append, so a change affects only later saves.
int g_busyTimeout = 4000;

// The table's own spelling of a name, or an empty text when it has none.
QString ownName(const QStringList& own, const QString& name) {
    // Names are compared without case and the first match wins. "domains" finds "Domains", and
    // "counter" finds "Counter".
    for (const QString& n : own) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    }
    return {};
}

[[noreturn]] void fail(const QString& text) {
    throw PlatformError(db::kQueryFailed, text);
}

// A null QString is bound as NULL; an empty box must store an empty text.
QVariant textValue(const QString& text) {
    // An empty but non-null text passes through unchanged; only a null one is replaced.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

} // namespace

QString databaseSubPath() {
    return QStringLiteral("\\Databases\\Schedule.mdb");
}

const QStringList& columnNames() {
    static const QStringList names = {
        QStringLiteral("Domains"),       QStringLiteral("Server"),     QStringLiteral("Service"),
        QStringLiteral("Share"),         QStringLiteral("Socket"),     QStringLiteral("Port"),
        QStringLiteral("Printer"),       QStringLiteral("Process"),    QStringLiteral("Counter"),
        QStringLiteral("Rule"),          QStringLiteral("PerfValue"),  QStringLiteral("Status"),
        QStringLiteral("SystemControl"), QStringLiteral("ModeAlert"),  QStringLiteral("ServerSMTP"),
        QStringLiteral("EmailSender"),   QStringLiteral("EmailRcpt"),  QStringLiteral("Subject"),
        QStringLiteral("SMTPControl"),   QStringLiteral("Year"),       QStringLiteral("Month"),
        QStringLiteral("Day"),           QStringLiteral("Date"),       QStringLiteral("Hour"),
        QStringLiteral("Minute"),        QStringLiteral("Program"),    QStringLiteral("ServerSMS"),
        QStringLiteral("PhoneSMS"),      QStringLiteral("PhonePAGER"),
    };
    return names;
}

QString Table::column(const QString& wanted) const {
    return ownName(columns, wanted);
}

Table openTable(const db::LocalDatabase& base, const QStringList& required) {
    Table table;
    table.name = ownName(base.tables(), QStringLiteral("Alert"));
    // The table is looked up in the database's own list, so "alert" or "ALERT" is accepted too.
    if (table.name.isEmpty()) fail(QStringLiteral("no such table: Alert"));
    table.columns = base.columns(table.name);
    for (const QString& name : required) {
        if (table.column(name).isEmpty()) fail(QStringLiteral("no such column: %1").arg(name));
    }
    return table;
}

void append(const QList<Value>& values, const QStringList& required) {
    db::LocalDatabase base;
    // The busy timeout is set on this connection before any read, so the table and column lookups
    // wait as well.
    base.open(db::LocalDatabase::pathFor(databaseSubPath()));
    {
        QSqlQuery pragma(base.database());
        db::execOrThrow(pragma, QStringLiteral("PRAGMA busy_timeout = %1").arg(g_busyTimeout));
    }

    const Table table = openTable(base, required);

    // Names come from the table itself and go in quoted; every value is bound.
    QStringList columns;
    QStringList marks;
    // Each name is replaced by the table's spelling and quoted. One placeholder is added per
    // value, so the columns and marks always agree in count and order.
    for (const Value& v : values) {
        const QString name = table.column(v.column);
        if (name.isEmpty()) fail(QStringLiteral("no such column: %1").arg(v.column));
        columns << db::quoteIdentifier(name);
        marks << QStringLiteral("?");
    }
    {
        QSqlQuery insert(base.database());
        // A refused prepare throws with the driver's text, before any value is bound.
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(db::quoteIdentifier(table.name),
                                     columns.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")))))
            fail(insert.lastError().text());
        // Values are bound in the same order their columns were listed.
        for (const Value& v : values)
            insert.addBindValue(db::sqliteText(textValue(v.text)));
        db::execOrThrow(insert);
    }
}

int busyTimeout() {
    return g_busyTimeout;
}

void setBusyTimeout(int milliseconds) {
    g_busyTimeout = milliseconds;
}

} // namespace alerts::AlertRecord
