/*
 * Builds an InventoryWindowConfig from a kind's name and console texts, filling only the kind and
 * the console part and leaving every frame flag and text at its default.
 */
#include "inventory/InventoryWindowConfig.h"

namespace inventory {

InventoryWindowConfig inventoryWindowRow(const QString& kind, const QString& caption,
                                         const QString& headerTitle, const QString& listName,
                                         QList<consoles::ConsoleConfig::Column> columns,
                                         const QString& noServer, const QString& exportCaption,
                                         const QStringList& exportValueHeaders) {
    InventoryWindowConfig r;
    r.kind = kind;
    consoles::ConsoleConfig& c = r.console;
    c.caption = caption;
    c.headerTitle = headerTitle;
    c.listName = listName;
    c.columns = std::move(columns);
    c.panel.noServer = noServer;
    c.exportConfig.caption = exportCaption;
    // The export headers always start with Date, Time, Domain and Server, followed by the kind's
    // own value headers in the given order; an empty list leaves just those four.
    c.exportConfig.headers = QStringList{QStringLiteral("Date"), QStringLiteral("Time"),
                                         QStringLiteral("Domain"), QStringLiteral("Server")} +
                             exportValueHeaders;
    return r;
}

} // namespace inventory
