#include "inventory/InventoryWindow.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/ConsoleHelpers.h"
#include "consoles/NoAccessLog.h"
#include "consoles/StatusPanels.h"
#include "inventory/InventoryTable.h"
#include "inventory/SqlInventoryRows.h"
#include "inventory/TargetList.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/LogFold.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/files/TextFile.h"
#include "ui/ComboBox.h"
#include "ui/Dialogs.h"
#include "ui/EventTurn.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/RepaintHold.h"
#include "ui/RunPump.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace inventory {

namespace {

const InventoryKind& kindOf(const InventoryWindowConfig& config) {
    const InventoryKind* kind = findInventoryKind(config.kind);
    Q_ASSERT(kind);
    return kind ? *kind : inventoryKinds().front();
}

// The consoles' frame as every inventory window sets it up; the row gives what differs.
consoles::ConsoleConfig consoleConfigOf(const InventoryWindowConfig& config) {
    const InventoryKind& kind = kindOf(config);
    consoles::ConsoleConfig c = config.console;
    c.listExtension = false;
    c.listWidthOffset = 1125;
    c.listHeightOffset = 4045;
    c.progressWidthOffset = 6900;
    c.logFolder = kind.kindFolderPath();
    c.logWord = kind.logWord + QStringLiteral(".log");
    c.exportConfig.folder = c.logFolder;
    c.exportConfig.logWord = c.logWord;
    c.exportConfig.linesAsRows = true;
    c.exportConfig.madeByLine = false;

    consoles::PanelConfig& p = c.panel;
    p.nameSpace = kind.wmiNamespace;
    p.browse.domainUnreachable = QStringLiteral("Domain unreachable!");
    p.browse.serverUnreachable = QStringLiteral("Domain unreachable!");
    p.credentialBranchClears = false;
    p.disconnectPanel1 = QStringLiteral("Disconnected");
    p.disconnectWmiClearsList = false;
    p.disconnectWmiResetsProgress = false;
    p.connectButtonName = QStringLiteral("CmdConnect");
    p.frameName = QStringLiteral("xpFrame4");
    p.domainLabel = QStringLiteral("Domain: ");
    p.serverLabel = QStringLiteral("Inventoring: ");
    p.labelWidth = 1250;
    p.frameCaption = QStringLiteral("Login");
    p.connectCaption = QStringLiteral("Inventory");
    p.connectButtonConnects = false; // "Inventory" starts a run
    p.disconnectClearsPanel4 = config.clearsPanel4;
    p.disconnectClearsProgressLabel = config.clearsPanel4 || config.disconnectClearsProgressLabel;
    return c;
}

// A window that lets every event through between its items takes the user's input in its
// run's other turns too.
ui::RunPump::Input runInput(const InventoryWindowConfig& config) {
    return config.pumpsEvents ? ui::RunPump::Input::Taken : ui::RunPump::Input::Held;
}

// The parts of a list that repaint as rows come: its rows and its scroll bars. The list itself
// and its header keep painting (see ui::holdRepaints).
void setRowsRepaint(ui::ListView* list, bool on) {
    ui::holdRepaints(list, !on);
}

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

InventoryWindow::InventoryWindow(InventoryWindowConfig config, std::unique_ptr<Collector> collector,
                                 QWidget* parent)
    : ConsoleWindow(consoleConfigOf(config), parent), m_windowConfig(std::move(config)),
      m_kind(&kindOf(m_windowConfig)), m_collector(std::move(collector)) {
    m_discovery = named(new QPushButton(QStringLiteral("Discover"), this), "CmdDiscovery");
    m_export = named(new QPushButton(QStringLiteral("View"), bottomPanel()), "CmdExportIE");
    m_oneFile = named(new QCheckBox(QStringLiteral("Write in global file "), bottomPanel()),
                      "CheckOneFile");
    if (m_windowConfig.scheduledBox)
        m_scheduled =
            named(new QCheckBox(QStringLiteral("Scheduled"), bottomPanel()), "CheckScheduled");
    connect(cmdConnect(), &QPushButton::clicked, this, &InventoryWindow::CmdConnect_Click);
    connect(m_discovery, &QPushButton::clicked, this, &InventoryWindow::CmdDiscovery_Click);
    connect(m_export, &QPushButton::clicked, this, &InventoryWindow::CmdExportIE_Click);
}

InventoryWindow::~InventoryWindow() = default;

QPushButton* InventoryWindow::cmdConnect() const {
    return panel()->connectButton();
}
QLabel* InventoryWindow::progressLabel() const {
    return panel()->progressLabel();
}
QProgressBar* InventoryWindow::progressBar() const {
    return panel()->progressBar();
}

QString InventoryWindow::domainText() const {
    return panel()->domain();
}
QString InventoryWindow::userText() const {
    return panel()->txtUsername()->text();
}
QString InventoryWindow::passwordText() const {
    return panel()->txtPassword()->text();
}

void InventoryWindow::load() {
    ConsoleWindow::load(); // looks, layout, strCSS, current logon, lamps off, no connection
    setSqlMode(false);
    if (m_windowConfig.loadClosesChooser) {
        if (ui::Form* chooser = ui::Forms::findByName(QStringLiteral("AdvancedInventories")))
            chooser->closeForm();
    }
    m_oneFile->setChecked(true);
    panel()->comboServer()->setText(QString());
    // The window still loads; its runs then say for each computer that nothing was stored.
    QString failure;
    if (!InventoryTable::CreateInventoryTable(*m_kind, &failure)) ShowStatus4(failure);
    layoutExtra();
    adoptDiscoveryDialogs(*this);
}

void InventoryWindow::unload() {
    // A run cut short by the close ends here: its log is closed, its loop stops at its next
    // step without touching the window.
    m_log.close();
    m_table = nullptr;
    m_sqlRows = nullptr;
    ConsoleWindow::unload();
}

void InventoryWindow::layoutExtra() {
    if (!m_discovery) return;
    // Discover beside the logon frame; the log boxes on the left of the bottom band, View
    // beside Close on its right.
    m_discovery->setGeometry(ui::twipsRect(6950, 780, 1100, 400));
    m_oneFile->setGeometry(ui::twipsRect(240, 140, 2600, 320));
    if (m_scheduled) m_scheduled->setGeometry(ui::twipsRect(2900, 140, 1600, 320));
    const int w = ui::pixelsToTwips(width());
    m_export->setGeometry(ui::twipsRect(std::max(0, w - 2900), 110, 1200, 380));
}

void InventoryWindow::maximizeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
    else
        showMaximized();
}

