#pragma once

#include "platform/db/LocalDatabase.h"
#include "platform/files/PlatformError.h"
#include "reporting/ImporterKinds.h"
#include "reporting/LogLineParser.h"

#include <QFile>
#include <QSqlQuery>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QSqlError;

namespace reporting {

// One import of an agent file into table Export of a kind's database: the rows are gathered
// aside and replace the table's in one transaction only when the whole file was read (the file
// opened, at least as long as it was then) and every row stored; a failure on the way leaves
// the previous rows. No transaction is open while the caller's turn runs the event loop. The
// database is never created.
class ExportImport final : public RowSink {
public:
    // Bounds on what a file may make an import spend; past them the file is a bad file.
    static constexpr qint64 kMaxLineBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxLines = 20'000'000;
    static constexpr int kBatchRows = 64;

    explicit ExportImport(const ImporterKind& kind);
    ~ExportImport() override; // an import not committed is rolled back
    ExportImport(const ExportImport&) = delete;
    ExportImport& operator=(const ExportImport&) = delete;

    // Opens the kind's database and checks that its table Export has the kind's eight columns
    // (the names written are the table's own). Throws StoreError.
    void openDatabase();
    // Opens the agent file for reading. Throws PlatformError when it cannot be read.
    void openFile(const QString& path);
    bool isReady() const; // both open

    // What readLine throws: the file, not the database, failed.
    class ReadError final : public PlatformError {
    public:
        using PlatformError::PlatformError;
    };

    // What the database steps throw: the description is the database's own reason ("database
    // is locked", "attempt to write a readonly database", "database or disk is full").
    // damaged(): the file is no sound database, or the table or a value was refused (a field
    // error); otherwise a sound file was kept from taking the rows (another program's lock, a
    // read-only folder, a full disk).
    class StoreError final : public PlatformError {
    public:
        StoreError(qint64 number, const QString& reason, bool damaged)
            : PlatformError(number, reason), m_damaged(damaged) {}
        bool damaged() const { return m_damaged; }

    private:
        bool m_damaged;
    };
    // Why an import failed, in the words the user is shown: a StoreError's or ReadError's
    // reason, the table's text of a file that would not open.
    static QString reasonOf(const std::exception& failure);
    // Whether it failed on a damaged database or a field error (StoreError::damaged()).
    static bool isDamaged(const std::exception& failure);

    // Called after every line (a run's event turn); false stops the import, which then fails.
    using Turn = std::function<bool()>;

    // The whole import: begin, then importLines. Throws PlatformError, after rolling back, on
    // any failure.
    void importAll(QString& line, const Turn& turn = {});

    // The steps of importAll for a caller that tells their failures apart.
    void begin(); // prepares the rows' place aside; Export is untouched until commit
    // For every line of the file (UTF-8, CRLF or LF, a final line end adding no line), puts the
    // line into `line` and has a new LogLineParser store it; then commits. Throws, after
    // rolling back, ReadError when the file failed (a file cut short or replaced while read
    // included), StoreError when the database did, and PlatformError on any other failure.
    void importLines(QString& line, const Turn& turn = {});
    bool readLine(QString& line); // the next line without its end; false at the whole end
    // importLines then passes over lines of blanks alone (the graph loads take them as no record).
    void setSkipBlankLines(bool skip) { m_skipBlankLines = skip; }
    // Rows are stored by the batch; a refused row fails the append that stores it or commit.
    void appendRow(const std::array<QString, AgentLogLine::kColumns>& row) override;
    void commit(); // replaces the rows of Export with the rows read, in one transaction
    void rollback();

    const ImporterKind& kind() const { return m_kind; }
    qint64 linesRead() const { return m_lines; }
    qint64 rowsAppended() const { return m_rows; }

private:
    std::unique_ptr<QSqlQuery> prepareInsert(int rows);
    void flush(); // stores the rows appended since the last flush
    void checkReadWhole(); // at the end of the file; throws ReadError
    void exec(QSqlQuery& query, const QString& sql = {}); // throws StoreError
    [[noreturn]] void failStore(const QSqlError& error) const;
    void dropStaging();

    ImporterKind m_kind;
    db::LocalDatabase m_db;
    QStringList m_tableColumns; // the kind's columns as the table spells them
    QFile m_file;
    QString m_path; // as picked: the file found there at the end must be the one read
    QByteArray m_buffer;
    std::unique_ptr<QSqlQuery> m_insert;      // one row
    std::unique_ptr<QSqlQuery> m_insertBatch; // kBatchRows rows
    std::vector<QString> m_pending;           // values of the rows not stored yet
    int m_pendingRows = 0;
    bool m_staging = false;
    bool m_skipBlankLines = false;
    qint64 m_openedSize = 0;
    quint64 m_openedDevice = 0;
    quint64 m_openedInode = 0;
    qint64 m_bytesRead = 0;
    qint64 m_lines = 0;
    qint64 m_rows = 0;
};

} // namespace reporting
