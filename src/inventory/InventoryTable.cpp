/*
 * Holds one inventory kind's rows in its table of the local SQLite inventory database.
 * CreateInventoryTable drops and rebuilds that table at window load. open() starts a Session (a
 * connection plus the INSERT text); clear(), addRow() and addMarkerRow() only buffer into it, and
 * close() writes everything in one immediate transaction, then drops the Session. Outside
 * open()…close() there is no Session and every row call returns false. holdForRun() is a separate
 * connection kept open for a whole run.
 */
#include "inventory/InventoryTable.h"

#include "platform/db/InventoryLayout.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SqlText.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace inventory {

namespace {

QString databasePath() {
    return db::LocalDatabase::pathFor(db::InventoryLayout::databaseSubPath());
}

// Returns the catalog's own spelling of a case-insensitive match, so DROP names the table exactly
// as stored; empty when there is none.
QString existingName(const db::LocalDatabase& catalog, const QString& table) {
    for (const QString& t : catalog.tables()) {
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    }
    return {};
}

} // namespace

// Exists only between a successful open() and close(); its rows wait here until writeRows().
struct InventoryTable::Session {
    db::LocalDatabase database;
    QString insertSql;
    QList<QVariantList> rows;
    bool clearing = false; // the table is emptied when the rows are written
};

InventoryTable::InventoryTable(const InventoryKind& kind) : m_kind(kind) {}

InventoryTable::~InventoryTable() {
    close();
}

bool InventoryTable::TableExists(const db::LocalDatabase& catalog, const QString& table) {
    return !existingName(catalog, table).isEmpty();
}

bool InventoryTable::CreateInventoryTable(const InventoryKind& kind, QString* failure) {
    try {
        db::LocalDatabase catalog;
        catalog.open(databasePath());
        QSqlQuery q(catalog.database());
        if (TableExists(catalog, kind.folder))
            db::execOrThrow(q, QStringLiteral("DROP TABLE ") +
                                   db::quoteIdentifier(existingName(catalog, kind.folder)));
        QList<db::InventoryLayout::KindColumn> columns;
        for (const InventoryKind::Column& c : kind.columns)
            columns.append({c.name, c.isDouble ? QStringLiteral("REAL") : QStringLiteral("TEXT")});
        db::execOrThrow(q, db::InventoryLayout::createTableSql(kind.folder, columns));
        return true;
    } catch (const PlatformError& e) {
        if (failure) *failure = e.description();
        return false;
    }
}

std::unique_ptr<db::LocalDatabase> InventoryTable::holdForRun() {
    auto hold = std::make_unique<db::LocalDatabase>();
    try {
        hold->open(databasePath());
    } catch (const PlatformError&) {
        return nullptr; // each computer then says what fails
    }
    return hold;
}

bool InventoryTable::open() {
    // Any earlier Session is written and dropped first; the errors are cleared after that, so
    // error() and openFailure() speak only of this open.
    close();
    m_error.clear();
    m_openFailure.clear();
    auto session = std::make_unique<Session>();
    try {
        session->database.open(databasePath());
    } catch (const PlatformError& e) {
        m_error = e.description();
        const int error = session->database.systemError();
        // The system's error text is preferred; the database's own text is the fallback when the
        // system gave no error number.
        m_openFailure =
            error != 0 ? files::systemErrorText(error) : session->database.openFailure();
        return false;
    }
    // The callback is copied at this point, so setWaitCallback() must come before open().
    session->database.setWaitCallback(m_wait);
    if (!TableExists(session->database, m_kind.folder)) {
        m_error = QStringLiteral("no such table: %1").arg(m_kind.folder);
        m_openFailure = m_error;
        return false;
    }
    // The INSERT names the common columns after the first, then the kind's columns; addRow() binds
    // four values (date, time, domain, server) before the data values, so the two orders and
    // counts must agree.
    QStringList names = db::InventoryLayout::commonColumns().mid(1);
    names << m_kind.columnNames();
    QStringList quoted;
    for (const QString& n : names)
        quoted << db::quoteIdentifier(n);
    session->insertSql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::quoteIdentifier(m_kind.folder), quoted.join(QLatin1Char(',')),
                 QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    m_session = std::move(session);
    return true;
}

bool InventoryTable::isOpen() const {
    return m_session != nullptr;
}

bool InventoryTable::clear() {
    if (!m_session) return false;
    // Only a flag: the DELETE runs in writeRows(), inside the same transaction as the inserts.
    m_session->clearing = true;
    return true;
}

bool InventoryTable::addRow(const QString& domain, const QString& server,
                            const QVariantList& values) {
    if (!m_session) return false;
    QVariantList row;
    row.reserve(4 + m_kind.columns.size());
    // Two readings of the clock, as the date and the time are set one after the other.
    row << Formats::shortDate(Clock::now().date()) << Formats::time(Clock::now().time())
        << db::sqliteText(domain) << db::sqliteText(server);
    // value(i) gives an invalid QVariant past the end of a short list, so missing values become
    // NULL and extra ones are dropped.
    for (int i = 0; i < m_kind.columns.size(); ++i)
        row << db::sqliteText(values.value(i)); // an invalid value binds NULL
    m_session->rows.append(std::move(row));
    return true;
}

bool InventoryTable::addMarkerRow(const QString& domain, const QString& server,
                                  const QString& marker) {
    QVariantList values;
    for (const InventoryKind::Column& c : m_kind.columns) {
        // A column receives the marker only if it is listed in markerColumns and holds text; every
        // other column stays NULL.
        const bool marked = !c.isDouble && m_kind.markerColumns.contains(c.name);
        values.append(marked ? QVariant(marker) : QVariant());
    }
    return addRow(domain, server, values);
}

bool InventoryTable::writeRows() {
    // With nothing buffered and no clear asked, no transaction is opened and the call succeeds.
    if (m_session->rows.isEmpty() && !m_session->clearing) return true;
    QSqlDatabase base = m_session->database.database();
    QSqlQuery q(base);
    // The write lock is taken first, so the wait for another writer happens here and nowhere
    // in the middle of the rows.
    if (!m_session->database.execWaiting(q, QStringLiteral("BEGIN IMMEDIATE"))) {
        m_error = q.lastError().databaseText();
        return false;
    }
    bool stored = !m_session->clearing ||
                  q.exec(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(m_kind.folder));
    stored = stored && q.prepare(m_session->insertSql);
    // Values are bound by position and the loop stops at the first failed insert, leaving that
    // error in q.
    for (qsizetype r = 0; stored && r < m_session->rows.size(); ++r) {
        for (const QVariant& v : m_session->rows[r])
            q.addBindValue(v);
        stored = q.exec();
    }
    if (!stored) m_error = q.lastError().databaseText();
    // Ends the prepared statement before the commit or rollback runs on the connection.
    q.finish();
    if (stored && !base.commit()) {
        stored = false;
        m_error = base.lastError().databaseText();
    }
    // Any failure undoes the whole transaction, the DELETE included, so the table keeps its
    // previous rows.
    if (!stored) base.rollback();
    return stored;
}

bool InventoryTable::close() {
    // With no Session, the result only reports whether an earlier step recorded an error.
    if (!m_session) return m_error.isEmpty();
    const bool stored = writeRows();
    // The Session goes even when the write failed, so those buffered rows are gone.
    m_session.reset();
    return stored && m_error.isEmpty();
}

} // namespace inventory
