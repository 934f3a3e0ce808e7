#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace alerts {

// A snapshot of the rules of table Alert, walked as the catalogue walks its recordset: the rows
// that matched when it was opened, each with its rowid, in rowid order. Rules appended later
// appear only when it is opened again. Deleting removes the current rule from the table by its
// rowid, so one of two equal rules goes, and from the snapshot.
class AlertCursor {
public:
    // Positions off the rules, as the catalogue's recordset gives them.
    static constexpr int kPositionUnknown = -1; // the snapshot is empty
    static constexpr int kPositionBof = -2;
    static constexpr int kPositionEof = -3;

    // Opens on `table` of the database: every rule, or those whose `column` equals `value`
    // (bound; the column's own collation decides about case). Names are the table's own,
    // quoted. The cursor stands on the first rule. Throws PlatformError with the database's
    // text when the query fails; the cursor is closed then.
    void open(const QSqlDatabase& database, const QString& table, const QString& column = {},
              const QString& value = {});
    void close();
    bool isOpen() const { return m_open; }

    int count() const { return int(m_rowids.size()); }
    // 1-based; kPositionUnknown for an empty snapshot, kPositionBof or kPositionEof off it.
    int position() const;
    bool bof() const { return m_rowids.empty() || m_pos < 0; }
    bool eof() const { return m_rowids.empty() || m_pos >= count(); }

    // Moves never go further than one step off either end.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // A column of the current rule by name, without regard to case; "" for a null value.
    // Throws PlatformError 3021 off the rules or on a deleted rule, 3265 for an unknown name.
    QString value(const QString& column) const;
    bool hasColumn(const QString& column) const;
    qint64 currentRowid() const;

    // Deletes the current rule's row. The cursor then stands between its neighbours: the next
    // moveNext reaches the rule after it. Throws PlatformError when there is no current rule,
    // the statement fails or it removed no row (someone else deleted it); the snapshot is
    // unchanged then.
    void deleteCurrent(const QSqlDatabase& database);

private:
    void requireCurrent() const;

    bool m_open = false;
    QString m_table;
    QHash<QString, int> m_columns; // lower-case name -> column
    int m_columnCount = 0;
    // Each rule's values joined into one text, and where each value starts: columnCount + 1
    // offsets per rule. A few allocations per rule keep a large snapshot small.
    std::vector<qint64> m_rowids;
    std::vector<QString> m_texts;
    std::vector<qint32> m_bounds;
    int m_pos = 0;
    bool m_onDeleted = false;
};

} // namespace alerts
