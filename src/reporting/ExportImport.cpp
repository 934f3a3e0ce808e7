#include "reporting/ExportImport.h"

#include "platform/db/SqlText.h"
#include "platform/files/PlatformError.h"

#include <QSqlError>
#include <QStringDecoder>

namespace reporting {

namespace {
const QString kTable = QStringLiteral("Export");
// Every value is text, empty text included: a missing field is stored as "", never NULL.
const QString kEmptyText = QStringLiteral("");

[[noreturn]] void fail(qint64 number, const QString& text) {
    throw PlatformError(number, text);
}

[[noreturn]] void failRead(qint64 number, const QString& text) {
    throw ExportImport::ReadError(number, text);
}
} // namespace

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
    m_db.open(db::LocalDatabase::pathFor(m_kind.database));
    const QStringList own = m_db.columns(kTable);
    if (own.isEmpty()) fail(db::kQueryFailed, QStringLiteral("no such table: Export"));
    m_tableColumns.clear();
    for (const QString& wanted : m_kind.columnNames()) {
        const auto it = std::find_if(own.cbegin(), own.cend(), [&](const QString& c) {
            return c.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (it == own.cend())
            fail(db::kQueryFailed, QStringLiteral("table Export has no column named ") + wanted);
        m_tableColumns << *it;
    }
}

void ExportImport::openFile(const QString& path) {
    m_file.close();
    m_file.setFileName(path);
    if (path.isEmpty() || !m_file.open(QIODevice::ReadOnly))
        fail(53, QStringLiteral("File not found"));
    m_lines = 0;
}

bool ExportImport::isReady() const {
    return m_db.isOpen() && m_file.isOpen();
}

void ExportImport::begin() {
    if (!isReady()) fail(db::kCannotOpen, QStringLiteral("The import is not open."));
    QSqlDatabase database = m_db.database();
    if (!database.transaction()) fail(db::kQueryFailed, database.lastError().text());
    m_inTransaction = true;
    m_rows = 0;
    QSqlQuery clear(database);
    db::execOrThrow(clear, QStringLiteral("DELETE FROM ") + db::quoteIdentifier(kTable));
    m_pending.clear();
    m_pendingRows = 0;
    m_insert = prepareInsert(1);
    m_insertBatch = prepareInsert(kBatchRows);
}

std::unique_ptr<QSqlQuery> ExportImport::prepareInsert(int rows) {
    QStringList names;
    for (const QString& c : m_tableColumns)
        names << db::quoteIdentifier(c);
    const QString marks = QStringLiteral("(") +
                          QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                          QLatin1Char(')');
    auto query = std::make_unique<QSqlQuery>(m_db.database());
    if (!query->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(db::quoteIdentifier(kTable), names.join(QLatin1Char(',')),
                                 QStringList(rows, marks).join(QLatin1Char(',')))))
        fail(db::kQueryFailed, query->lastError().text());
    return query;
}

bool ExportImport::readLine(QString& line) {
    // One buffer for every line: room for the longest line allowed, its line end and a NUL.
    if (m_buffer.size() < kMaxLineBytes + 3) m_buffer.resize(kMaxLineBytes + 3);
    const qint64 read = m_file.readLine(m_buffer.data(), m_buffer.size());
    if (read <= 0) {
        if (m_file.atEnd()) return false;
        failRead(62, QStringLiteral("Input past end of file"));
    }
    qint64 n = read;
    const char* bytes = m_buffer.constData();
    const bool ended = n > 0 && bytes[n - 1] == '\n';
    if (!ended && !m_file.atEnd()) failRead(6, QStringLiteral("Overflow")); // past the bound
    if (++m_lines > kMaxLines) failRead(6, QStringLiteral("Overflow"));
    if (ended) --n;
    if (n > 0 && bytes[n - 1] == '\r') --n;
    qint64 from = 0;
    if (m_lines == 1 && n >= 3 && QByteArrayView(bytes, 3) == QByteArrayView("\xEF\xBB\xBF"))
        from = 3;
    line = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(
        QByteArrayView(bytes + from, qsizetype(n - from))); // a U+FEFF that starts a line is text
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
        db::execOrThrow(insert);
    }
    m_pending.clear();
    m_pendingRows = 0;
}

void ExportImport::commit() {
    if (!m_inTransaction) fail(db::kCannotOpen, QStringLiteral("The import is not open."));
    if (m_pendingRows > 0) flush();
    m_insert.reset();
    m_insertBatch.reset();
    m_buffer = QByteArray();
    QSqlDatabase database = m_db.database();
    if (!database.commit()) {
        const QString why = database.lastError().text();
        rollback();
        fail(db::kQueryFailed, why);
    }
    m_inTransaction = false;
    m_file.close();
}

void ExportImport::rollback() {
    m_insert.reset();
    m_insertBatch.reset();
    m_pending.clear();
    m_pendingRows = 0;
    if (m_inTransaction) {
        m_inTransaction = false;
        m_db.database().rollback();
    }
}

void ExportImport::importAll(QString& line) {
    try {
        begin();
    } catch (...) {
        rollback();
        throw;
    }
    importLines(line);
}

void ExportImport::importLines(QString& line) {
    try {
        QString read;
        while (readLine(read)) {
            line = read;
            LogLineParser parser(&line, this);
            parser.setParse(QStringLiteral(" "));
            parser.setText(QString());
        }
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace reporting
