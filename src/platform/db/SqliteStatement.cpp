#include "platform/db/SqliteStatement.h"

#include "platform/db/SqlText.h"
#include "platform/files/PlatformError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace db {

namespace {

sqlite3* handleOf(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

SqliteStatement::SqliteStatement(const QSqlDatabase& db, const QString& sql) {
    sqlite3* handle = handleOf(db);
    if (!handle) throw PlatformError(kQueryFailed, QStringLiteral("Driver not loaded"));
    m_db = handle;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_stmt, nullptr) !=
            SQLITE_OK ||
        !m_stmt)
        fail();
    m_wide.resize(size_t(std::max(0, sqlite3_column_count(m_stmt))));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::fail() const {
    throw PlatformError(kQueryFailed,
                        QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3*>(m_db))));
}

void SqliteStatement::bindText(int parameter, const QString& value) {
    // As UTF-8: SQLite would take a leading U+FEFF of a UTF-16 text for a byte-order mark.
    const QByteArray utf8 = value.toUtf8();
    const int rc = value.isNull() ? sqlite3_bind_null(m_stmt, parameter)
                                  : sqlite3_bind_text(m_stmt, parameter, utf8.constData(),
                                                      int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) fail();
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const {
    const void* name = sqlite3_column_name16(m_stmt, column);
    QString out = name ? QString::fromUtf16(static_cast<const char16_t*>(name)) : QString();
    return out.remove(QLatin1Char('"'));
}

bool SqliteStatement::next() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
}

SqliteStatement::Type SqliteStatement::type(int column) const {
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
    // Most texts are ASCII: widened here they skip SQLite's conversion, which allocates.
    const auto* utf8 = sqlite3_column_text(m_stmt, column);
    const int n = sqlite3_column_bytes(m_stmt, column);
    if (utf8 && column >= 0 && column < int(m_wide.size())) {
        unsigned char any = 0;
        for (int i = 0; i < n; ++i)
            any |= utf8[i];
        if (any < 0x80) {
            std::u16string& wide = m_wide[size_t(column)];
            wide.resize(size_t(n));
            for (int i = 0; i < n; ++i)
                wide[size_t(i)] = char16_t(utf8[i]);
            return QStringView(wide.data(), n);
        }
    }
    const auto* chars = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, column));
    const qsizetype bytes = sqlite3_column_bytes16(m_stmt, column);
    return chars ? QStringView(chars, bytes / qsizetype(sizeof(char16_t))) : QStringView();
}

qint64 SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView SqliteStatement::blob(int column) const {
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArrayView(static_cast<const char*>(data), bytes) : QByteArrayView();
}

} // namespace db
