#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace inventory {

// The constants of one inventory window: where its rows, logs and target list live, what it
// reads, its SQL Server tables and the names of its discovery dialogs. The folder is also the
// name of the kind's table in the inventory database.
struct InventoryKind {
    struct Column {
        QString name;
        bool isDouble = false; // a double column: a marker row leaves it NULL
    };

    QString window;  // "FullInvSoft"
    QString folder;  // "Software": table and folder under "\Inventory\"
    QString logWord; // "Softwares": logs "<server>-<mmddyyyy>Softwares.log", "GlobalSoftwares.log"
    QString sqlInsertTable;    // "SoftwareTemp"; empty when the window has no SQL part
    QString sqlPurgeTable;     // "Software"
    QString computerFlag;      // computer_inv flag column "Inv_Softwares_Msi"
    QString wmiNamespace;      // "root\cimv2"
    QString wmiSource;         // what the collector reads, as a reminder of the kind
    QList<Column> columns;     // data columns, in table order
    QString noInfoMarker;      // "No_Soft"
    QStringList markerColumns; // the data columns a marker row fills
    int noAccessLogWords = 0;  // "No_Access" words of the daily no-access log line
    QString choiceDialog;      // "FullInvSoft_Choice"
    QString browserDialog;     // "FullInvSoft_Browser"
    QString scannerDialog;     // "FullInvSoft_IPBrowser" (spelled per window)
    // SQL Server temp table: its data columns in the order set (empty: the data columns), the
    // word a computer without information writes there (empty: noInfoMarker) and the columns
    // a marker row fills (empty: every SQL data column).
    QStringList sqlColumns;
    QString sqlNoInfoMarker;
    QStringList sqlMarkerColumns;

    // "\Inventory\Software\"
    QString kindFolderPath() const;
    // "InvSoftwares.log": the daily no-access log's fixed name.
    QString noAccessLogName() const;
    QStringList columnNames() const;
    // "Inv_Softwares_Msi_Insert_Date": the date beside the computer_inv flag.
    QString computerDateColumn() const;
    QStringList sqlDataColumns() const;
    QString sqlNoInfo() const;
    QStringList sqlMarkerColumnList() const;
    const Column* column(const QString& name) const;
};

// All nine inventory windows.
const QList<InventoryKind>& inventoryKinds();
// The kind of a window ("FullInvSoft"); null for a name that is none.
const InventoryKind* findInventoryKind(const QString& window);

} // namespace inventory
