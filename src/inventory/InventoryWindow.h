#pragma once

#include "consoles/ConsoleWindow.h"
#include "inventory/Collector.h"
#include "inventory/DiscoveryLink.h"
#include "inventory/InventoryKind.h"
#include "inventory/InventoryLog.h"
#include "inventory/InventoryWindowConfig.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace db {
class LocalDatabase;
}
namespace ui {
class RunPump;
}

namespace inventory {

class InventoryTable;
class SqlInventoryRows;

// The window every inventory kind shares: the consoles' frame (connection panel, list, status
// panels, page export) with an "Inventory" button that runs over the target list, a
// "Discover" button that opens the kind's discovery dialogs, and the run that connects to
// each computer and hands it to the kind's collector. A kind is a config row, an
// InventoryKind row and a collector.
class InventoryWindow : public consoles::ConsoleWindow, public InventoryHost {
    Q_OBJECT
public:
    InventoryWindow(InventoryWindowConfig config, std::unique_ptr<Collector> collector,
                    QWidget* parent = nullptr);
    ~InventoryWindow() override;

    const InventoryKind& kind() const { return *m_kind; }
    const InventoryWindowConfig& windowConfig() const { return m_windowConfig; }
    Collector& collectorBase() const { return *m_collector; }

    // Controls (object names as the window names them).
    QPushButton* cmdConnect() const;                          // CmdConnect "Inventory"
    QPushButton* cmdDiscovery() const { return m_discovery; } // CmdDiscovery "Discover"
    QPushButton* cmdExportIE() const { return m_export; }     // CmdExportIE "View"
    QCheckBox* checkOneFile() const { return m_oneFile; }     // CheckOneFile
    QLabel* progressLabel() const;                            // ProgressLabel1
    QProgressBar* progressBar() const;                        // xpProgress1

    // Run state (the window's public variables).
    QString StrClean;   // "0" at each run start, "1" once the table was emptied
    int GlobalFile = 0; // 0 run started, 1 run-wide log open, 2 run ended
    int NoAccess = 0;   // the current computer could not be reached
    int NoError = 0;    // nothing sets it; the collector works while it is not 1
    bool BlConnectComputers = false;
    bool BlConnectInventories = false;
    QString SQLInventoriesTableName;
    QString SQLComputersTableName;
    bool SQLInventoriesSuccess = false;
    QString strCSS() const { return ConsoleWindow::strCSS(); }

    // InventoryHost
    QString domainText() const override;
    QString userText() const override;
    QString passwordText() const override;
    QString kindFolder() const override { return m_kind->folder; }
    QString choiceDialogName() const override { return m_kind->choiceDialog; }
    QString browserDialogName() const override { return m_kind->browserDialog; }
    QString scannerDialogName() const override { return m_kind->scannerDialog; }
    void maximizeWindow() override;
    bool isRunning() const override { return m_running; }
    void runStarts() override;
    void Connect_Computers() override;
    void CmdInventory_Network() override;
    void CmdInventory_Scanner() override;
    void ReadSelectedServer() override;

    // Buttons
    void CmdConnect_Click();
    void CmdDiscovery_Click();
    void CmdExportIE_Click();

    static bool TableExists(const db::LocalDatabase& catalog, const QString& table);

    // What the collectors use of the window.
    struct ItemRecord {
        QStringList cells;   // the list row, item text first; none when empty
        QIcon icon;          // the row's small icon
        QVariantList values; // the table's data columns, stored texts, in table order
        QStringList logFields;
        // The SQL temp row's data texts in the kind's SQL column order; empty: the values.
        QStringList sqlValues;
        bool logLine = true; // false: the item has no log line of its own
    };
    // One item into the list, the log, the SQL row and the table.
    void recordItem(const ItemRecord& item);
    // The no-information row (AddNoInfoRow) with its log line and SQL row.
    void recordNoInfo();
    // Lets the event pump run once when the window's config says so; otherwise lets the
    // console paint on the run's time budget. False when the window was closed meanwhile: the
    // caller then returns at once, touching nothing of it.
    bool pumpEvents();
    // Between the slow steps of a computer (a query, a key listing): lets the console paint on
    // the run's time budget, no user input and no close acted on.
    void paintTick();
    // The collector's icon of a listed item (small icon 2 of the window's image list).
    static QIcon itemIcon();

protected:
    // The steps of one computer's connection, for a window that echoes or releases it:
    // before the attempt, once connected (before the collector), after a failed attempt's
    // closing steps, after a reached computer's collection.
    enum class ConnectionStep { Connecting, Connected, Failed, Collected };
    virtual void connectionStep(ConnectionStep step) { (void)step; }

