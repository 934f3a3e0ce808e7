#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The inventory database: one table per inventory kind, each beginning with the same five
// columns. The inventory windows own their kind's columns and create their tables.
namespace db::InventoryLayout {

// "\Inventory\Inventory.mdb", the database as the windows name it.
QString databaseSubPath();

// Software, Hardware, DiskInfo, OperatingSystem, LocalAccount, SchedJob, SoftwareReg,
// RsopRights: the viewer's order.
QStringList tableNames();

// Number, Date, Time, Domain, Server.
QStringList commonColumns();

struct KindColumn {
    QString name;
    QString type = QStringLiteral("TEXT"); // TEXT columns compare without regard to case
};

// CREATE TABLE for a kind: the common columns (Number numbered automatically, primary key
// "PrimaryKey"), then the kind's columns. Names are quoted.
QString createTableSql(const QString& table, const QList<KindColumn>& kindColumns);

} // namespace db::InventoryLayout
