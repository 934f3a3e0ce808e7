#include "graphs/GraphDatabase.h"

#include "platform/db/SqlText.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace graphs {

namespace {
const QString kTable = QStringLiteral("Export");
QAtomicInt g_probe;

// SQLite's result codes for a file another connection holds, and for a file that is no
// database.
const QString kBusy = QStringLiteral("5");
const QString kLocked = QStringLiteral("6");
// A file SQLite cannot open read-write: in write-ahead-log mode, one in a read-only folder.
const QString kCannotOpenFile = QStringLiteral("14");
} // namespace

GraphDatabase::GraphDatabase(const QString& accessPath) : m_accessPath(accessPath) {}

QString GraphDatabase::path() const {
    return db::LocalDatabase::pathFor(m_accessPath);
}

void GraphDatabase::checkNotInUse(const QString& file) const {
    // A connection that does not wait: a file held by another program answers busy at once.
    const QString name = QStringLiteral("graph-probe-%1").arg(g_probe.fetchAndAddRelaxed(1));
    QString code;
    QString failure;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        probe.setDatabaseName(file);
        probe.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!probe.open()) {
            failure = probe.lastError().text();
        } else {
            QSqlQuery q(probe);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                code = q.lastError().nativeErrorCode();
                failure = q.lastError().text();
            } else if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                // In write-ahead-log mode a reader passes while another program writes; the
                // write lock, asked for and let go at once, tells. A read-only file says
                // nothing here.
                code = q.lastError().nativeErrorCode();
            } else {
                q.exec(QStringLiteral("ROLLBACK"));
            }
        }
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (code == kBusy || code == kLocked)
        throw PlatformError(kInUse, QStringLiteral("The database is in use by another program."));
    // A read-only folder: the open below reads what it can, or says what it cannot.
    if (code == kCannotOpenFile) return;
    if (!failure.isEmpty())
        throw PlatformError(kNotADatabase,
                            QStringLiteral("Unrecognized database format '%1'.").arg(file));
}

void GraphDatabase::open() {
    const QString file = path();
    if (!QFileInfo(file).isFile())
        throw PlatformError(kMissingFile, QStringLiteral("Could not find file '%1'.").arg(file));
    checkNotInUse(file);
    try {
        // The window shows what is stored; its imports write through a connection of their own.
        m_db.open(file, db::LocalDatabase::Access::ReadOnlyAllowed);
    } catch (const PlatformError& e) {
        throw PlatformError(kNotADatabase, e.description());
    }
}

void GraphDatabase::close() {
    m_db.close();
}

void GraphDatabase::failQuery(const QString& text) const {
    if (!m_db.isOpen()) throw PlatformError(kMissingFile, text);
    if (m_db.columns(kTable).isEmpty())
        throw PlatformError(kNoTable, QStringLiteral("Cannot find the input table 'Export'."));
    throw PlatformError(db::kQueryFailed, text);
}

QStringList GraphDatabase::distinctValues(const QString& column) const {
    QStringList out;
    QSqlQuery q(m_db.database());
    q.setForwardOnly(true);
    const QString c = db::quoteIdentifier(column);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 ORDER BY %1")
                    .arg(c, db::quoteIdentifier(kTable))))
        failQuery(q.lastError().text());
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<GraphDatabase::Row> GraphDatabase::rowsFor(const QString& objectColumn, const QString& object,
                                                 const QString& serverColumn, const QString& server,
                                                 const QString& valueColumn, qint64 maxRows) const {
    QSqlQuery q(m_db.database());
    q.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT \"Time\", %1 FROM %2 WHERE %3 = ?")
                      .arg(db::quoteIdentifier(valueColumn), db::quoteIdentifier(kTable),
                           db::quoteIdentifier(objectColumn));
    if (!serverColumn.isEmpty())
        sql += QStringLiteral(" AND %1 = ?").arg(db::quoteIdentifier(serverColumn));
    sql += QStringLiteral(" ORDER BY \"Time\"");
    if (!q.prepare(sql)) failQuery(q.lastError().text());
    q.addBindValue(db::sqliteText(object));
    if (!serverColumn.isEmpty()) q.addBindValue(db::sqliteText(server));
    if (!q.exec()) failQuery(q.lastError().text());
    QList<Row> rows;
    while (q.next()) {
        if (rows.size() >= maxRows) throw files::runtimeError(files::kOverflow);
        rows.append({q.value(0), q.value(1)});
    }
    return rows;
}

void GraphDatabase::empty() {
    QSqlDatabase database = m_db.database();
    if (!database.transaction()) failQuery(database.lastError().text());
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(kTable))) {
        const QString why = q.lastError().text();
        q.finish();
        database.rollback();
        failQuery(why);
    }
    if (!database.commit()) {
        const QString why = database.lastError().text();
        database.rollback();
        failQuery(why);
    }
}

} // namespace graphs
