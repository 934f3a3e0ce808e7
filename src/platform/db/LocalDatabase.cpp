#include "platform/db/LocalDatabase.h"

#include "platform/db/SqlText.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {
QAtomicInt g_serial;
QAtomicInt g_busyTimeoutMs = LocalDatabase::kDefaultBusyTimeoutMs;
} // namespace

bool LocalDatabase::openConnection(QSqlDatabase& db, QString* failure) {
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()));
    if (!db.open()) {
        *failure = db.lastError().text();
        return false;
    }
    // SQLite opens anything; reading the catalogue tells a database from another file.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        *failure = q.lastError().databaseText();
        return false;
    }
    // The log mode stays with the file once set. A file another program holds in the old
    // journal mode cannot switch now: it still works in that mode, and the next open switches.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return true;
}

void LocalDatabase::setBusyTimeoutMs(int ms) {
    g_busyTimeoutMs.storeRelaxed(ms);
}

int LocalDatabase::busyTimeoutMs() {
    return g_busyTimeoutMs.loadRelaxed();
}

LocalDatabase::LocalDatabase() = default;

LocalDatabase::~LocalDatabase() { close(); }

QString LocalDatabase::pathFor(const QString& accessSubPath) {
    QString sub = accessSubPath;
    if (sub.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        sub = sub.left(sub.size() - 4) + QStringLiteral(".sqlite");
    return files::programPath(sub);
}

void LocalDatabase::open(const QString& path) {
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw PlatformError(kCannotOpen, QStringLiteral("Could not find file '%1'.").arg(path));
    m_name = QStringLiteral("local-%1-%2").arg(g_serial.fetchAndAddRelaxed(1)).arg(info.completeBaseName());
    m_path = path;
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        openConnection(db, &failure);
    }
    if (!failure.isEmpty()) {
        close();
        throw PlatformError(kCannotOpen, QStringLiteral("Could not open file '%1': %2").arg(path, failure));
    }
}

void LocalDatabase::close() {
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_path.clear();
}

bool LocalDatabase::isOpen() const {
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase LocalDatabase::database() const { return QSqlDatabase::database(m_name, false); }

QStringList LocalDatabase::tables() const {
    QStringList out;
    for (const QString& t : database().tables(QSql::Tables)) {
        if (!t.startsWith(QLatin1String("sqlite_")))
            out << t;
    }
    return out;
}

QStringList LocalDatabase::columns(const QString& table) const {
    QStringList out;
    const QSqlRecord rec = database().record(table);
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i);
    return out;
}

} // namespace db
