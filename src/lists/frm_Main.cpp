/*
 * Builds the inventory viewer window: a header with title and progress line, a search frame, the
 * list, a side menu of inventories and exports, and a Close bar. load() attaches the list
 * extension and opens the inventory database; side-menu clicks load a table into the list or
 * export what it shows. Every search control runs TxtFilter, which builds a bound query from
 * whitelisted column names. When the list still holds the whole unchanged table in rowid order and
 * nothing is typed, the rows are shown again instead of querying. The model-signal counter
 * m_listChanges, the database's data_version and RsInventory, released by check_rs before each new
 * query or close, carry the state between these steps.
 */
#include "lists/frm_Main.h"

#include "lists/TableTools.h"
#include "lists/clsListviewExtended.h"
#include "lists/frm_ExpCSV.h"
#include "platform/db/InventoryLayout.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteStatement.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/ElidedLabel.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/PanelLook.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Sizes in twips, converted by the ui::twips helpers; the window opens at kDesignHeight, slightly
// taller than its minimum height kMinHeight.
constexpr int kMinWidth = 13500;
constexpr int kMinHeight = 10020;
constexpr int kDesignHeight = 10080;
// resizeEvent keeps the side menu kMinWidth - kSideMenuLeft = 2850 twips from the right edge, so
// these two values set its anchoring.
constexpr int kSideMenuLeft = 10650;
constexpr int kSideMenuWidth = 2715;
constexpr int kBottomHeight = 855;
constexpr int kProgressRightMargin = 900; // the progress line ends this far from the right edge

using lists::TableTools::WaitCursor;

// Items 2 to 4 of group 3 of the main window's side menu ("Graphical reports", "Alarm
// manager", "Alarms && logs").
void setMainMenuItems(bool enabled) {
    // Returns without effect when there is no main form or it has no side menu named xpSideMenu1.
    ui::Form* main = ui::Forms::mainForm();
    auto* menu = main ? main->findChild<ui::SideMenu*>(QStringLiteral("xpSideMenu1")) : nullptr;
    if (!menu) return;
    for (int item = 2; item <= 4; ++item)
        menu->setItemEnabled(3, item, enabled);
}

QLabel* label(const QString& name, const QString& text, QWidget* parent, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

// The change counter of the database file as this connection sees it: it moves when another
// connection has written.
qint64 dataVersion(const QSqlDatabase& db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA data_version")) && q.next() ? q.value(0).toLongLong() : -1;
}

// The table's column that is its rowid (an INTEGER PRIMARY KEY), or empty: ordering by it is
// the order a plain SELECT reads the table in.
QString rowidColumn(const QSqlDatabase& db, const QString& table) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(") + db::quoteIdentifier(table) +
                QLatin1Char(')')))
        return {};
    QString key;
    int keys = 0;
    while (q.next()) {
        // In table_info rows, field 1 is the column name, 2 its declared type and 5 its position
        // in the primary key, 0 when outside it.
        if (q.value(5).toInt() > 0) {
            ++keys;
            // Only a declared type spelled INTEGER, in any case, makes a key column an alias of
            // the rowid; INT or BIGINT does not.
            if (q.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                key = q.value(1).toString();
        }
    }
    // A composite key such as PRIMARY KEY (a, b) counts 2 key columns and yields empty, as does a
    // single key of another type.
    if (keys != 1 || key.isEmpty()) return {};
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(table);
    if (!q.exec() || !q.next()) return {};
    // A WITHOUT ROWID table has no rowid, and INTEGER PRIMARY KEY DESC does not alias it; the
    // pattern is searched across the table's whole CREATE text.
    static const QRegularExpression notAlias(
        QStringLiteral("WITHOUT\\s+ROWID|PRIMARY\\s+KEY\\s+DESC"),
        QRegularExpression::CaseInsensitiveOption);
    return q.value(0).toString().contains(notAlias) ? QString() : key;
}

} // namespace