bool InventoryWindow::TableExists(const db::LocalDatabase& catalog, const QString& table) {
    return InventoryTable::TableExists(catalog, table);
}

// --- Starting a run ---------------------------------------------------------------------

// What the window says when the target list cannot be written: the error as the Basic file
// statements numbered it in the progress label, the system's reason in panel 4, where the
// window's other file failures go. The list before stays and no run starts.
bool InventoryWindow::writeTargetList(const QStringList& names) {
    int error = 0;
    if (TargetList::write(*m_kind, names, &error)) return true;
    const int number = files::fileErrorNumber(error);
    progressLabel()->setText(
        QStringLiteral("Error Number %1 %2").arg(number).arg(files::errorDescription(number)));
    ShowStatus4(files::systemErrorText(error));
    return false;
}

void InventoryWindow::CmdConnect_Click() {
    if (m_running) return;
    setSqlMode(false);
    list()->clear();
    status()->clear(1, 4);
    progressLabel()->clear();
    progressBar()->setValue(0);
    StrClean = QStringLiteral("0");
    GlobalFile = 0;
    if (!writeTargetList({panel()->server()})) return;
    QPointer<InventoryWindow> self(this);
    if (!runTargetList() && self)
        progressLabel()->setText(QStringLiteral("Error Number %1 %2")
                                     .arg(files::kFileNotFound)
                                     .arg(files::errorDescription(files::kFileNotFound)));
}

void InventoryWindow::CmdInventory_Network() {
    if (m_running) return; // one run at a time
    StrClean = QStringLiteral("0");
    GlobalFile = 0;
    QStringList names;
    if (DiscoveryDialog* browser = findDiscoveryDialog(m_kind->browserDialog)) {
        for (int row = 1; row <= browser->rowCount(); ++row) {
            if (browser->rowChecked(row)) names << browser->rowText(row);
        }
    }
    if (!writeTargetList(names)) return;
    ReadSelectedServer();
}

