#pragma once

#include "platform/db/LocalDatabase.h"
#include "platform/db/SqlText.h"

#include <QByteArray>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QtTest>

// Texts that SQLite mangles when Qt binds them as they are: a leading U+FEFF is dropped as a
// byte-order mark, a leading U+FFFE swaps the byte order of the rest. One "value" column.
inline void sqliteTextCases_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("leading U+FEFF") << QStringLiteral("\uFEFFDC01");
    QTest::newRow("leading U+FFFE") << QStringLiteral("\uFFFEx");
    QTest::newRow("two U+FEFF") << QStringLiteral("\uFEFF\uFEFFa");
    QTest::newRow("U+FEFF alone") << QStringLiteral("\uFEFF");
    QTest::newRow("inner U+FEFF") << QStringLiteral("a\uFEFFb");
    QTest::newRow("plain") << QStringLiteral("DC01");
    QTest::newRow("empty") << QStringLiteral("");
}

// The bytes a SQLite file holds in the given columns of every row of a table, read as blobs so
// that no conversion stands between the file and the test.
inline QList<QByteArray> storedBytes(const QString& file, const QString& table,
                                     const QStringList& columns) {
    QList<QByteArray> out;
    db::LocalDatabase base;
    base.open(file);
    QStringList casts;
    for (const QString& c : columns)
        casts << QStringLiteral("CAST(%1 AS BLOB)").arg(db::quoteIdentifier(c));
    QSqlQuery q(base.database());
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                    .arg(casts.join(QStringLiteral(", ")), db::quoteIdentifier(table))))
        return out;
    while (q.next())
        for (int i = 0; i < columns.size(); ++i)
            out << q.value(i).toByteArray();
    return out;
}