frm_Main::frm_Main() {
    setWindowTitle(QStringLiteral("Global Export"));
    setTwipsSize(kMinWidth, kDesignHeight);
    // The window can't shrink below 13500 by 10020 twips, which is what the fixed layout offsets
    // in LayoutListView are measured against.
    setMinimumSize(ui::twipsToPixels(kMinWidth), ui::twipsToPixels(kMinHeight));

    xpPanelH = new ui::ThemedPanel(this);
    xpPanelH->setObjectName(QStringLiteral("xpPanelH"));
    xpPanelH->setGeometry(ui::twipsRect(0, 0, kMinWidth, 1215));
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Global Export for Inventories"),
                   xpPanelH, ui::twipsRect(600, 240, 9000, 400));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    Label1->setFont(heading);
    // One line across the header: a long path in an error or an export note is shortened in
    // its middle, so that the reason at its end stays in sight; the tooltip holds it whole.
    ProgressLabel = new ui::ElidedLabel(xpPanelH);
    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    ProgressLabel->setTextFormat(Qt::PlainText);
    ProgressLabel->setElideMode(Qt::ElideMiddle);
    // Width 13500 - 600 - 900 = 12000 twips at design size; resizeEvent recomputes it from the
    // same right margin.
    ProgressLabel->setGeometry(
        ui::twipsRect(600, 720, kMinWidth - 600 - kProgressRightMargin, 300));

    const QFont comboFont(QStringLiteral("Verdana"), 8);
    // The four search controls come from TableTools; they stay disabled from load until a table
    // has been opened.
    const lists::TableTools::SearchFrame search =
        lists::TableTools::buildSearchFrame(this, this, &comboFont);
    xpFrame1 = search.frame;
    txtSearch = search.search;
    cmbsortBY = search.sortBy;
    cmbSearchby = search.searchBy;
    cmbORDER = search.order;

    ListView1 = new ui::ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->move(ui::twipsToPixels(600), ui::twipsToPixels(3120));

    xpSideMenuInv = new ui::SideMenu(this);
    xpSideMenuInv->setObjectName(QStringLiteral("xpSideMenuInv"));
    xpSideMenuInv->setGeometry(ui::twipsRect(kSideMenuLeft, 1215, kSideMenuWidth, 8010));

    xpPanelB = new ui::ThemedPanel(this);
    xpPanelB->setObjectName(QStringLiteral("xpPanelB"));
    xpPanelB->setGeometry(
        ui::twipsRect(0, kDesignHeight - kBottomHeight, kMinWidth, kBottomHeight));
    CmdClose = new QPushButton(QStringLiteral("Close"), xpPanelB);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setGeometry(ui::twipsRect(240, 240, 975, 375));

    // The statement is released before the form closes, so no open read outlives the window.
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        check_rs();
        closeForm();
    });
    connect(xpSideMenuInv, &ui::SideMenu::itemClicked, this, &frm_Main::xpSideMenuInv_Click);
    // All four search inputs lead to TxtFilter; its m_filtering flag turns the handlers raised by
    // its own combo changes into no-ops.
    connect(txtSearch, &QLineEdit::textChanged, this, &frm_Main::TxtFilter);
    connect(cmbSearchby, &QComboBox::editTextChanged, this, &frm_Main::TxtFilter);
    connect(cmbsortBY, &ui::ComboBox::clickedItem, this, &frm_Main::TxtFilter);
    connect(cmbORDER, &ui::ComboBox::clickedItem, this, &frm_Main::TxtFilter);
    // Anything that changes the rows or their order after a load is counted.
    const auto changed = [this] { ++m_listChanges; };
    ui::ListModel* model = ListView1->listModel();
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
}

frm_Main::~frm_Main() {
    // The statement is dropped before its connection is closed.
    RsInventory.reset();
    CnInventory.close();
}

// A PlatformError from any step stops the remaining ones and puts the error number and text on the
// progress line, with the database path as the part to shorten.
void frm_Main::load() {
    try {
        ui::PanelLook::apply(xpPanelH, xpPanelB);
        setMainMenuItems(false);
        BuildInventoryMenu();
        // The wait cursor stays until load returns or throws.
        WaitCursor wait;
        LayoutListView();
        for (QWidget* w : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmbSearchby),
                           static_cast<QWidget*>(cmbsortBY), static_cast<QWidget*>(cmbORDER)})
            w->setEnabled(false);
        c_lv = std::make_unique<lists::c_Listview>(this);
        m_extension = new lists::clsListviewExtended(this);
        m_extension->AttachControl(ListView1);
        // StrDatabasePath is the program-folder path; the connection itself opens the path
        // LocalDatabase::pathFor gives.
        StrDatabase = QStringLiteral("Inventory.mdb");
        StrDatabasePath = files::programPath(QStringLiteral("\\Inventory\\") + StrDatabase);
        // The viewer only reads: a database in a read-only folder is shown all the same.
        CnInventory.open(db::LocalDatabase::pathFor(QStringLiteral("\\Inventory\\") + StrDatabase),
                         db::LocalDatabase::Access::ReadOnlyAllowed);
        showProgress(readOnlyNote());
    } catch (const PlatformError& e) {
        // The database's path gives way before the reason behind it.
        showProgress(QStringLiteral("Error Number %1 %2").arg(e.number()).arg(e.description()),
                     db::LocalDatabase::pathFor(QStringLiteral("\\Inventory\\") + StrDatabase));
    }
}

