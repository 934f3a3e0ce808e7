/*
 * Builds missing SQLite databases from the SQL schema files under a folder. createMissingDatabases
 * walks the tree, skips any schema whose .sqlite sibling already exists, reads the schema (plus
 * its demo rows when asked) and passes the text to createDatabase. createDatabase runs the
 * statements on a connection of its own in one transaction, and on failure deletes the file before
 * throwing.
 */
#include "platform/db/SchemaInstaller.h"

#include "platform/db/LocalDatabase.h"
#include "platform/db/SqlText.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"

#include <QAtomicInt>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace db::SchemaInstaller {

namespace {
// Each call takes a new number, so every database being created gets its own connection name, even
// across threads.
QAtomicInt g_serial;

QString readSql(const QString& path) {
    QFile f;
    if (!files::openForReading(f, path))
        throw PlatformError(files::kFileNotFound, files::errorDescription(files::kFileNotFound) +
                                                      QStringLiteral(": ") + path);
    return QString::fromUtf8(f.readAll());
}
} // namespace

void createDatabase(const QString& path, const QString& schemaSql) {
    if (QFileInfo::exists(path))
        throw PlatformError(files::kFileAlreadyExists,
                            files::errorDescription(files::kFileAlreadyExists) +
                                QStringLiteral(": ") + path);
    const QString name = QStringLiteral("schema-%1").arg(g_serial.fetchAndAddRelaxed(1));
    QString failure;
    {
        // The handle and query live only in this block, so none is left when removeDatabase runs
        // below; a handle still alive there would keep the connection in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (LocalDatabase::openConnection(db, &failure)) {
            QSqlQuery q(db);
            db.transaction();
            // A schema without tables still makes a real database file.
            QStringList statements{QStringLiteral("PRAGMA user_version = 1")};
            statements += splitStatements(schemaSql);
            for (const QString& statement : statements) {
                if (!q.exec(statement)) {
                    failure = q.lastError().text() + QStringLiteral(" in: ") + statement;
                    break;
                }
            }
            if (failure.isEmpty() && !db.commit())
                failure = db.lastError().text();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        // Removing the half-made file lets a later run create it again instead of skipping it as
        // existing.
        QFile::remove(path);
        throw PlatformError(kQueryFailed, QStringLiteral("%1: %2").arg(path, failure));
    }
}

QStringList createMissingDatabases(const QString& folder, bool demoRows) {
    QStringList created;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList schemas;
    while (it.hasNext())
        schemas << it.next();
    // Sorting makes databases get created in the same order on every run, whatever order the
    // directory gives.
    schemas.sort();
    for (const QString& schema : schemas) {
        const QFileInfo info(schema);
        // completeBaseName drops only the last suffix: "Stock.v2.sql" gives "Stock.v2.sqlite" in
        // the same folder.
        const QString target = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                               QStringLiteral(".sqlite");
        if (QFileInfo::exists(target))
            continue;
        QString sql = readSql(schema);
        // The added semicolon ends the schema's last statement even when it lacks one.
        if (demoRows && QFileInfo::exists(schema + QStringLiteral(".demo")))
            sql += QStringLiteral(";\n") + readSql(schema + QStringLiteral(".demo"));
        createDatabase(target, sql);
        created << target;
    }
    return created;
}

} // namespace db::SchemaInstaller