void InventoryWindow::CmdInventory_Scanner() {
    if (m_running) return; // one run at a time
    StrClean = QStringLiteral("0");
    GlobalFile = 0;
    QPointer<InventoryWindow> self(this);
    DiscoveryDialog* scanner = findDiscoveryDialog(m_kind->scannerDialog);
    if (!scanner || scanner->CheckReadFile() != 1) {
        QStringList names;
        const int rows = scanner ? scanner->rowCount() : 0;
        // The console paints while the rows are named; a close asked meanwhile ends the
        // hand-over before anything is written and is carried out when the pump goes.
        ui::RunPump pump(this, runInput(m_windowConfig));
        for (int row = 1; row <= rows; ++row) {
            if (!pump.tick()) return;
            if (!scanner->rowChecked(row)) continue;
            const QString text = scanner->rowText(row);
            if (!m_windowConfig.sourceMembers) {
                names << text; // as listed: an address stays an address
                continue;
            }
            if (blFromAD || !blFromIP) {
                StrComputers_Computer = text;
            } else if (scanner->AddressToName(text).isEmpty()) {
                // A responder without a host name is inventoried by its address, not under
                // the previous row's name.
                StrComputers_Computer = text;
            }
            names << StrComputers_Computer;
        }
        if (!self || !writeTargetList(names)) return;
    }
    // With "Inventory From File" but no listing ever made, the hand-over ends here.
    if (runTargetList() && self) blFromAD = false;
}

// --- The run ----------------------------------------------------------------------------

void InventoryWindow::ReadSelectedServer() {
    runTargetList();
}

void InventoryWindow::runStarts() {
    // The first computer empties panel 3 too, but a run may wait before it (names, a lock).
    if (!m_running) ShowStatus3(QString());
}

bool InventoryWindow::runTargetList() {
    if (m_running) return false;
    QStringList names;
    if (!TargetList::read(*m_kind, names)) return false;
    runStarts();

    // The console paints throughout; a close asked meanwhile ends the run after the computer
    // it is on, and the window closes once the guard below has closed the log.
    ui::RunPump pump(this, runInput(m_windowConfig));
    // Every way out of the run closes its run-wide log and frees the window for the next.
    struct RunGuard {
        QPointer<InventoryWindow> window;
        RunGuard(InventoryWindow* w, ui::RunPump* pump) : window(w) {
            w->m_running = true;
            w->m_pump = pump;
        }
        ~RunGuard() {
            if (!window) return;
            window->m_running = false;
            window->m_pump = nullptr;
            window->GlobalFile = 2;
            window->m_log.close();
        }
    } guard(this, &pump);
    QPointer<InventoryWindow> self(this);
    m_lostRows = {};
    m_lostSqlRows = {};
    // SQL mode off for a failure (the listing's, an earlier run's): the run goes without SQL
    // Server and says so of every computer.
    if (SQLSelectAction) sqlLostReason.clear();
    const std::unique_ptr<db::LocalDatabase> database = InventoryTable::holdForRun();
    if (database)
        database->setWaitCallback([self] {
            if (self) self->paintTick();
        });
    // Every way out of the run folds the database's log into the file: between runs, the file
    // alone holds every computer stored (a copy of it, a crash after the run). The fold writes
    // and syncs every page the run logged, so it runs beside the console, which paints meanwhile.
    const auto foldLog = [&database, &pump] {
        QString failure;
        if (database)
            db::LogFold::fold(
                database->path(), [&pump] { pump.tick(); }, &failure);
        return failure;
    };
    const auto sqlSessions = SqlInventoryRows::holdForRun();

    for (const QString& line : names) {
        StrServer = line;
        m_computer = line;
        panel()->comboServer()->setText(line);
        if (m_windowConfig.sourceMembers) StrComputers_Computer = panel()->server();
        InventoryComputer();
        if (!self || !self->isLoaded() || !pump.tick()) {
            const QString failure = foldLog();
            if (!failure.isEmpty() && self && self->isLoaded()) ShowStatus4(failure);
            return true;
        }
    }
    GlobalFile = 2;
    m_log.close();
    // A computer whose rows were lost leaves no "done" text, nor does a run-wide log that could
    // not be written whole, nor a log of the database that could not be folded. A computer's
    // own log that failed was said at that computer.
    QStringList failures;
    if (m_oneFile->isChecked()) failures << m_log.failure();
    failures << foldLog();
    const QString lost = lostAtRunEnd(failures);
    if (!lost.isEmpty())
        ShowStatus4(lost);
    else
        ShowStatus3(QStringLiteral("Inventory completed"));
    if (FullInvBrowse == 1) unloadDialog(m_kind->browserDialog);
    if (FullInvBScan == 1) unloadDialog(m_kind->scannerDialog);
    if (blFromAD && m_windowConfig.sourceMembers) unloadDialog(m_kind->scannerDialog);
    if (self && self->isLoaded()) {
        panel()->DisconnectWmi();
        if (m_windowConfig.disconnectWmiClearsProgressLabel) progressLabel()->clear();
    }
    return true;
}