void frm_Main::unload() {
    // Same order as the destructor: statement first, then connection, then the list loader.
    check_rs();
    CnInventory.close();
    c_lv.reset();
}

void frm_Main::BuildInventoryMenu() {
    xpSideMenuInv->setBackgroundGradient(ui::vbColor(0x808080), ui::vbColor(0xC0C0C0));
    xpSideMenuInv->setMenuFont(QFont(QStringLiteral("Verdana"), 8));
    // ShowInventoryTable maps item n of this group to InventoryLayout::tableNames()[n - 1], so
    // these captions must follow that list's order.
    const QStringList inventories{QStringLiteral("Softwares"),
                                  QStringLiteral("Hardwares"),
                                  QStringLiteral("Disks"),
                                  QStringLiteral("Operating systems"),
                                  QStringLiteral("Groups && users"),
                                  QStringLiteral("Scheduled AT jobs"),
                                  QStringLiteral("Softwares Registry"),
                                  QStringLiteral("RSoP Rights")};
    const QStringList exporting{QStringLiteral("Export to Html"), QStringLiteral("Export to Excel"),
                                QStringLiteral("Export to Txt file")};
    const QStringList tips{QStringLiteral("Export to html"), QStringLiteral("Export to Excel"),
                           QStringLiteral("Export to txt file")};
    const int g1 = xpSideMenuInv->addGroup(QStringLiteral("Inventories"));
    xpSideMenuInv->setGroupHeaderBold(g1, true);
    for (const QString& caption : inventories)
        xpSideMenuInv->setItemColor(g1, xpSideMenuInv->addItem(g1, caption), ui::vbColor(0xFF0000));
    const int g2 = xpSideMenuInv->addGroup(QStringLiteral("Exporting"));
    xpSideMenuInv->setGroupHeaderBold(g2, true);
    // tips is read at the same index as exporting, so both lists must keep the same length.
    for (int i = 0; i < exporting.size(); ++i) {
        const int item = xpSideMenuInv->addItem(g2, exporting[i]);
        xpSideMenuInv->setItemColor(g2, item, ui::vbColor(0xFF0000));
        if (auto* w = xpSideMenuInv->itemWidget(g2, item)) w->setToolTip(tips[i]);
    }
    // Re-enables the main window's items that load disabled.
    setMainMenuItems(true);
}

void frm_Main::xpSideMenuInv_Click(int group, int item) {
    // Errors end the action silently; the list and files stay as they were.
    try {
        // Group 1 item n opens table n - 1; group 2 items 1 to 3 export HTML, open the CSV dialog,
        // export TXT; other pairs do nothing.
        if (group == 1)
            ShowInventoryTable(item - 1);
        else if (group == 2 && item == 1)
            ExportViewToHtml();
        else if (group == 2 && item == 2)
            ShowCsvExportDialog();
        else if (group == 2 && item == 3)
            ExportViewToTxt();
    } catch (const std::exception&) {
    }
}

void frm_Main::ShowInventoryTable(int index) {
    const QStringList tables = db::InventoryLayout::tableNames();
    // An index outside the table list leaves the combos, list and table name untouched.
    if (index < 0 || index >= tables.size()) return;
    WaitCursor wait;
    c_lv->MaxCharForFields(250);
    {
        // The blockers keep clearing the combos from running TxtFilter against the previous table.
        const QSignalBlocker a(cmbSearchby), b(cmbsortBY);
        cmbSearchby->clearItems();
        cmbsortBY->clearItems();
    }
    // ComboLoad is set to 1 only after the table has loaded without error.
    ComboLoad = 0;
    StrTableName = tables[index];
    m_columns.clear();
    m_wholeTable = false;
    for (QWidget* w : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmbSearchby),
                       static_cast<QWidget*>(cmbsortBY), static_cast<QWidget*>(cmbORDER)})
        w->setEnabled(true);
    // The order combo is filled the first time a table opens; later openings only rewrite its two
    // texts, keeping the chosen index.
    if (cmbORDER->count() == 0) {
        cmbORDER->addItemText(QStringLiteral("Acsending"));
        cmbORDER->addItemText(QStringLiteral("Descending"));
    } else {
        cmbORDER->setItemText(0, QStringLiteral("Acsending"));
        cmbORDER->setItemText(1, QStringLiteral("Descending"));
    }
    check_rs();
    // With no open connection the controls are enabled but the list keeps what it showed.
    if (!CnInventory.isOpen()) return; // the load already showed why
    try {
        openTable();
    } catch (const PlatformError& e) {
        check_rs();
        // The rows shown before belong to another table: kept under this table's name, an
        // export would write them into its folder.
        ListView1->clear();
        ListView1->clearColumns();
        showProgress(QStringLiteral("Error Number %1 %2").arg(e.number()).arg(e.description()),
                     CnInventory.path());
        // Rethrown so that xpSideMenuInv_Click ends the action; the snapshot below stays unset
        // with m_wholeTable false.
        throw;
    }
    showProgress(readOnlyNote());
    ComboLoad = 1;
    ListView_AutoSize(ListView1);
    // Snapshot for the reshow shortcut, taken after the load so the load's own model signals are
    // not counted as later changes.
    m_wholeTable = true;
    m_wholeTableVersion = dataVersion(CnInventory.database());
    m_wholeTableChanges = m_listChanges;
    // Empty when the table has no rowid alias, which turns the shortcut off for this table.
    m_rowidColumn = rowidColumn(CnInventory.database(), StrTableName);
}

