#include "platform/db/LocalDatabase.h"

#include "platform/db/SqlText.h"
#include "platform/db/SqliteStatement.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QAtomicInt>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>

#include <cerrno>

namespace db {

namespace {
QAtomicInt g_serial;
QAtomicInt g_busyTimeoutMs = LocalDatabase::kDefaultBusyTimeoutMs;

// SQLite's result codes: another connection holds the lock; a file that cannot be opened.
const QString kBusy = QStringLiteral("5");
const QString kCannotOpenFile = QStringLiteral("14");
const QString kLockedText = QStringLiteral("database is locked");

bool hasLog(const QString& path) {
    const QFileInfo log(path + QStringLiteral("-wal"));
    return log.exists() && log.size() > 0;
}
} // namespace

bool LocalDatabase::openConnection(QSqlDatabase& db, QString* failure, QString* code) {
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs());
    if (!db.connectOptions().isEmpty()) options += QLatin1Char(';') + db.connectOptions();
    db.setConnectOptions(options);
    if (!db.open()) {
        *failure = db.lastError().text();
        if (code) *code = db.lastError().nativeErrorCode();
        return false;
    }
    // SQLite opens anything; reading the catalogue tells a database from another file.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        *failure = q.lastError().databaseText();
        if (code) *code = q.lastError().nativeErrorCode();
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

LocalDatabase::~LocalDatabase() {
    close();
}

QString LocalDatabase::pathFor(const QString& accessSubPath) {
    QString sub = accessSubPath;
    if (sub.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        sub = sub.left(sub.size() - 4) + QStringLiteral(".sqlite");
    return files::programPath(sub);
}

bool LocalDatabase::connect(const QString& databaseName, const QString& options, QString* failure,
                            QString* code, int* systemError) {
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(databaseName);
        db.setConnectOptions(options);
        opened = openConnection(db, failure, code);
        if (opened) SqliteStatement::driverRunsLinkedSqlite(db); // asked while it answers
        // Read before the close, which forgets it.
        if (!opened && systemError) *systemError = SqliteStatement::systemErrorOf(db);
        if (!opened) db.close();
    }
    if (!opened) QSqlDatabase::removeDatabase(m_name);
    return opened;
}

void LocalDatabase::open(const QString& path, Access access) {
    close();
    const QFileInfo info(path);
    m_systemError = info.exists() ? (info.isFile() ? 0 : EISDIR) : ENOENT;
    m_openFailure.clear();
    if (m_systemError != 0) {
        m_openFailure = files::systemErrorText(m_systemError);
        throw PlatformError(kCannotOpen, QStringLiteral("Could not find file '%1'.").arg(path));
    }
    m_name = QStringLiteral("local-%1-%2")
                 .arg(g_serial.fetchAndAddRelaxed(1))
                 .arg(info.completeBaseName());
    m_path = path;
    m_busyTimeoutMs = busyTimeoutMs();
    QString failure;
    QString code;
    bool opened = connect(path, QString(), &failure, &code, &m_systemError);
    if (!opened && access == Access::ReadOnlyAllowed && code == kCannotOpenFile) {
        QString ignored;
        const QString readOnly = QStringLiteral("QSQLITE_OPEN_READONLY");
        opened = connect(path, readOnly, &ignored, nullptr);
        // Without a log beside it the file holds every commit: read as a file nobody changes,
        // SQLite needs no "-shm". A log there (a crash in a folder now read-only) is read
        // through the plain read-only open above or not at all.
        if (!opened && !hasLog(path))
            opened = connect(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                                 QStringLiteral("?immutable=1"),
                             readOnly + QStringLiteral(";QSQLITE_OPEN_URI"), &ignored, nullptr);
        m_readOnly = opened;
    } else if (opened && access == Access::ReadOnlyAllowed) {
        // A log and "-shm" already there (another program has the file open) let SQLite read
        // a file it cannot write without a word.
        m_readOnly = !info.isWritable();
    }
    if (opened) {
        m_systemError = 0;
        return;
    }
    m_name.clear();
    m_path.clear();
    // SQLite's words leave out why a file could not be made or grown beside the database.
    if (m_systemError != 0)
        failure += QStringLiteral(" (%1)").arg(files::systemErrorText(m_systemError));
    m_openFailure = failure;
    throw PlatformError(kCannotOpen,
                        QStringLiteral("Could not open file '%1': %2").arg(path, failure));
}

void LocalDatabase::close() {
    if (m_name.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_path.clear();
    m_readOnly = false;
}

bool LocalDatabase::isOpen() const {
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase LocalDatabase::database() const {
    return QSqlDatabase::database(m_name, false);
}

QStringList LocalDatabase::tables() const {
    QStringList out;
    for (const QString& t : database().tables(QSql::Tables)) {
        if (!t.startsWith(QLatin1String("sqlite_"))) out << t;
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

void LocalDatabase::setWaitCallback(std::function<void()> wait) {
    m_wait = std::move(wait);
}

void LocalDatabase::setBusyTimeout(int ms) {
    QSqlQuery q(database());
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

namespace {
int g_lockWaits = 0; // wait callbacks under way (the GUI thread's)
} // namespace

bool LocalDatabase::waitingForALock() {
    return g_lockWaits > 0;
}

bool LocalDatabase::waitStep(const QElapsedTimer& waited) {
    if (waited.elapsed() >= m_busyTimeoutMs) return false;
    ++g_lockWaits;
    m_wait();
    --g_lockWaits;
    QThread::msleep(kWaitStepMs);
    return true;
}

bool LocalDatabase::execWaiting(QSqlQuery& q, const QString& sql) {
    if (!m_wait || m_busyTimeoutMs <= kWaitStepMs) return q.exec(sql);
    // SQLite's own wait sleeps several times a try, and each sleep can run long on a busy
    // machine: the tries here do not wait, one short sleep goes between them.
    setBusyTimeout(0);
    QElapsedTimer waited;
    waited.start();
    bool done = q.exec(sql);
    while (!done && q.lastError().nativeErrorCode() == kBusy && waitStep(waited))
        done = q.exec(sql);
    setBusyTimeout(m_busyTimeoutMs);
    return done;
}

bool LocalDatabase::foldLog(QString* failure) {
    if (!isOpen()) {
        if (failure) *failure = QStringLiteral("Driver not loaded");
        return false;
    }
    if (m_readOnly) return true;
    const bool stepped = m_wait && m_busyTimeoutMs > kWaitStepMs;
    if (stepped) setBusyTimeout(0);
    QElapsedTimer waited;
    waited.start();
    QSqlQuery q(database());
    QString why;
    for (;;) {
        // A checkpoint that could not finish in its wait (a reader on an older snapshot, another
        // writer) answers busy in its row (busy, frames in the log, frames copied), not with an
        // error.
        if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) {
            why = q.lastError().databaseText();
            if (q.lastError().nativeErrorCode() != kBusy) break;
        } else {
            // Busy, but every frame of the log copied (another writer holds its lock): the file
            // holds every commit, only the log was not emptied.
            const bool folded = q.next() && (q.value(0).toInt() == 0 ||
                                             q.value(1).toLongLong() == q.value(2).toLongLong());
            why = folded ? QString() : kLockedText;
            if (folded) break;
        }
        if (!stepped || !waitStep(waited)) break;
    }
    q.finish();
    if (stepped) setBusyTimeout(m_busyTimeoutMs);
    if (failure) *failure = why;
    return why.isEmpty();
}

QStringList LocalDatabase::foldLeftoverLogs(const QString& folder) {
    QStringList kept;
    // The databases stand in these two folders only: the rest of the program folder (thousands
    // of logs and pages) is not walked at every start.
    for (const QString& sub : {QStringLiteral("Databases"), QStringLiteral("Inventory")}) {
        QDirIterator it(QDir(folder).filePath(sub), {QStringLiteral("*.sqlite-wal")},
                        QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString log = it.next();
            const QString path = log.chopped(4);
            if (it.fileInfo().size() == 0 || !QFileInfo(path).isFile()) continue;
            LocalDatabase base;
            QString failure;
            try {
                base.open(path);
                // A program that holds the file now is not waited for: it folds its log itself.
                base.m_busyTimeoutMs = 0;
                base.setBusyTimeout(0);
                base.foldLog(&failure);
            } catch (const PlatformError& e) {
                failure = e.description();
            }
            if (!failure.isEmpty()) kept << path + QStringLiteral(": ") + failure;
        }
    }
    return kept;
}

} // namespace db