QString InventoryWindow::lostAtRunEnd(const QStringList& more) const {
    QStringList parts;
    const auto count = [](int computers, const char* what, const QString& reason) {
        return QStringLiteral("%1 %2 %3: %4")
            .arg(computers)
            .arg(computers == 1 ? QStringLiteral("computer") : QStringLiteral("computers"),
                 QLatin1String(what), reason);
    };
    if (m_lostRows.computers > 0)
        parts << count(m_lostRows.computers, "not stored", m_lostRows.reason);
    if (m_lostSqlRows.computers > 0)
        parts << count(m_lostSqlRows.computers, "not stored on SQL Server", m_lostSqlRows.reason);
    for (const QString& m : more) {
        if (!m.isEmpty() && m != m_lostRows.reason && m != m_lostSqlRows.reason &&
            !parts.contains(m))
            parts << m;
    }
    return parts.join(QStringLiteral("; "));
}

void InventoryWindow::unloadDialog(const QString& name) {
    if (ui::Form* dialog = ui::Forms::findByName(name)) dialog->closeForm();
}

void InventoryWindow::InventoryComputer() {
    NoAccess = 0;
    NoError = 0;
    m_collector->reset();
    if (StrServer.isEmpty()) {
        ShowStatus4(config().panel.noServer);
        return;
    }
    // Connects with the chosen logon and hands over to listing(), or on failure to
    // connectFailed(), which record the computer either way.
    connectionStep(ConnectionStep::Connecting);
    panel()->ConnectWmi();
}

void InventoryWindow::listing(const wmi::Services& services) {
    connectionStep(ConnectionStep::Connected);
    try {
        m_collector->connected(services);
    } catch (const PlatformError& e) {
        unreachable(e.description());
        return;
    }
    QPointer<InventoryWindow> self(this);
    runCollector(services);
    if (self && self->isLoaded()) connectionStep(ConnectionStep::Collected);
}

void InventoryWindow::unreachable(const QString& description) {
    progressLabel()->setText(description);
    ShowStatus1(QStringLiteral("Unable to connect"));
    status()->clear(2, 4);
    panel()->reset();
    connectFailed();
}

void InventoryWindow::connectFailed() {
    NoAccess = 1;
    runCollector(wmi::Services());
    WriteNoAccessLine();
    ShowStatus3(QString());
    if (m_windowConfig.clearsPanel4) ShowStatus4(QString());
    ShowStatus1(QStringLiteral("Unable to connect"));
    connectionStep(ConnectionStep::Failed);
}

void InventoryWindow::WriteNoAccessLine() {
    consoles::WriteNoAccessLine(
        {m_kind->kindFolderPath(), m_kind->noAccessLogName(), m_kind->noAccessLogWords},
        domainText(), StrServer);
}

void InventoryWindow::setCollectButtonsEnabled(bool enabled) {
    for (QPushButton* b : {m_discovery, cmdConnect(), panel()->disconnectButton(), m_export})
        b->setEnabled(enabled);
}

