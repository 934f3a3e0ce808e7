#pragma once

#include "consoles/ConsoleConfig.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace inventory {

// What one inventory window does differently from the others, beside its InventoryKind row:
// the console parts' config (captions, list, connection panel, page) and the frame's texts
// and steps that differ.
struct InventoryWindowConfig {
    QString kind; // the InventoryKind row: "FullInvSoft"
    consoles::ConsoleConfig console;

    // Loading closes the inventories chooser ("AdvancedInventories") that opened the window.
    bool loadClosesChooser = false;
    // Panel 4 is emptied once more: at the start of each computer's collection and at the end
    // of a failed connection.
    bool clearsPanel4 = false;
    // A "Scheduled" box that nothing reads.
    bool scheduledBox = false;
    // Panel 4 when the kind's table cannot be emptied.
    QString noDatabase = QStringLiteral("No database found!");
    // The log's marker lines: the word for an unreachable computer ("No_access" / "No_Access"),
    // the word for a computer without information, and how many values the line carries.
    QString unreachableLogWord = QStringLiteral("No_Access");
    QString noInfoLogWord;
    int markerLogFields = 1;
    // Every log line ends with a blank after its last value.
    bool logTrailingBlank = false;
    // The collector lets the event pump run after each item (the window repaints and takes
    // clicks during a long computer); otherwise nothing yields until the run ends.
    bool pumpsEvents = false;
    // ProgressLabel1 when a reached computer's collection starts, and when it has ended.
    QString startCaption = QStringLiteral("Start enumerating...");
    QString endCaption = QStringLiteral("End enumerating...");
    // The panel that says "No domain selected!" (4 or 1).
    int noDomainPanel = 4;
    // The Disconnect button empties the progress label too (panel 4 still kept).
    bool disconnectClearsProgressLabel = false;
    // DisconnectWmi empties the progress label, so a run ends with it empty.
    bool disconnectWmiClearsProgressLabel = false;
    // "No database to clean..." stays in panel 4: the collection's own emptying of panel 4
    // leaves it when the table could not be emptied.
    bool keepsNoDatabase = false;
    // Connect_Computers clears both other source flags, not only the one before it.
    bool connectClearsOtherSources = false;
    // The window has the discovery-source members: each run line goes to
    // StrComputers_Computer, a ping responder's row is named by AddressToName and a directory
    // listing's scanner is unloaded at the end of a run. Without them a scanner's ticked rows
    // are written as they are and the run touches nothing else.
    bool sourceMembers = true;
};

// The console part every inventory window shares in shape: captions, its list and the export
// of its log, whose headers are always the run's date, time, domain and server before the
// kind's own values. The frame's flags and texts stay with the window.
InventoryWindowConfig inventoryWindowRow(const QString& kind, const QString& caption,
                                         const QString& headerTitle, const QString& listName,
                                         QList<consoles::ConsoleConfig::Column> columns,
                                         const QString& noServer, const QString& exportCaption,
                                         const QStringList& exportValueHeaders);

} // namespace inventory
