/*
 * Reads query results either straight through SQLite's C API on the connection Qt's driver opened,
 * or, when that driver runs another SQLite build, through a forward-only QSqlQuery held in
 * DriverRows. The choice is made once per process by sameLibrary, which asks the first answering
 * connection for its version and source id and keeps the verdict in g_library; forceSqlDriver
 * overrides it for tests. Each public method branches on m_driver: when it is set the query path
 * serves the call, otherwise m_stmt is the prepared statement. Binds must come before the first
 * columnCount, columnName or next, since on the query path those run the statement, and cell views
 * last only until the next step.
 */
#include "platform/db/SqliteStatement.h"

#include "platform/db/SqlText.h"
#include "platform/files/PlatformError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace db {

namespace {

// The connection's handle, also after a failed open (until the close).
sqlite3* nativeHandle(const QSqlDatabase& db) {
    // Without a driver there is no handle to read.
    if (!db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver hands its handle inside a QVariant; only one whose type name is exactly
    // "sqlite3*" is read as a SQLite connection, so another driver's handle gives nullptr instead
    // of a misread pointer.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    // The variant holds the pointer itself, so its data is read as a sqlite3* stored in place.
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Unlike nativeHandle this refuses a closed connection: the constructor needs a live one, while
// systemErrorOf still reads the handle after a failed open.
sqlite3* handleOf(const QSqlDatabase& db) {
    return db.isOpen() ? nativeHandle(db) : nullptr;
}

// Whether Qt's driver runs the SQLite this program links: unknown until the first statement.
enum Library { Unknown, Same, Other };
// Shared by every connection; atomic so that threads can read it. It moves from Unknown to Same or
// Other at the first connection that answers the probe and is not queried again afterwards.
std::atomic<int> g_library{Unknown};
// Checked before g_library is read or filled, so a test can force the query path without touching
// the cached verdict.
std::atomic<bool> g_forceDriver{false};

// Nothing of SQLite's C API may touch the connection before this has said Same.
bool sameLibrary(const QSqlDatabase& db) {
    if (g_forceDriver) return false;
    // Once the verdict is known it is reused, so later statements cost no probe query.
    const int known = g_library;
    if (known != Unknown) return known == Same;
    // The probe goes through Qt's own query, because SQLite's API may not touch the connection
    // until the answer is in.
    QSqlQuery q(db);
    // A connection that cannot answer is not taken as proof either way.
    if (!q.exec(QStringLiteral("SELECT sqlite_version(), sqlite_source_id()")) || !q.next())
        return false;
    const bool same =
        SqliteStatement::sameSqliteBuild(q.value(0).toString(), q.value(1).toString());
    // A failed probe returned above without storing anything, so only a real answer is cached.
    g_library = same ? Same : Other;
    return same;
}

} // namespace

// The statement through Qt's driver: the row's values are held until the next step.
struct SqliteStatement::DriverRows {
    explicit DriverRows(const QSqlDatabase& db) : query(db) {}
    // Prepared by the constructor; bindValue fills it until run executes it.
    QSqlQuery query;
    // Makes run execute once, at whichever of columnCount, columnName or next comes first;
    // bindText refuses binds after it is set.
    bool ran = false;
    // The result's column layout; its count fixes the size of values, texts and bytes.
    QSqlRecord fields;
    // The current row's cells, copied in next so that type and the readers can hand out references
    // into them.
    std::vector<QVariant> values;
    // Per column, the text made from a cell that is not a string, kept here so the returned view
    // outlives the call.
    std::vector<QString> texts;
    // Per column, the bytes made from a cell that is not a byte array, for the same reason.
    std::vector<QByteArray> bytes;

    // ran is set before exec, so a failed run throws once and is not retried by later calls.
    void run() {
        if (ran) return;
        ran = true;
        if (!query.exec()) throw PlatformError(kQueryFailed, query.lastError().text());
        fields = query.record();
        const size_t n = size_t(fields.count());
        // Every slot starts null, so before the first next, type gives Null and the readers give
        // empty or zero.
        values.assign(n, QVariant());
        texts.assign(n, QString());
        bytes.assign(n, QByteArray());
    }
    // An out-of-range column gets a static null variant instead of an index past the row, so type
    // reports Null and integer gives 0.
    const QVariant& value(int column) const {
        static const QVariant none;
        return column >= 0 && size_t(column) < values.size() ? values[size_t(column)] : none;
    }
};

bool SqliteStatement::driverRunsLinkedSqlite(const QSqlDatabase& db) {
    return sameLibrary(db);
}

// nativeHandle is used instead of handleOf so the errno of a failed open can still be read. The
// library check comes after the null test, so a connection without a handle never runs the probe,
// and on a connection that failed to open the probe cannot run, which yields 0 unless an earlier
// connection already cached Same.
int SqliteStatement::systemErrorOf(const QSqlDatabase& db) {
    sqlite3* handle = nativeHandle(db);
    if (!handle || !sameLibrary(db)) return 0;
    return sqlite3_system_errno(handle);
}

bool SqliteStatement::sameSqliteBuild(const QString& version, const QString& sourceId) {
    // Two builds of one release (a Qt with its own copy, patched or configured otherwise) share
    // the version; the source id names the check-in they were built from.
    return version == QLatin1String(sqlite3_libversion()) &&
           sourceId == QLatin1String(sqlite3_sourceid());
}

// Only the decision in sameLibrary changes; statements already built keep the path they took.
void SqliteStatement::forceSqlDriver(bool force) {
    g_forceDriver = force;
}

// An open connection with a SQLite handle is needed even for the query path, so a closed or
// non-SQLite database fails here with "Driver not loaded".
SqliteStatement::SqliteStatement(const QSqlDatabase& db, const QString& sql) {
    sqlite3* handle = handleOf(db);
    if (!handle) throw PlatformError(kQueryFailed, QStringLiteral("Driver not loaded"));
    // Query path: prepared now but executed lazily by DriverRows::run, so binds can still be
    // added.
    if (!sameLibrary(db)) {
        m_driver = std::make_unique<DriverRows>(db);
        m_driver->query.setForwardOnly(true);
        if (!m_driver->query.prepare(sql))
            throw PlatformError(kQueryFailed, m_driver->query.lastError().text());
        return;
    }
    // Kept only so that fail() can read the connection's error message.
    m_db = handle;
    // Passed as UTF-8 with its byte length; no tail pointer is asked for, so only the first
    // statement in sql is prepared.
    const QByteArray text = sql.toUtf8();
    // A blank or comment-only sql returns SQLITE_OK with a null statement; the !m_stmt test makes
    // that an error too.
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_stmt, nullptr) !=
            SQLITE_OK ||
        !m_stmt)
        fail();
    // One widening buffer per result column, sized once here; max keeps a negative count from
    // reaching resize.
    m_wide.resize(size_t(std::max(0, sqlite3_column_count(m_stmt))));
}