// The steps every kind's collection shares, around the collector's own.
void InventoryWindow::runCollector(const wmi::Services& services) {
    SQLInventoriesTableName = m_kind->sqlInsertTable;
    SQLInventoriesSuccess = false;
    SqlInventoryRows sqlRows(*m_kind); // written when the computer ends, whichever way
    if (SQLSelectAction) openSqlInventories(sqlRows);
    const bool sqlMode = SQLSelectAction;
    if (NoError == 1) return;

    QPointer<InventoryWindow> self(this);
    setCollectButtonsEnabled(false);
    InventoryTable table(*m_kind); // written on every way out of this computer
    // A wait for another program's lock lets the console paint, input held.
    table.setWaitCallback([self] {
        if (self) self->paintTick();
    });
    const bool tableOpen = table.open();
    m_table = &table;
    m_sqlRows = sqlMode ? &sqlRows : nullptr;
    bool numeric = false;
    bool noDatabase = false;
    bool clearingDue = false; // the table is to be emptied with this computer's rows
    if (StrClean.toInt(&numeric) == 0 || !numeric) {
        clearingDue = true;
        noDatabase = !table.clear();
        if (noDatabase) ShowStatus4(m_windowConfig.noDatabase);
        StrClean = QStringLiteral("1");
    }
    ShowStatus3(QString());
    if (m_windowConfig.clearsPanel4 && !(noDatabase && m_windowConfig.keepsNoDatabase))
        ShowStatus4(QString());
    ShowStatus2(StrServer);
    m_log.open(*m_kind, StrServer, Clock::now().date(), m_oneFile->isChecked(), GlobalFile);
    list()->clear();
    if (NoAccess == 0) {
        progressLabel()->clear();
        progressLabel()->setText(m_windowConfig.startCaption);
    }

    paintTick();
    Collected outcome = Collected::Failed;
    if (NoAccess == 1) {
        table.addMarkerRow(domainText(), StrServer, QStringLiteral("No_Access"));
        markerLine(m_windowConfig.unreachableLogWord);
        sqlRows.addMarker(domainText(), m_computer, QStringLiteral("No_Access"));
    } else {
        outcome = m_collector->collect(*this, services);
        if (outcome == Collected::WindowClosed || !self || !self->isLoaded()) return;
    }
    m_table = nullptr;
    m_sqlRows = nullptr;
    setRowsRepaint(list(), true);

    // A computer whose rows did not reach the table is not done: the database's failure
    // (the kind's own text when it could not be opened at all) stands in panel 4; so does a
    // log that could not be written.
    const bool stored = table.close(); // a wait for a lock there lets the console paint
    if (!self) return;
    // The previous rows are still there (the table may not even have opened): the next computer
    // empties the table with its own.
    if (clearingDue && !stored) StrClean = QStringLiteral("0");
    if (outcome == Collected::All) SQLInventoriesSuccess = true;
    if (!stored) {
        ShowStatus2(QString());
        // The kind's own text when the table could not be opened at all, with the reason.
        QString failure = table.error();
        if (!tableOpen) {
            failure = table.openFailure();
            ShowStatus4(failure.isEmpty()
                            ? m_windowConfig.noDatabase
                            : m_windowConfig.noDatabase + QStringLiteral(" (%1)").arg(failure));
        } else {
            ShowStatus4(failure);
        }
        const QString reason = failure.isEmpty() ? m_windowConfig.noDatabase : failure;
        m_lostRows.add(reason);
        notStoredLine(QStringLiteral("Not_Stored"), reason);
    }
    // On SQL Server a complete computer is stored when its rows and its mark are in; one not
    // stored stays requested, so the next listing asks for it again. Any failure there sends
    // SQL mode off for the rest of the run, and the run's end says it of this computer and of
    // every later one, before the computer is counted and its log closed.
    QString sqlWhy;
    const bool sqlStored = sqlMode && storeOnSqlServer(sqlRows, SQLInventoriesSuccess, sqlWhy);
    if (sqlMode && !sqlStored) sqlModeLost(sqlWhy);
    if (!sqlStored && !SQLSelectAction && !sqlLostReason.isEmpty()) {
        m_lostSqlRows.add(sqlLostReason);
        notStoredLine(QStringLiteral("Not_Stored_On_SQL_Server"), sqlLostReason);
    }
    // The computer's lines, those that say it was not stored included, reach its log here.
    if (!m_oneFile->isChecked()) m_log.close();
    const QString logFailure = m_log.failure();
    if (!logFailure.isEmpty()) ShowStatus4(logFailure);
    // Only a collection that ran to its end, was stored and logged says so; a failed one (an
    // unreachable computer too) keeps its own texts.
    if (stored && logFailure.isEmpty() && NoAccess == 0 &&
        (outcome == Collected::All || outcome == Collected::NoItems)) {
        progressLabel()->setText(m_windowConfig.endCaption);
        ShowStatus3(QStringLiteral("Completed"));
        ShowStatus2(QString());
    }
    ListView_AutoSize(list());
    setCollectButtonsEnabled(true);
    m_collector->finish(*this);
}

