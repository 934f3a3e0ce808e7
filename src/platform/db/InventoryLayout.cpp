/*
 * Produces the inventory database's fixed names and the CREATE TABLE text for each kind's table,
 * with every column name passed through quoteIdentifier.
 */
#include "platform/db/InventoryLayout.h"

#include "platform/db/SqlText.h"

namespace db::InventoryLayout {

// LocalDatabase::pathFor swaps a trailing .mdb for .sqlite, so this path there names
// Inventory.sqlite.
QString databaseSubPath() { return QStringLiteral("\\Inventory\\Inventory.mdb"); }

QStringList tableNames() {
    return {QStringLiteral("Software"),     QStringLiteral("Hardware"),
            QStringLiteral("DiskInfo"),     QStringLiteral("OperatingSystem"),
            QStringLiteral("LocalAccount"), QStringLiteral("SchedJob"),
            QStringLiteral("SoftwareReg"),  QStringLiteral("RsopRights")};
}

QStringList commonColumns() {
    return {QStringLiteral("Number"), QStringLiteral("Date"), QStringLiteral("Time"),
            QStringLiteral("Domain"), QStringLiteral("Server")};
}

QString createTableSql(const QString& table, const QList<KindColumn>& kindColumns) {
    auto column = [](const QString& name, const QString& type) {
        QString def = quoteIdentifier(name) + QLatin1Char(' ') + type;
        // Compared without regard to case, so a kind column typed "text" also gets NOCASE.
        if (type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0)
            def += QStringLiteral(" COLLATE NOCASE");
        return def;
    };
    QStringList defs{quoteIdentifier(QStringLiteral("Number")) +
                     QStringLiteral(" INTEGER CONSTRAINT PrimaryKey PRIMARY KEY AUTOINCREMENT")};
    // mid(1) skips Number, defined just above, so Date, Time, Domain and Server are all TEXT.
    for (const QString& c : commonColumns().mid(1))
        defs << column(c, QStringLiteral("TEXT"));
    for (const KindColumn& c : kindColumns)
        defs << column(c.name, c.type);
    // For kind columns Name and Size, the columns run Number, Date, Time, Domain, Server, Name,
    // Size.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(table), defs.join(QStringLiteral(", ")));
}

} // namespace db::InventoryLayout
