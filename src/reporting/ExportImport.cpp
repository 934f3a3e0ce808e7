#include "reporting/ExportImport.h"

#include "platform/db/SqlText.h"
#include "platform/db/SqliteStatement.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringDecoder>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace reporting {

namespace {
const QString kTable = QStringLiteral("Export");
// The rows of the file read so far, in the connection's own temporary database: the report
// database is written only once the whole file was read, in one short transaction.
const QString kStaging = QStringLiteral("temp.ImportRows");
// Every value is text, empty text included: a missing field is stored as "", never NULL.
const QString kEmptyText = QStringLiteral("");

[[noreturn]] void fail(qint64 number, const QString& text) {
    throw PlatformError(number, text);
}

[[noreturn]] void failRead(qint64 number) {
    throw ExportImport::ReadError(number, files::errorDescription(number));
}

// SQLite's primary result codes that blame the file or the rows, not what is around them: a
// missing table or column (SQLITE_ERROR), a damaged file (SQLITE_CORRUPT, SQLITE_NOTADB), a
// value refused (SQLITE_TOOBIG, SQLITE_CONSTRAINT, SQLITE_MISMATCH, SQLITE_RANGE). A lock, a
// read-only or full disk and a file that cannot be opened say nothing against the file.
bool damagedCode(int code) {
    switch (code & 0xFF) {
    case 1:
    case 11:
    case 18:
    case 19:
    case 20:
    case 25:
    case 26:
        return true;
    default:
        return false;
    }
}

// SQLite's words leave out why a file could not be written or opened (SQLITE_IOERR,
// SQLITE_CANTOPEN): the system's reason follows them.
QString withSystemReason(QString reason, int code, const QSqlDatabase& database) {
    const int primary = code & 0xFF;
    if (primary != 10 && primary != 14) return reason;
    const int error = db::SqliteStatement::systemErrorOf(database);
    if (error != 0) reason += QStringLiteral(" (%1)").arg(files::systemErrorText(error));
    return reason;
}

// The system's error that keeps the database file or its folder from being written; 0 when
// both can be.
int writeDenied(const QString& path) {
    for (const QString& each : {path, QFileInfo(path).absolutePath()}) {
        if (::access(QFile::encodeName(each).constData(), W_OK) != 0) return errno;
    }
    return 0;
}

QAtomicInt g_probe;

// The result code of reading the file's catalogue on a connection that neither waits nor
// writes: 0 when it reads.
int catalogueCode(const QString& path) {
    const QString name = QStringLiteral("import-probe-%1").arg(g_probe.fetchAndAddRelaxed(1));
    int code = 0;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        probe.setDatabaseName(path);
        probe.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY"));
        if (!probe.open()) {
            code = probe.lastError().nativeErrorCode().toInt();
        } else {
            QSqlQuery q(probe);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                code = q.lastError().nativeErrorCode().toInt();
        }
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    return code;
}
} // namespace

QString ExportImport::reasonOf(const std::exception& failure) {
    if (const auto* e = dynamic_cast<const PlatformError*>(&failure))
        return e->description().trimmed();
    return QString::fromLocal8Bit(failure.what()).trimmed();
}

bool ExportImport::isDamaged(const std::exception& failure) {
    const auto* e = dynamic_cast<const StoreError*>(&failure);
    return e && e->damaged();
}

void ExportImport::failStore(const QSqlError& error) const {
    const int code = error.nativeErrorCode().toInt();
    QString reason = error.databaseText().trimmed();
    if (reason.isEmpty()) reason = error.text().trimmed();
    throw StoreError(db::kQueryFailed, withSystemReason(reason, code, m_db.database()),
                     damagedCode(code));
}

void ExportImport::exec(QSqlQuery& query, const QString& sql) {
    if (!(sql.isEmpty() ? query.exec() : query.exec(sql))) failStore(query.lastError());
}

ExportImport::ExportImport(const ImporterKind& kind) : m_kind(kind) {}

ExportImport::~ExportImport() {
    try {
        rollback();
    } catch (...) {
    }
    m_insert.reset();
}

