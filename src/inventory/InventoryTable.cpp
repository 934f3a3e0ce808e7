#include "inventory/InventoryTable.h"

#include "platform/db/InventoryLayout.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SqlText.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace inventory {

namespace {

QString databasePath() {
    return db::LocalDatabase::pathFor(db::InventoryLayout::databaseSubPath());
}

QString existingName(const db::LocalDatabase& catalog, const QString& table) {
    for (const QString& t : catalog.tables()) {
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    }
    return {};
}

} // namespace

struct InventoryTable::Session {
    db::LocalDatabase database;
    std::unique_ptr<QSqlQuery> insert;
};

InventoryTable::InventoryTable(const InventoryKind& kind) : m_kind(kind) {}

InventoryTable::~InventoryTable() {
    close();
}

bool InventoryTable::TableExists(const db::LocalDatabase& catalog, const QString& table) {
    return !existingName(catalog, table).isEmpty();
}

bool InventoryTable::CreateInventoryTable(const InventoryKind& kind) {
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
    } catch (const PlatformError&) {
        return false;
    }
}

bool InventoryTable::open() {
    close();
    auto session = std::make_unique<Session>();
    try {
        session->database.open(databasePath());
    } catch (const PlatformError&) {
        return false;
    }
    if (!TableExists(session->database, m_kind.folder)) return false;
    QStringList names = db::InventoryLayout::commonColumns().mid(1);
    names << m_kind.columnNames();
    QStringList quoted;
    for (const QString& n : names)
        quoted << db::quoteIdentifier(n);
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::quoteIdentifier(m_kind.folder), quoted.join(QLatin1Char(',')),
                 QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    if (!session->database.database().transaction()) return false;
    session->insert = std::make_unique<QSqlQuery>(session->database.database());
    if (!session->insert->prepare(sql)) {
        session->insert.reset();
        session->database.database().rollback();
        return false;
    }
    m_session = std::move(session);
    return true;
}

bool InventoryTable::isOpen() const {
    return m_session != nullptr;
}

bool InventoryTable::clear() {
    if (!m_session) return false;
    QSqlQuery q(m_session->database.database());
    return q.exec(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(m_kind.folder));
}

bool InventoryTable::addRow(const QString& domain, const QString& server,
                            const QVariantList& values) {
    if (!m_session) return false;
    QSqlQuery& q = *m_session->insert;
    // Two readings of the clock, as the date and the time are set one after the other.
    q.addBindValue(Formats::shortDate(Clock::now().date()));
    q.addBindValue(Formats::time(Clock::now().time()));
    q.addBindValue(db::sqliteText(domain));
    q.addBindValue(db::sqliteText(server));
    for (int i = 0; i < m_kind.columns.size(); ++i)
        q.addBindValue(db::sqliteText(values.value(i))); // an invalid value binds NULL
    return q.exec();
}

bool InventoryTable::addMarkerRow(const QString& domain, const QString& server,
                                  const QString& marker) {
    QVariantList values;
    for (const InventoryKind::Column& c : m_kind.columns) {
        const bool marked = !c.isDouble && m_kind.markerColumns.contains(c.name);
        values.append(marked ? QVariant(marker) : QVariant());
    }
    return addRow(domain, server, values);
}

void InventoryTable::close() {
    if (!m_session) return;
    m_session->insert.reset();
    if (!m_session->database.database().commit()) m_session->database.database().rollback();
    m_session.reset();
}

} // namespace inventory
