#pragma once

#include "platform/db/InventoryLayout.h"
#include "platform/db/SchemaInstaller.h"

#include <QDir>
#include <QString>
#include <QStringList>

// An inventory database in a test program folder: a Software table holding the given rows
// (Server, Product), numbered in order, Size n*n*10 for row n, with fixed date, time and domain.
inline void writeSoftwareInventory(const QString& programFolder, const QList<QStringList>& rows) {
    QString sql = db::InventoryLayout::createTableSql(QStringLiteral("Software"),
                                                      {{QStringLiteral("Product")}, {QStringLiteral("Size"), QStringLiteral("INTEGER")}}) +
                  QStringLiteral(";\n");
    int n = 0;
    for (const QStringList& r : rows) {
        ++n;
        QString server = r.value(0), product = r.value(1);
        server.replace('\'', QStringLiteral("''"));
        product.replace('\'', QStringLiteral("''"));
        sql += QStringLiteral("INSERT INTO Software (Date, Time, Domain, Server, Product, Size) VALUES "
                              "('1/31/2024', '12:00:00', 'LAB', '%1', '%2', %3);\n")
                   .arg(server, product)
                   .arg(n * n * 10);
    }
    QDir().mkpath(programFolder + QStringLiteral("/Inventory"));
    db::SchemaInstaller::createDatabase(programFolder + QStringLiteral("/Inventory/Inventory.sqlite"), sql);
}
