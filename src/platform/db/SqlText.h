#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

// Pieces of SQL text the program builds itself; values always go in as bound parameters.
namespace db {

// Error numbers the windows show for database failures (ADO's, as the original reported them).
constexpr qint64 kCannotOpen = -2147467259;  // 0x80004005
constexpr qint64 kQueryFailed = -2147217900; // 0x80040E14

// A table or column name as a quoted identifier: "Name", with " doubled.
QString quoteIdentifier(const QString& name);

// The pattern binding a prefix search: the typed text with "\", "%" and "_" escaped by "\",
// followed by "%". Use with  LIKE ? ESCAPE '\'.
QString likePrefixPattern(const QString& typed);

// A text bound to a SQLite statement, as it must be given so that SQLite stores it whole. Qt's
// driver binds UTF-16, and SQLite takes a leading U+FEFF as a byte-order mark and drops it, or
// a leading U+FFFE as the other byte order and swaps every character after it; one U+FEFF put
// in front is the mark SQLite drops. Every bind of outside text goes through this; values of
// other types pass unchanged.
QString sqliteText(const QString& text);
QVariant sqliteText(const QVariant& value);

// Splits schema text into statements at ";" outside quotes and comments; blank statements
// and comments are dropped.
QStringList splitStatements(const QString& sql);

// Runs a prepared or plain query and throws PlatformError(kQueryFailed, driver text) on failure.
void execOrThrow(QSqlQuery& query);
void execOrThrow(QSqlQuery& query, const QString& sql);

} // namespace db