void InventoryWindow::markerLine(const QString& word) {
    logLine(QStringList(m_windowConfig.markerLogFields, word));
}

void InventoryWindow::notStoredLine(const QString& word, const QString& reason) {
    QStringList fields(std::max(1, m_windowConfig.markerLogFields - 1), word);
    fields << reason;
    logLine(fields);
}

void InventoryWindow::logLine(const QStringList& fields) {
    m_log.writeLine(consoles::ListingLogLine(Clock::now(), domainText(), StrServer, fields,
                                             m_windowConfig.logTrailingBlank));
}

void InventoryWindow::recordItem(const ItemRecord& item) {
    if (!item.cells.isEmpty()) {
        const int row = list()->addItem(item.cells.first());
        list()->setItemIcon(row, item.icon);
        for (int c = 1; c < item.cells.size(); ++c)
            list()->setSubItem(row, c, item.cells[c]);
    }
    if (item.logLine)
        m_log.writeLine(consoles::ListingLogLine(Clock::now(), domainText(), StrServer,
                                                 item.logFields, m_windowConfig.logTrailingBlank));
    if (m_sqlRows) {
        QStringList texts = item.sqlValues;
        if (texts.isEmpty()) {
            for (const QVariant& v : item.values)
                texts << v.toString();
        }
        m_sqlRows->addItem(Clock::now().date(), domainText(), StrServer, texts);
    }
    if (m_table) m_table->addRow(domainText(), StrServer, item.values);
}

void InventoryWindow::recordNoInfo() {
    if (m_table) m_table->addMarkerRow(domainText(), StrServer, m_kind->noInfoMarker);
    markerLine(m_windowConfig.noInfoLogWord);
    if (m_sqlRows) m_sqlRows->addMarker(domainText(), m_computer, m_kind->sqlNoInfo());
}

bool InventoryWindow::pumpEvents() {
    QPointer<InventoryWindow> self(this);
    if (m_windowConfig.pumpsEvents) {
        // Every item lets the events through, but the list repaints at most every
        // kListRepaintMs: a repaint of a growing list (its scroll bars above all) costs far
        // more than the item itself.
        const bool repaint =
            !m_repaintClock.isValid() || m_repaintClock.elapsed() >= kListRepaintMs;
        setRowsRepaint(list(), repaint);
        if (repaint) m_repaintClock.start();
        ui::EventTurn::turn();
    } else if (m_pump) {
        m_pump->tick(); // paints only; a close asked meanwhile waits for the computer's end
    }
    return self && self->isLoaded();
}

void InventoryWindow::paintTick() {
    if (m_pump) m_pump->tick();
}

QIcon InventoryWindow::itemIcon() {
    return smallIcon(1);
}

// --- Discovery and page -------------------------------------------------------------------

void InventoryWindow::CmdDiscovery_Click() {
    // No discovery dialog of the kind exists yet: nothing opens.
    QPointer<QDialog> choice = ui::Dialogs::create(m_kind->choiceDialog, this);
    if (!choice) return;
    QPointer<InventoryWindow> self(this);
    ui::interaction().showModal(choice);
    delete choice.data();
    if (!self || !self->isLoaded()) return;
    if (domainText().isEmpty() && FullInvBrowse == 1)
        status()->show(m_windowConfig.noDomainPanel, QStringLiteral("No domain selected!"));
    if (FullInvBrowse == 1) ui::Forms::openByName(m_kind->browserDialog);
    if (!self || !self->isLoaded()) return;
    if (FullInvBScan == 1) ui::Forms::openByName(m_kind->scannerDialog);
}

void InventoryWindow::CmdExportIE_Click() {
    ExportLogToHtml();
}

} // namespace inventory