// Only the direct path owns a statement; DriverRows is released by its unique_ptr.
SqliteStatement::~SqliteStatement() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

// Reads SQLite's latest message for the connection, so it has to follow the failing call before
// any other call on the connection replaces that message.
void SqliteStatement::fail() const {
    throw PlatformError(kQueryFailed,
                        QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3*>(m_db))));
}

void SqliteStatement::bindText(int parameter, const QString& value) {
    if (m_driver) {
        // Once the query has run a bind could no longer take effect, so it is refused as misuse.
        if (m_driver->ran)
            throw PlatformError(kQueryFailed, QStringLiteral("bad parameter or other API misuse"));
        // Qt's bindValue counts from 0 while parameters here count from 1, hence parameter - 1;
        // sqliteText adds the mark that keeps a leading U+FEFF or U+FFFE in the stored text.
        m_driver->query.bindValue(parameter - 1, sqliteText(value));
        return;
    }
    // As UTF-8: SQLite would take a leading U+FEFF of a UTF-16 text for a byte-order mark.
    const QByteArray utf8 = value.toUtf8();
    // A null QString binds SQL NULL while an empty one binds an empty text; SQLITE_TRANSIENT makes
    // SQLite copy the bytes, because utf8 is destroyed when the method returns.
    const int rc = value.isNull() ? sqlite3_bind_null(m_stmt, parameter)
                                  : sqlite3_bind_text(m_stmt, parameter, utf8.constData(),
                                                      int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) fail();
}