    void load() override;
    void unload() override;
    void listing(const wmi::Services& services) override;
    void connectFailed() override;
    void layoutExtra() override;

private:
    bool writeTargetList(const QStringList& names);
    // ReadSelectedServer: false when the target list cannot be read (no run then).
    bool runTargetList();
    void InventoryComputer();
    void runCollector(const wmi::Services& services);
    void unreachable(const QString& description);
    void markerLine(const QString& word);
    // A computer whose rows did not reach the table (or SQL Server) says so in its log, with
    // the reason, in the shape of its marker lines: the word in every value but the last,
    // which gives the reason.
    void notStoredLine(const QString& word, const QString& reason);
    // One line of the computer's log: date, domain, server, then these fields.
    void logLine(const QStringList& fields);
    void WriteNoAccessLine();
    void setCollectButtonsEnabled(bool enabled);
    // What the run's end says in place of "Inventory completed": the computers whose rows were
    // lost, then `more` (a run-wide log or the database's log that failed) unless said already.
    QString lostAtRunEnd(const QStringList& more) const;
    void unloadDialog(const QString& name);
    // SQL Server. The computer's temp rows: false when the inventories database or the temp
    // table cannot be used (SQL mode then goes off for the rest of the run, sqlModeLost).
    bool openSqlInventories(SqlInventoryRows& rows);
    // At the computer's end: its temp rows, and for a complete computer its mark. False, with the
    // server's reason, when they are not all in.
    bool storeOnSqlServer(SqlInventoryRows& rows, bool complete, QString& why);
    // In the staged rows' transaction: deletes the computer's rows from the kind's main table.
    bool PurgeSqlInventoryRows(const QString& computer, SqlInventoryRows& rows, QString& why);
    // After a complete computer whose rows are staged: sets its flag True and its date now,
    // purging its old rows when it was requested and "Delete When Updated" is ticked, then
    // commits the rows and the mark. False (everything taken back, `why`) when any step failed.
    bool MarkComputerInventoried(const QString& computer, SqlInventoryRows& rows, QString& why);

    InventoryWindowConfig m_windowConfig;
    const InventoryKind* m_kind;
    std::unique_ptr<Collector> m_collector;
    QPushButton* m_discovery = nullptr;
    QPushButton* m_export = nullptr;
    QCheckBox* m_oneFile = nullptr;
    QCheckBox* m_scheduled = nullptr;
    InventoryLog m_log;
    InventoryTable* m_table = nullptr;     // the current computer's rows
    SqlInventoryRows* m_sqlRows = nullptr; // and its SQL temp rows in SQL mode
    QString m_computer;                    // the run's line being inventoried
    // The run's computers whose rows did not reach the table (or SQL Server's temp table), and
    // the last reason: the next computer's texts replace what panel 4 said of them, so the run's
    // end says it again.
    struct Lost {
        int computers = 0;
        QString reason;
        void add(const QString& why) {
            ++computers;
            reason = why;
        }
    };
    Lost m_lostRows;
    Lost m_lostSqlRows; // a computer whose rows or mark did not reach SQL Server
    static constexpr int kListRepaintMs = 100;
    QElapsedTimer m_repaintClock;
    bool m_running = false;
    ui::RunPump* m_pump = nullptr; // the run's, while one is on
};

} // namespace inventory
