#pragma once

#include "platform/db/LocalDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace graphs {

// A graph window's own database (Databases/database<Kind>.sqlite, table Export) on the
// window's connection. Failures throw PlatformError with the numbers the windows show: 3024
// missing file, 3343 not a database, 3356 held by another program, 3078 no table Export.
class GraphDatabase {
public:
    static constexpr qint64 kMissingFile = 3024;
    static constexpr qint64 kNotADatabase = 3343;
    static constexpr qint64 kInUse = 3356;
    static constexpr qint64 kNoTable = 3078;

    // accessPath: the Access sub-path, "\Databases\databaseProcess.mdb".
    explicit GraphDatabase(const QString& accessPath);

    // Opens for reading only a file that a read-only folder keeps from being opened read-write.
    void open();
    void close();
    bool isOpen() const { return m_db.isOpen(); }
    // Opened for reading only (a read-only folder): emptying the table fails.
    bool isReadOnly() const { return m_db.isReadOnly(); }
    QString path() const;

    // The distinct non-null values of a column, in order (a list box's contents).
    QStringList distinctValues(const QString& column) const;

    struct Row {
        QVariant time;
        QVariant value;
    };
    // The rows of one object (and one server when serverColumn is not empty), by time.
    QList<Row> rowsFor(const QString& objectColumn, const QString& object,
                       const QString& serverColumn, const QString& server,
                       const QString& valueColumn, qint64 maxRows) const;
    // Deletes every row, in one transaction.
    void empty();

private:
    void checkNotInUse(const QString& path) const;
    [[noreturn]] void failQuery(const QString& text) const;

    QString m_accessPath;
    db::LocalDatabase m_db;
};

} // namespace graphs