void ExportImport::openDatabase() {
    m_insert.reset();
    const QString path = db::LocalDatabase::pathFor(m_kind.database);
    try {
        m_db.open(path);
    } catch (const PlatformError& e) {
        QString reason = m_db.openFailure().isEmpty() ? e.description() : m_db.openFailure();
        // The open's words hold no result code: a second look tells a damaged file from one
        // that is locked, read-only or on a full disk.
        const bool exists = QFileInfo::exists(path);
        const bool damaged = exists && damagedCode(catalogueCode(path));
        // SQLite names the error of the last file it tried (a "-shm" that is not there); a
        // database or folder that cannot be written is the cause.
        if (const int denied = exists && !damaged ? writeDenied(path) : 0) {
            const QString said =
                QStringLiteral(" (%1)").arg(files::systemErrorText(m_db.systemError()));
            if (m_db.systemError() != 0 && reason.endsWith(said)) reason.chop(said.size());
            reason += QStringLiteral(" (%1)").arg(files::systemErrorText(denied));
        }
        throw StoreError(e.number(), reason.trimmed(), damaged);
    }
    const QStringList own = m_db.columns(kTable);
    if (own.isEmpty())
        throw StoreError(db::kQueryFailed, QStringLiteral("no such table: Export"), true);
    m_tableColumns.clear();
    for (const QString& wanted : m_kind.columnNames()) {
        const auto it = std::find_if(own.cbegin(), own.cend(), [&](const QString& c) {
            return c.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (it == own.cend())
            throw StoreError(db::kQueryFailed,
                             QStringLiteral("table Export has no column named ") + wanted, true);
        m_tableColumns << *it;
    }
}

void ExportImport::openFile(const QString& path) {
    m_file.close();
    m_path = path;
    struct stat opened {};
    // A fifo, device, socket or folder picked is refused at once, as a file that is not there:
    // never opened, nothing waits for it.
    if (path.isEmpty() || !files::openForReading(m_file, path) ||
        ::fstat(m_file.handle(), &opened) != 0) {
        m_file.close();
        throw files::runtimeError(files::kFileNotFound);
    }
    m_openedSize = opened.st_size;
    m_openedDevice = opened.st_dev;
    m_openedInode = opened.st_ino;
    m_bytesRead = 0;
    m_lines = 0;
}

void ExportImport::checkReadWhole() {
    // The agent writes on while a file is read: lines it appended are read too. A file cut
    // short, or another file put in its place, was not read whole.
    struct stat now {};
    struct stat named {};
    const bool same = ::fstat(m_file.handle(), &now) == 0 &&
                      ::stat(QFile::encodeName(m_path).constData(), &named) == 0 &&
                      named.st_dev == m_openedDevice && named.st_ino == m_openedInode;
    if (!same || m_bytesRead < m_openedSize || now.st_size < m_bytesRead)
        failRead(files::kInputPastEndOfFile);
}

bool ExportImport::isReady() const {
    return m_db.isOpen() && m_file.isOpen();
}

void ExportImport::begin() {
    if (!isReady()) fail(db::kCannotOpen, QStringLiteral("The import is not open."));
    QSqlQuery staging(m_db.database());
    exec(staging, QStringLiteral("DROP TABLE IF EXISTS ") + kStaging);
    QStringList columns;
    for (int i = 1; i <= AgentLogLine::kColumns; ++i)
        columns << QStringLiteral("c%1").arg(i);
    exec(staging,
         QStringLiteral("CREATE TABLE %1 (%2)").arg(kStaging, columns.join(QLatin1Char(','))));
    m_staging = true;
    m_rows = 0;
    m_pending.clear();
    m_pendingRows = 0;
    m_insert = prepareInsert(1);
    m_insertBatch = prepareInsert(kBatchRows);
}

std::unique_ptr<QSqlQuery> ExportImport::prepareInsert(int rows) {
    const QString marks =
        QStringLiteral("(") +
        QStringList(AgentLogLine::kColumns, QStringLiteral("?")).join(QLatin1Char(',')) +
        QLatin1Char(')');
    auto query = std::make_unique<QSqlQuery>(m_db.database());
    if (!query->prepare(QStringLiteral("INSERT INTO %1 VALUES %2")
                            .arg(kStaging, QStringList(rows, marks).join(QLatin1Char(',')))))
        failStore(query->lastError());
    return query;
}

bool ExportImport::readLine(QString& line) {
    // One buffer for every line: room for the longest line allowed, its line end and a NUL.
    if (m_buffer.size() < kMaxLineBytes + 3) m_buffer.resize(kMaxLineBytes + 3);
    const qint64 read = m_file.readLine(m_buffer.data(), m_buffer.size());
    if (read <= 0) {
        if (!m_file.atEnd()) failRead(files::kInputPastEndOfFile);
        checkReadWhole();
        return false;
    }
    m_bytesRead += read;
    qint64 n = read;
    const char* bytes = m_buffer.constData();
    const bool ended = n > 0 && bytes[n - 1] == '\n';
    if (!ended && !m_file.atEnd()) failRead(files::kOverflow); // past the bound
    if (++m_lines > kMaxLines) failRead(files::kOverflow);
    if (ended) --n;
    if (n > 0 && bytes[n - 1] == '\r') --n;
    qint64 from = 0;
    if (m_lines == 1 && n >= 3 && QByteArrayView(bytes, 3) == QByteArrayView("\xEF\xBB\xBF"))
        from = 3;
    // A U+FEFF that starts a line is text; a sequence cut by the line's end is U+FFFD, as it is
    // where the whole file is decoded at once.
    line = QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless)(
        QByteArrayView(bytes + from, qsizetype(n - from)));
    return true;
}

void ExportImport::appendRow(const std::array<QString, AgentLogLine::kColumns>& row) {
    if (!m_insert) fail(db::kCannotOpen, QStringLiteral("The import is not open."));
    for (const QString& value : row)
        m_pending.push_back(value.isNull() ? kEmptyText : value);
    ++m_rows;
    // Rows go in by the batch: one statement for many rows costs far less than one each.
    if (++m_pendingRows == kBatchRows) flush();
}

void ExportImport::flush() {
    QSqlQuery& insert = m_pendingRows == kBatchRows ? *m_insertBatch : *m_insert;
    const int perRow = AgentLogLine::kColumns;
    const int statements = m_pendingRows == kBatchRows ? 1 : m_pendingRows;
    const int rowsEach = m_pendingRows == kBatchRows ? kBatchRows : 1;
    for (int s = 0; s < statements; ++s) {
        const int first = s * rowsEach * perRow;
        for (int i = 0; i < rowsEach * perRow; ++i)
            insert.bindValue(i, db::sqliteText(m_pending[size_t(first + i)]));
        exec(insert);
    }
    m_pending.clear();
    m_pendingRows = 0;
}

void ExportImport::commit() {
    if (!m_staging) fail(db::kCannotOpen, QStringLiteral("The import is not open."));
    if (m_pendingRows > 0) flush();
    m_insert.reset();
    m_insertBatch.reset();
    m_buffer = QByteArray();
    // The table's rows give way to the file's in one transaction that holds no event turn.
    QStringList names;
    for (const QString& c : m_tableColumns)
        names << db::quoteIdentifier(c);
    QStringList staged;
    for (int i = 1; i <= AgentLogLine::kColumns; ++i)
        staged << QStringLiteral("c%1").arg(i);
    QSqlDatabase database = m_db.database();
    if (!database.transaction()) failStore(database.lastError());
    try {
        QSqlQuery q(database);
        exec(q, QStringLiteral("DELETE FROM ") + db::quoteIdentifier(kTable));
        exec(q, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                    .arg(db::quoteIdentifier(kTable), names.join(QLatin1Char(',')),
                         staged.join(QLatin1Char(',')), kStaging));
        q.finish();
        if (!database.commit()) failStore(database.lastError());
    } catch (...) {
        database.rollback();
        throw;
    }
    dropStaging();
    m_file.close();
}

void ExportImport::dropStaging() {
    if (!m_staging) return;
    m_staging = false;
    QSqlQuery q(m_db.database());
    q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + kStaging);
}

void ExportImport::rollback() {
    m_insert.reset();
    m_insertBatch.reset();
    m_pending.clear();
    m_pendingRows = 0;
    if (m_db.isOpen()) dropStaging();
}

void ExportImport::importAll(QString& line, const Turn& turn) {
    try {
        begin();
    } catch (...) {
        rollback();
        throw;
    }
    importLines(line, turn);
}

void ExportImport::importLines(QString& line, const Turn& turn) {
    try {
        QString read;
        while (readLine(read)) {
            if (m_skipBlankLines && read.trimmed().isEmpty()) {
                if (turn && !turn())
                    fail(db::kCannotOpen, QStringLiteral("The import was stopped."));
                continue;
            }
            line = read;
            LogLineParser parser(&line, this);
            parser.setParse(QStringLiteral(" "));
            parser.setText(QString());
            if (turn && !turn())
                fail(db::kCannotOpen, QStringLiteral("The import was stopped."));
        }
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace reporting
