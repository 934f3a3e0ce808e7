#pragma once

#include <QString>
#include <QStringList>

// The program folder ships the schema of each local database as SQL text: a file "X.sql"
// stands for the database "X.sqlite" beside it. Missing databases are created from their
// schema; an existing database is never touched.
namespace db::SchemaInstaller {

// Creates path (which must not exist) from the statements of schemaSql, in one transaction.
// Throws PlatformError when it cannot; nothing is left behind then.
void createDatabase(const QString& path, const QString& schemaSql);

// Creates every missing database of the folder tree from its schema file; returns the paths
// created. With demoRows, a schema's "X.sql.demo" beside it (rows for a newcomer to try the
// windows on) goes into the new database too. Throws PlatformError on the first failure.
QStringList createMissingDatabases(const QString& folder, bool demoRows = false);

} // namespace db::SchemaInstaller