void frm_Main::openTable() {
    // The table name is quoted as an identifier; no user text reaches this statement.
    RsInventory = std::make_unique<db::SqliteStatement>(CnInventory.database(),
                                                        QStringLiteral("SELECT * FROM ") +
                                                            db::quoteIdentifier(StrTableName));
    {
        const QSignalBlocker a(cmbSearchby), b(cmbsortBY);
        c_lv->Load_ListView(ListView1, *RsInventory, false, true);
    }
    // The column list is the whitelist TxtFilter checks search and sort names against.
    for (int i = 0; i < RsInventory->columnCount(); ++i)
        m_columns << RsInventory->columnName(i);
    // Released once the rows are in the list, so the connection holds no open read.
    check_rs();
}

bool frm_Main::searchShowsWholeTable(const QString& searchColumn, const QString& sortColumn,
                                     int order, const QString& typed) {
    // The list holds the whole table as read, unchanged since, in the order the search sorts
    // by, and every row matches: the search would show the very same rows.
    if (!m_wholeTable || m_listChanges != m_wholeTableChanges || !typed.isEmpty() ||
        m_rowidColumn.isEmpty() || sortColumn.compare(m_rowidColumn, Qt::CaseInsensitive) != 0 ||
        order == 1)
        return false;
    const QSqlDatabase db = CnInventory.database();
    // A write from another connection since the load means the shown rows may be stale.
    if (dataVersion(db) != m_wholeTableVersion) return false;
    QSqlQuery q(db);
    // Looks for any row whose search condition is not exactly true: IS NOT 1 also treats NULL as
    // failing. Here typed is empty, so the bound patterns come from an empty search.
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NOT 1 LIMIT 1")
                  .arg(db::quoteIdentifier(StrTableName),
                       lists::TableTools::searchCondition(db::quoteIdentifier(searchColumn))));
    for (const QString& each : lists::TableTools::searchPatterns(typed))
        q.addBindValue(db::sqliteText(each));
    // A failed query or any row that does not match means the real search must run.
    return q.exec() && !q.next() && !q.lastError().isValid();
}

void frm_Main::TxtFilter() {
    // Selecting a combo entry below raises the same handlers; one query per request.
    if (m_filtering || !c_lv) return;
    m_filtering = true;
    // The guard clears the flag on every exit, including the early returns and a caught exception.
    const auto done = qScopeGuard([this] { m_filtering = false; });
    try {
        // Before any table is opened both combos are empty and nothing is searched.
        if (cmbSearchby->count() == 0 || cmbsortBY->count() == 0) return;
        const lists::TableTools::SearchChoice choice =
            lists::TableTools::choose(cmbSearchby, cmbsortBY, cmbORDER, false);
        check_rs();
        // Column names only from the table's own list; the typed text only as a bound value.
        if (!m_columns.contains(choice.searchColumn) || !m_columns.contains(choice.sortColumn))
            return;
        RsInventory = std::make_unique<db::SqliteStatement>(
            CnInventory.database(),
            lists::TableTools::searchSql(StrTableName, m_columns, choice, m_rowidColumn));
        // The statement binds the text as it is; only Qt's binding needs the protective mark.
        const QString typed = txtSearch->text();
        const QStringList patterns = lists::TableTools::searchPatterns(typed);
        for (int i = 0; i < patterns.size(); ++i)
            RsInventory->bindText(i + 1, patterns[i]);
        const QSignalBlocker a(cmbSearchby), b(cmbsortBY);
        // The rows the search would read are the ones shown: they are shown again as its load
        // would show them. The query is not run: left unread, it would keep writers out.
        if (searchShowsWholeTable(choice.searchColumn, choice.sortColumn, choice.order, typed) &&
            c_lv->showLoadedAgain(ListView1)) {
            // The reshow itself fires model signals; the snapshot is moved up so the next search
            // can still take the shortcut.
            m_wholeTableChanges = m_listChanges;
            return;
        }
        // After a real search the list no longer holds the whole table, so only a new table load
        // re-enables the shortcut.
        m_wholeTable = false;
        c_lv->Load_ListView(ListView1, *RsInventory, false, true);
    } catch (const std::exception&) {
        // On failure the statement is released and the list keeps its previous rows.
        check_rs();
    }
}

