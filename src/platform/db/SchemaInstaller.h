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
// created. Throws PlatformError on the first failure.
QStringList createMissingDatabases(const QString& folder);

} // namespace db::SchemaInstaller
