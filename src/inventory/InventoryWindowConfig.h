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