void frm_Main::showProgress(const QString& text, const QString& path) {
    ProgressLabel->setText(text);
    // The path is handed to the label as the portion it shortens first when the text does not fit;
    // the tooltip keeps the text whole.
    ProgressLabel->setShortenedPart(path);
    ProgressLabel->setToolTip(text);
}

QString frm_Main::readOnlyNote() const {
    // An empty note clears the progress line on a writable database.
    return CnInventory.isReadOnly() ? QStringLiteral("Read-only database: nothing can be written")
                                    : QString();
}

void frm_Main::check_rs() {
    RsInventory.reset();
}

void frm_Main::ListView_AutoSize(ui::ListView* list) {
    if (list) list->fitColumns();
}

QVariant frm_Main::OpenFile(const QString& UbiFileOrWebSite, QWidget* form) {
    Q_UNUSED(form)
    exportNotOpened(ui::openWrittenFile(UbiFileOrWebSite));
    return {};
}

void frm_Main::exportNotOpened(const QString& text) {
    if (!text.isEmpty()) showProgress(text, QDir::toNativeSeparators(m_exportPath));
}

// Sets StrDate, StrExportFile and m_exportPath in one call; exportNotOpened later reads
// m_exportPath, so this must run before OpenFile.
QString frm_Main::exportPath(const QString& extension) {
    StrDate = Formats::fileStamp(Clock::now().date());
    StrExportFile = StrDate + QLatin1Char('-') + StrTableName + extension;
    m_exportPath =
        lists::TableTools::exportPath(QStringLiteral("\\Inventory\\"), StrTableName, extension);
    return m_exportPath;
}

void frm_Main::ExportViewToHtml() {
    const QString path = exportPath(QStringLiteral(".html"));
    // The written file is opened only when exportList reports success.
    if (lists::TableTools::exportList(c_lv.get(), ListView1, lists::TableTools::ExportKind::Html,
                                      path))
        OpenFile(path, this);
}

void frm_Main::ExportViewToTxt() {
    const QString path = exportPath(QStringLiteral(".txt"));
    if (lists::TableTools::exportList(c_lv.get(), ListView1, lists::TableTools::ExportKind::Txt,
                                      path))
        OpenFile(path, this);
}

void frm_Main::ShowCsvExportDialog() {
    // The dialog lives on the stack; showModal returns only after it closes.
    frm_ExpCSV dialog(this, this);
    ui::interaction().showModal(&dialog);
}

void frm_Main::LayoutListView() {
    // The list fills the window less the side menu and 1300 twips across, less the bottom panel
    // and 4165 twips down; both are clamped at zero for small windows.
    const int w = width() - xpSideMenuInv->width() - ui::twipsToPixels(1300);
    const int h = height() - xpPanelB->height() - ui::twipsToPixels(4165);
    ListView1->resize(std::max(0, w), std::max(0, h));
}

void frm_Main::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    // The side menu keeps its place from the right edge, the panels span the width, and so
    // does the progress line.
    xpPanelH->resize(width(), xpPanelH->height());
    ProgressLabel->resize(
        std::max(0, width() - ProgressLabel->x() - ui::twipsToPixels(kProgressRightMargin)),
        ProgressLabel->height());
    xpPanelB->setGeometry(0, height() - xpPanelB->height(), width(), xpPanelB->height());
    // At the design width of 13500 twips this puts the menu at its design left of 10650 twips.
    xpSideMenuInv->move(width() - ui::twipsToPixels(kMinWidth - kSideMenuLeft), xpSideMenuInv->y());
    LayoutListView();
}

bool frm_Main::eventFilter(QObject* watched, QEvent* event) {
    // The apostrophe key does nothing in the search box.
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
        return true;
    return ui::Form::eventFilter(watched, event);
}
