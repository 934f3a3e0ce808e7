#pragma once

#include "consoles/ExportLogToHtml.h"
#include "consoles/PanelConfig.h"

#include <QList>
#include <QString>

namespace consoles {

// One console window as a row of differences: captions, its list, its layout offsets, its
// connection panel, its log and its export.
struct ConsoleConfig {
    QString caption;     // " Service Manager"
    QString headerTitle; // "Windows service manager"
    QString fontFamily;  // "" keeps the application's font

    // The window's report list.
    struct Column {
        QString text;
        int widthTwips = 1440;
    };
    QString listName; // "lstService"
    QList<Column> columns;
    bool listExtension = true; // a clsListviewExtended attached at load
    bool activityList = false; // the service console's ListLog

    // Design size and the LayoutListView offsets, in twips: list width = W - listWidthOffset,
    // list height = H - bottom panel height - listHeightOffset, progress bar width =
    // W - progressWidthOffset.
    int widthTwips = 12000;
    int heightTwips = 9300;
    int listWidthOffset = 1425;
    int listHeightOffset = 4945;
    int progressWidthOffset = 5900;

    PanelConfig panel;

    // The listing log (ServerListingLog): "\inventory\Service\" and "Services.log".
    QString logFolder;
    QString logWord;
    LogExportConfig exportConfig;
    QString helpTopic;
};

} // namespace consoles