// On the query path the count comes from the executed result, so this call runs the statement; a
// prepared SQLite statement knows its columns without a step.
int SqliteStatement::columnCount() const {
    if (m_driver) {
        m_driver->run();
        return m_driver->fields.count();
    }
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const {
    if (m_driver) {
        m_driver->run();
        return m_driver->fields.fieldName(column);
    }
    // Taken as it is: a leading U+FEFF is part of the name, not a byte-order mark.
    const void* name = sqlite3_column_name16(m_stmt, column);
    QString out = name ? QStringView(static_cast<const char16_t*>(name)).toString() : QString();
    // Every double quote is removed, not only surrounding ones: a column named a"b reads back as
    // ab.
    return out.remove(QLatin1Char('"'));
}

bool SqliteStatement::next() {
    if (m_driver) {
        m_driver->run();
        QSqlQuery& q = m_driver->query;
        // A false next means the rows are done, unless the query reports an error, which is thrown
        // instead.
        if (!q.next()) {
            if (q.lastError().isValid()) throw PlatformError(kQueryFailed, q.lastError().text());
            return false;
        }
        // Copies the cells so the readers can return references to them until the next step.
        for (size_t i = 0; i < m_driver->values.size(); ++i)
            m_driver->values[i] = q.value(int(i));
        return true;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any other step result, such as a busy or damaged file, throws; fail is noreturn, so no value
    // is returned here.
    fail();
}

// On the query path the type follows the QVariant Qt produced: all four integer kinds give
// Integer, and any type not listed, such as a date, counts as Text.
SqliteStatement::Type SqliteStatement::type(int column) const {
    if (m_driver) {
        const QVariant& v = m_driver->value(column);
        if (v.isNull()) return Type::Null;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
            return Type::Integer;
        case QMetaType::Double:
            return Type::Real;
        case QMetaType::QByteArray:
            return Type::Blob;
        default:
            return Type::Text;
        }
    }
    // Directly, SQLite's storage class of the cell decides; SQLITE_TEXT falls to the default.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_BLOB:
        return Type::Blob;
    case SQLITE_NULL:
        return Type::Null;
    default:
        return Type::Text;
    }
}

QStringView SqliteStatement::text(int column) {
    if (m_driver) {
        const QVariant& v = m_driver->value(column);
        if (v.isNull()) return {};
        // A string cell is viewed in place inside the held QVariant, valid until next overwrites
        // values.
        if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
        // Other types are converted into this column's buffer, for example an integer 42 becomes
        // "42".
        QString& text = m_driver->texts[size_t(column)];
        text = v.toString();
        return text;
    }
    // Most texts are ASCII: widened here they skip SQLite's conversion, which allocates.
    const auto* utf8 = sqlite3_column_text(m_stmt, column);
    const int n = sqlite3_column_bytes(m_stmt, column);
    if (utf8 && column >= 0 && column < int(m_wide.size())) {
        // OR-ing all bytes and testing the top bit tells whether every byte is below 0x80; for
        // example bytes 0x61 and 0xC3 give 0xE3, so the UTF-16 path below is taken.
        unsigned char any = 0;
        for (int i = 0; i < n; ++i)
            any |= utf8[i];
        if (any < 0x80) {
            std::u16string& wide = m_wide[size_t(column)];
            // Each ASCII byte is one UTF-16 unit, so the length in units equals n.
            wide.resize(size_t(n));
            for (int i = 0; i < n; ++i)
                wide[size_t(i)] = char16_t(utf8[i]);
            // The view points into m_wide and stays valid until this column's text is read again
            // or the statement is destroyed.
            return QStringView(wide.data(), n);
        }
    }
    // The byte size is asked after column_text16, so it is the size of the UTF-16 form; halving it
    // gives the length in units.
    const auto* chars = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, column));
    const qsizetype bytes = sqlite3_column_bytes16(m_stmt, column);
    return chars ? QStringView(chars, bytes / qsizetype(sizeof(char16_t))) : QStringView();
}

qint64 SqliteStatement::integer(int column) const {
    // QVariant conversion on the query path, so a null, non-numeric or out-of-range cell gives 0.
    if (m_driver) return m_driver->value(column).toLongLong();
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const {
    // Same as integer: a null or out-of-range cell gives 0.0 on the query path.
    if (m_driver) return m_driver->value(column).toDouble();
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView SqliteStatement::blob(int column) const {
    if (m_driver) {
        const QVariant& v = m_driver->value(column);
        if (v.isNull()) return {};
        if (v.typeId() == QMetaType::QByteArray)
            return *static_cast<const QByteArray*>(v.constData());
        QByteArray& bytes = m_driver->bytes[size_t(column)];
        // A cell that is not a byte array is handed back as its text in UTF-8, for example an
        // integer 7 gives the single byte "7".
        bytes = v.toString().toUtf8();
        return bytes;
    }
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    // SQLite gives a null pointer for a zero-length blob, which is returned as an empty view.
    return data ? QByteArrayView(static_cast<const char*>(data), bytes) : QByteArrayView();
}

} // namespace db
