#include "InventoryFixture.h"
#include "lists/frm_ExpCSV.h"
#include "lists/frm_Main.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteStatement.h"
#include "platform/files/Formats.h"
#include "platform/files/ProgramFolder.h"
#include "support/FakeMain.h"
#include "support/PrivateMounts.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/ElidedLabel.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

const QList<QStringList> kRows{{"SRV1", "Office"},
                               {"srv2", "O'Brien Tools"},
                               {"WS7", "Editor"},
                               {"Srv10", "100% Pure"},
                               {"OTHER", "O'Brien Suite"}};

QStringList column(ui::ListView* list, int c) {
    QStringList out;
    for (int i = 1; i <= list->count(); ++i)
        out << list->cellText(i, c);
    return out;
}

QStringList comboTexts(ui::ComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Types the text key by key, each character as the key of a layout that has it gives it.
void typeInto(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks the header of a 1-based column as the mouse does.
void clickHeader(ui::ListView* list, int c) {
    QHeaderView* header = list->header();
    const QPoint middle(header->sectionViewportPosition(c - 1) + header->sectionSize(c - 1) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsAndSwitchesMainMenu();
    void missingDatabaseShownInLabel();
    void showsTableAndFillsCombos();
    void prefixSearchAndOrder_data();
    void prefixSearchAndOrder();
    void searchColumnWithoutText();
    void markedTextsFoundByTheirVisibleStart_data();
    void markedTextsFoundByTheirVisibleStart();
    void markedTextsSortedByWhatTheyShow_data();
    void markedTextsSortedByWhatTheyShow();
    void markedTextsKeepTheTxtColumnsInLine();
    void apostrophesAndInjection();
    void everyShippedTableOpens();
    void failedTableOpenSaysSoAndShowsNoRows();
    void damagedTableSaysSo();
    void exportsFileNamesAndOpens();
    void exportIntoMissingFolderSaysWhy();
    void exportNoViewerOpensIsNamed_data();
    void exportNoViewerOpensIsNamed();
    void readOnlyFolderIsShown_data();
    void readOnlyFolderIsShown();
    void fullDiskErrorShowsTheReason();

private:
    frm_Main* openViewer();
    TestProgramFolder* m_folder = nullptr;
    FakeMain* m_main = nullptr;
    QString m_readOnly; // a folder made read-only (or full) for the test
};

void TestFrmMain::init() {
    m_folder = new TestProgramFolder;
    m_main = new FakeMain(2);
    ui::Forms::setMainForm(m_main, nullptr);
    Clock::setNow(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
}

void TestFrmMain::cleanup() {
    ui::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!m_readOnly.isEmpty()) PrivateMounts::unmount(m_readOnly);
    m_readOnly.clear();
    ui::Forms::setMainForm(nullptr, nullptr);
    delete m_main;
    delete m_folder;
    Clock::setNow({});
}

frm_Main* TestFrmMain::openViewer() {
    auto* v = ui::Forms::open<frm_Main>();
    return v;
}

void TestFrmMain::loadsAndSwitchesMainMenu() {
    writeSoftwareInventory(m_folder->path(), kRows);
    frm_Main* v = openViewer();
    QCOMPARE(m_main->changes, (QStringList{"2-", "3-", "4-", "2+", "3+", "4+"}));
    QCOMPARE(v->windowTitle(), QString("Global Export"));
    QVERIFY(!v->txtSearch->isEnabled() && !v->cmbSearchby->isEnabled() &&
            !v->cmbORDER->isEnabled());
    QCOMPARE(v->xpSideMenuInv->groupCount(), 2);
    QCOMPARE(v->xpSideMenuInv->itemCaption(1, 5), QString("Groups && users"));
    QCOMPARE(v->xpSideMenuInv->itemCaption(2, 2), QString("Export to Excel"));
    QVERIFY(v->ProgressLabel->text().isEmpty());
    QCOMPARE(v->ListView1->count(), 0);
}

void TestFrmMain::missingDatabaseShownInLabel() {
    frm_Main* v = openViewer();
    QVERIFY(v->ProgressLabel->text().startsWith("Error Number -2147467259 Could not find file"));
    QVERIFY(v->isLoaded());
    v->xpSideMenuInv->clickItem(1, 1); // fails silently
    QCOMPARE(v->ListView1->count(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestFrmMain::showsTableAndFillsCombos() {
    writeSoftwareInventory(m_folder->path(), kRows);
    frm_Main* v = openViewer();
    v->txtSearch->setText("zzz"); // disabled box: text stays, is not applied
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->StrTableName, QString("Software"));
    QCOMPARE(v->ComboLoad, 1);
    QCOMPARE(v->ListView1->count(), 5);
    const QStringList columns{"Number", "Date", "Time", "Domain", "Server", "Product", "Size"};
    QCOMPARE(comboTexts(v->cmbSearchby), columns);
    QCOMPARE(comboTexts(v->cmbsortBY), columns);
    QCOMPARE(comboTexts(v->cmbORDER), (QStringList{"Acsending", "Descending"}));
    QVERIFY(v->txtSearch->isEnabled());
    // Header clicks sort by type: Size as numbers, descending first.
    emit v->ListView1->columnClicked(7);
    QCOMPARE(column(v->ListView1, 7), (QStringList{"250", "160", "90", "40", "10"}));
    QCOMPARE(v->ListView1->sortMarkColumn(), 7);
    // Showing the same table again refills the combos once and shows every row.
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->cmbSearchby->count(), 7);
    QCOMPARE(v->cmbORDER->count(), 2);
    QCOMPARE(v->ListView1->count(), 5);
    QCOMPARE(v->ListView1->sortMarkColumn(), 0); // the rows are in table order again
}

void TestFrmMain::prefixSearchAndOrder_data() {
    QTest::addColumn<bool>("sqlDriver");
    QTest::newRow("SQLite itself") << false;
    // As with a Qt that runs a SQLite of its own.
    QTest::newRow("through the SQL driver") << true;
}

void TestFrmMain::prefixSearchAndOrder() {
    QFETCH(bool, sqlDriver);
    db::SqliteStatement::forceSqlDriver(sqlDriver);
    const auto unforce = qScopeGuard([] { db::SqliteStatement::forceSqlDriver(false); });
    writeSoftwareInventory(m_folder->path(), kRows);
    // A row and a column whose texts start with U+FEFF, which SQLite takes for a byte-order
    // mark at the start of a UTF-16 text.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "marked");
        other.setDatabaseName(m_folder->file("Inventory/Inventory.sqlite"));
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("ALTER TABLE Software ADD COLUMN \"\uFEFFNote\" TEXT"));
        QVERIFY(q.prepare("INSERT INTO Software (Server, \"\uFEFFNote\") VALUES (?, ?)"));
        q.addBindValue(db::sqliteText(QStringLiteral("\uFEFFDC01")));
        q.addBindValue(db::sqliteText(QStringLiteral("\uFEFFmarked")));
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase("marked");
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    // The first search picks the first column for both when nothing is chosen.
    v->txtSearch->setText("1");
    QCOMPARE(v->cmbSearchby->listIndex(), 0);
    QCOMPARE(column(v->ListView1, 1), QStringList{"1"});

    v->cmbSearchby->setListIndex(4); // Server
    v->cmbsortBY->setListIndex(4);
    v->cmbORDER->setListIndex(1); // Descending
    v->txtSearch->setText("srv");
    QCOMPARE(column(v->ListView1, 5),
             (QStringList{"srv2", "Srv10", "SRV1"})); // without regard to case
    v->cmbORDER->setListIndex(0);
    QCOMPARE(column(v->ListView1, 5), (QStringList{"SRV1", "Srv10", "srv2"}));
    v->cmbsortBY->setListIndex(6); // Size, a number column
    v->cmbORDER->setListIndex(1);
    QCOMPARE(column(v->ListView1, 7), (QStringList{"160", "40", "10"}));

    // "%" and "_" are searched as themselves.
    v->cmbSearchby->setListIndex(5); // Product
    v->txtSearch->setText("100%");
    QCOMPARE(column(v->ListView1, 6), QStringList{"100% Pure"});
    v->txtSearch->setText("_");
    QCOMPARE(v->ListView1->count(), 0);

    // Texts and names that start with U+FEFF are searched and headed whole.
    v->cmbSearchby->setListIndex(4); // Server
    v->txtSearch->setText(QStringLiteral("\uFEFFDC"));
    QCOMPARE(column(v->ListView1, 5), QStringList{QStringLiteral("\uFEFFDC01")});
    QCOMPARE(v->ListView1->columnText(8), QStringLiteral("\uFEFFNote"));
    QCOMPARE(v->cmbSearchby->itemText(7), QStringLiteral("\uFEFFNote"));
    v->cmbSearchby->setListIndex(7);
    v->txtSearch->setText(QStringLiteral("\uFEFFm"));
    QCOMPARE(column(v->ListView1, 8), QStringList{QStringLiteral("\uFEFFmarked")});

    // A table chosen after a search is shown whole.
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->ListView1->count(), 6);
}

// Choosing the search column with no search text runs the search over the whole table. When
// the list already holds exactly that (the table as read, unchanged, every row matching), the
// rows are shown again as that search's load shows them, without reading them again.
void TestFrmMain::searchColumnWithoutText() {
    writeSoftwareInventory(m_folder->path(), kRows);
    frm_Main* v = openViewer();
    ui::ListView* list = v->ListView1;
    v->xpSideMenuInv->clickItem(1, 1);
    const QStringList servers = column(list, 5);
    const QChar* stored = list->cellView(1, 5).data();
    list->setSelected(2, true);
    list->setColumnWidth(4, 300);
    for (const int searchColumn : {4, 5}) { // Server, then Product
        v->cmbSearchby->setListIndex(searchColumn);
        QCOMPARE(column(list, 5), servers);
        QCOMPARE(list->cellView(1, 5).data(), stored); // the same rows, not read again
        QCOMPARE(list->selectedItems(), QList<int>{});
        // Widths measured as a load measures them: "Server" is the longest text, 6 characters.
        QCOMPARE(list->columnWidthTwips(5),
                 ui::pixelsToTwips(ui::twipsToPixels(qRound(6 * 140.5))));
    }
    QCOMPARE(v->cmbsortBY->listIndex(), 0); // Number: the order the table is read in

    // Another connection adds a row without a product: the next search reads the table again.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(m_folder->file("Inventory/Inventory.sqlite"));
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec("INSERT INTO Software (Server) VALUES ('NEW1')"));
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    v->cmbSearchby->setListIndex(4);
    QCOMPARE(column(list, 5), servers + QStringList{"NEW1"});
    // A search column with an empty value does not match every row.
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(list->count(), 6);
    v->cmbSearchby->setListIndex(5);
    QCOMPARE(column(list, 5), servers);
    // Neither does a list the user has sorted since: the search's order comes back.
    v->xpSideMenuInv->clickItem(1, 1);
    emit list->columnClicked(7);
    v->cmbSearchby->setListIndex(4);
    QCOMPARE(column(list, 5), servers + QStringList{"NEW1"});
    // Nor a search sorted another way.
    v->xpSideMenuInv->clickItem(1, 1);
    v->cmbORDER->setListIndex(1);
    QStringList reversed = servers + QStringList{"NEW1"};
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(column(list, 5), reversed);
}

// A text stored behind a U+FEFF shows without it, and so does the search box: the search finds
// a text by its visible start, behind one mark or none, whether the box holds a typed mark or not.
void TestFrmMain::markedTextsFoundByTheirVisibleStart_data() {
    QTest::addColumn<bool>("sqlDriver");
    QTest::addColumn<QString>("typed"); // key by key
    QTest::addColumn<QStringList>("found");
    const QString marked = QStringLiteral("\uFEFFZebraOS 9");
    const QString markedPercent = QStringLiteral("\uFEFF100% Pure");
    for (const bool sqlDriver : {false, true}) {
        const QByteArray way = sqlDriver ? " (through the SQL driver)" : "";
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(name + way) << sqlDriver;
        };
        row("the visible start") << "Zeb" << QStringList{marked, "ZebraOS 10"};
        row("without regard to case") << "zebraos " << QStringList{marked, "ZebraOS 10"};
        row("the mark typed first")
            << QStringLiteral("\uFEFFZeb") << QStringList{marked, "ZebraOS 10"};
        row("a start, not a middle") << "ebra" << QStringList{};
        row("one mark, not two") << "Other" << QStringList{"Other"};
        row("\"%\" is itself behind the mark") << "100%" << QStringList{markedPercent};
        row("\"_\" is itself behind the mark") << "100_" << QStringList{};
    }
}

void TestFrmMain::markedTextsFoundByTheirVisibleStart() {
    QFETCH(bool, sqlDriver);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    db::SqliteStatement::forceSqlDriver(sqlDriver);
    const auto unforce = qScopeGuard([] { db::SqliteStatement::forceSqlDriver(false); });
    writeSoftwareInventory(m_folder->path(), {{"SRV1", QStringLiteral("\uFEFFZebraOS 9")},
                                              {"SRV2", "ZebraOS 10"},
                                              {"SRV3", QStringLiteral("\uFEFF\uFEFFOther")},
                                              {"SRV4", "Other"},
                                              {"SRV5", QStringLiteral("\uFEFF100% Pure")},
                                              {"SRV6", "100x Pure"}});
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->ListView1->cellText(1, 6), QStringLiteral("\uFEFFZebraOS 9")); // stored whole
    v->cmbSearchby->setListIndex(5);                                           // Product
    v->cmbsortBY->setListIndex(0);                                             // Number
    typeInto(v->txtSearch, typed);
    QCOMPARE(column(v->ListView1, 6), found);
}

// A text stored behind U+FEFF marks, which the list shows as nothing, takes the place in the
// order that its visible text gives it, by a header click as by the order box; the cells keep
// the marks.
void TestFrmMain::markedTextsSortedByWhatTheyShow_data() {
    QTest::addColumn<bool>("header"); // else the search frame's boxes
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QStringList>("ascending");
    const QStringList texts{"ZebraOS 10", "zebraos lower", QStringLiteral("\uFEFFZebra \"quoted\""),
                            QStringLiteral("\uFEFFZebraOS 9"),
                            QStringLiteral("\uFEFF\uFEFFZebraOS 11")};
    const QStringList textsInOrder{texts[2], texts[0], texts[4], texts[3], texts[1]};
    QTest::newRow("texts, header click") << true << texts << textsInOrder;
    QTest::newRow("texts, order box") << false << texts << textsInOrder;
    // The header click sorts a column of numbers as numbers.
    const QString marked = QStringLiteral("\uFEFF50");
    QTest::newRow("numbers, header click")
        << true << QStringList{"100", marked, "9"} << QStringList{"9", marked, "100"};
}

void TestFrmMain::markedTextsSortedByWhatTheyShow() {
    QFETCH(bool, header);
    QFETCH(QStringList, products);
    QFETCH(QStringList, ascending);
    QList<QStringList> rows;
    for (int i = 0; i < products.size(); ++i)
        rows << QStringList{QString("SRV%1").arg(i + 1), products[i]};
    writeSoftwareInventory(m_folder->path(), rows);
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    if (header) {
        clickHeader(v->ListView1, 6); // Product; the first click sorts descending
        QCOMPARE(column(v->ListView1, 6), descending);
        QCOMPARE(v->ListView1->sortMarkColumn(), 6);
        clickHeader(v->ListView1, 6);
        QCOMPARE(column(v->ListView1, 6), ascending);
    } else {
        v->cmbsortBY->setListIndex(5); // Product
        v->cmbORDER->setListIndex(0);  // "Acsending"
        QCOMPARE(column(v->ListView1, 6), ascending);
        v->cmbORDER->setListIndex(1);
        QCOMPARE(column(v->ListView1, 6), descending);
    }
}

// The TXT export pads each cell to the characters the list shows: a marked cell keeps its mark
// and takes no more place than its visible text, so the columns after it stay in line and a
// marked text as the longest does not widen its column. The HTML and CSV exports keep the marks.
void TestFrmMain::markedTextsKeepTheTxtColumnsInLine() {
    writeSoftwareInventory(m_folder->path(), {{"SRV1", QStringLiteral("\uFEFFZebraOS 9")},
                                              {QStringLiteral("\uFEFFDC01"), "Office"},
                                              {"WS7", "Zebra 10"}});
    ScriptedInteraction dialogs;
    dialogs.msgBoxAnswers << ui::Vb::OK;
    dialogs.modalScripts << [](QWidget* w) {
        if (auto* d = qobject_cast<frm_ExpCSV*>(w)) d->cmdAccept->click();
    };
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->xpSideMenuInv->clickItem(2, 3); // TXT
    v->xpSideMenuInv->clickItem(2, 1); // HTML
    v->xpSideMenuInv->clickItem(2, 2); // CSV
    const QString txt =
        QStringLiteral("Number  Date       Time      Domain  Server  Product    Size  \r\n"
                       "******  *********  ********  ******  ******  *********  ****  \r\n"
                       "1       1/31/2024  12:00:00  LAB     SRV1    \uFEFFZebraOS 9  10    \r\n"
                       "2       1/31/2024  12:00:00  LAB     \uFEFFDC01    Office     40    \r\n"
                       "3       1/31/2024  12:00:00  LAB     WS7     Zebra 10   90    \r\n");
    QCOMPARE(m_folder->readFile("Inventory/Software/01312024-Software.txt"), txt.toUtf8());
    const QByteArray html = m_folder->readFile("Inventory/Software/01312024-Software.html");
    QVERIFY(html.contains(QStringLiteral("<td>\uFEFFZebraOS 9</td>").toUtf8()));
    QVERIFY(html.contains("<th>Product&nbsp;&nbsp;</th>"));
    const QByteArray csv = m_folder->readFile("Inventory/Software/01312024-Software.csv");
    QVERIFY(csv.contains(QStringLiteral(";\uFEFFDC01;Office;").toUtf8()));
    QCOMPARE(v->ListView1->cellText(1, 6), QStringLiteral("\uFEFFZebraOS 9")); // stored whole
}

void TestFrmMain::apostrophesAndInjection() {
    writeSoftwareInventory(m_folder->path(), kRows);
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->cmbSearchby->setListIndex(5); // Product
    v->cmbsortBY->setListIndex(0);
    v->txtSearch->setText("O'B"); // pasted
    QCOMPARE(column(v->ListView1, 6), (QStringList{"O'Brien Tools", "O'Brien Suite"}));
    v->txtSearch->clear();
    QTest::keyClicks(v->txtSearch, "O'B"); // the apostrophe key does nothing
    QCOMPARE(v->txtSearch->text(), QString("OB"));
    QCOMPARE(v->ListView1->count(), 0);
    v->txtSearch->setText("' OR 1=1 --");
    QCOMPARE(v->ListView1->count(), 0);
    v->txtSearch->setText("x'; DROP TABLE Software; --");
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->ListView1->count(), 5);
}

// On a fresh program folder every link shows its table: the columns, no rows, no error.
void TestFrmMain::everyShippedTableOpens() {
    db::SchemaInstaller::createMissingDatabases(m_folder->path());
    frm_Main* v = openViewer();
    const QStringList tables = db::InventoryLayout::tableNames();
    for (int item = 1; item <= tables.size(); ++item) {
        v->xpSideMenuInv->clickItem(1, item);
        QCOMPARE(v->StrTableName, tables[item - 1]);
        QCOMPARE(v->ProgressLabel->text(), QString());
        QCOMPARE(v->ListView1->count(), 0);
        QVERIFY(v->ListView1->columnCount() > 5);
        QCOMPARE(v->ListView1->columnText(5), QString("Server"));
        QCOMPARE(v->cmbSearchby->count(), v->ListView1->columnCount());
    }
}

// A table that cannot be opened says so, and the rows of the table shown before are not left
// under its name: no export writes them into its folder.
void TestFrmMain::failedTableOpenSaysSoAndShowsNoRows() {
    writeSoftwareInventory(m_folder->path(), kRows);
    ScriptedInteraction dialogs;
    dialogs.modalScripts << [](QWidget* w) { qobject_cast<frm_ExpCSV*>(w)->cmdAccept->click(); };
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->xpSideMenuInv->clickItem(1, 2); // Hardware: no such table in this file
    QCOMPARE(v->StrTableName, QString("Hardware"));
    QCOMPARE(v->ProgressLabel->text(), QString("Error Number -2147217900 no such table: Hardware"));
    QCOMPARE(v->ListView1->count(), 0);
    QCOMPARE(v->ListView1->columnCount(), 0);
    QCOMPARE(v->cmbSearchby->count(), 0);
    QCOMPARE(v->cmbsortBY->count(), 0);
    v->txtSearch->setText("a"); // nothing to search in: nothing happens
    QCOMPARE(v->ListView1->count(), 0);
    for (int exportItem = 1; exportItem <= 3; ++exportItem)
        v->xpSideMenuInv->clickItem(2, exportItem);
    QVERIFY(QDir(m_folder->file("Inventory/Hardware")).entryList(QDir::Files).isEmpty());
    QVERIFY(dialogs.openedDocuments.isEmpty());
    QVERIFY(dialogs.messages().isEmpty()); // an empty list is not exported: no "File : " box
    QVERIFY(!QGuiApplication::overrideCursor());
    // The next table that opens clears the message.
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->ProgressLabel->text(), QString());
    QCOMPARE(v->ListView1->count(), 5);
}

// A file with a damaged page among its rows opens, and fails while the rows are read: the
// viewer says so and shows none of them.
void TestFrmMain::damagedTableSaysSo() {
    QList<QStringList> many;
    for (int i = 0; i < 3000; ++i)
        many << QStringList{QString("SRV%1").arg(i), QString(200, QChar('a' + i % 26))};
    writeSoftwareInventory(m_folder->path(), many);
    QFile file(m_folder->file("Inventory/Inventory.sqlite"));
    QVERIFY(file.size() > 400 * 1024);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(100 * 4096));
    file.write(QByteArray(4096, '\xff'));
    file.close();
    frm_Main* v = openViewer();
    QCOMPARE(v->ProgressLabel->text(), QString());
    v->xpSideMenuInv->clickItem(1, 1);
    QVERIFY2(v->ProgressLabel->text().startsWith("Error Number -2147217900 "),
             qPrintable(v->ProgressLabel->text()));
    QCOMPARE(v->ListView1->count(), 0);
    QVERIFY(v->isLoaded());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestFrmMain::exportsFileNamesAndOpens() {
    writeSoftwareInventory(m_folder->path(), kRows);
    ScriptedInteraction dialogs;
    dialogs.msgBoxAnswers << ui::Vb::OK;
    dialogs.modalScripts << [](QWidget* w) {
        auto* d = qobject_cast<frm_ExpCSV*>(w);
        QVERIFY(d);
        d->txtEnclose->setText("\"");
        d->cmdAccept->click();
    };
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->cmbSearchby->setListIndex(4);
    v->txtSearch->setText("WS");
    v->xpSideMenuInv->clickItem(2, 1);
    v->xpSideMenuInv->clickItem(2, 3);
    v->xpSideMenuInv->clickItem(2, 2);
    const QString base = m_folder->file("Inventory/Software/01312024-Software");
    QCOMPARE(dialogs.openedDocuments, (QStringList{base + ".html", base + ".txt", base + ".csv"}));
    QCOMPARE(dialogs.messages(), QStringList{"File : " + base + ".txt"});
    const QString csv =
        QString::fromUtf8(m_folder->readFile("Inventory/Software/01312024-Software.csv"));
    QVERIFY(csv.startsWith("\"Number\";\"Date\";"));
    QVERIFY(csv.contains("\"WS7\";\"Editor\";\"90\";\r\n\r\n")); // the list as shown
    const QByteArray html = m_folder->readFile("Inventory/Software/01312024-Software.html");
    QVERIFY(html.contains("<td>WS7</td>"));
    // The page is not beside the style sheet: it links the program's one.
    QVERIFY(html.contains("<link href='" +
                          QUrl::fromLocalFile(m_folder->file("regular.css")).toEncoded() + "'"));
}

void TestFrmMain::exportNoViewerOpensIsNamed_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("extension");
    QTest::newRow("HTML") << 1 << ".html";
    QTest::newRow("CSV") << 2 << ".csv";
    QTest::newRow("TXT") << 3 << ".txt";
}

// Written, but no program opens it: the viewer says where the file is.
void TestFrmMain::exportNoViewerOpensIsNamed() {
    QFETCH(int, item);
    QFETCH(QString, extension);
    writeSoftwareInventory(m_folder->path(), kRows);
    ScriptedInteraction dialogs;
    dialogs.openDocumentResult = false;
    dialogs.msgBoxAnswers << ui::Vb::OK;
    dialogs.modalScripts << [](QWidget* w) {
        if (auto* d = qobject_cast<frm_ExpCSV*>(w)) d->cmdAccept->click();
    };
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->xpSideMenuInv->clickItem(2, item);
    const QString path = m_folder->file("Inventory/Software/01312024-Software" + extension);
    QVERIFY(QFile::exists(path));
    QCOMPARE(v->ProgressLabel->text(), "File written: " + QDir::toNativeSeparators(path));
}

void TestFrmMain::exportIntoMissingFolderSaysWhy() {
    writeSoftwareInventory(m_folder->path(), kRows);
    QDir(m_folder->file("Inventory/Software")).removeRecursively();
    ScriptedInteraction dialogs;
    dialogs.msgBoxAnswers << ui::Vb::OK;
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->xpSideMenuInv->clickItem(2, 1);
    v->xpSideMenuInv->clickItem(2, 3);
    QVERIFY(dialogs.openedDocuments.isEmpty());
    // Each export says why nothing was written; the TXT export shows its own box first.
    QCOMPARE(dialogs.messages().size(), 3);
    QCOMPARE(dialogs.messages().count("Path not found"), 2);
    QCOMPARE(dialogs.messages().last(), QString("Path not found"));
    QVERIFY(v->isLoaded());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestFrmMain::readOnlyFolderIsShown_data() {
    QTest::addColumn<bool>("rowInLog");
    QTest::newRow("closed cleanly") << false;
    // Another program has the database open: its last row is still in the log beside it.
    QTest::newRow("a row in the log") << true;
}

// An archived program folder whose Inventory folder is read-only: the viewer shows and searches
// its tables, the rows of the log included, and says that nothing can be written.
void TestFrmMain::readOnlyFolderIsShown() {
    QFETCH(bool, rowInLog);
    REQUIRE_PRIVATE_MOUNTS();
    writeSoftwareInventory(m_folder->path(), kRows);
    const QString writer = QStringLiteral("writer");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", writer);
        other.setDatabaseName(m_folder->file("Inventory/Inventory.sqlite"));
        QVERIFY(other.open());
        if (rowInLog)
            QVERIFY(QSqlQuery(other).exec("INSERT INTO Software (Server) VALUES ('SRV99')"));
    }
    QString why;
    m_readOnly = m_folder->file("Inventory");
    if (!PrivateMounts::bindReadOnly(m_readOnly, &why)) m_readOnly.clear();
    QVERIFY2(!m_readOnly.isEmpty(), qPrintable(why));

    frm_Main* v = openViewer();
    const QString note = QStringLiteral("Read-only database: nothing can be written");
    QCOMPARE(v->ProgressLabel->text(), note);
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->ListView1->count(), kRows.size() + (rowInLog ? 1 : 0));
    QCOMPARE(v->ProgressLabel->text(), note);
    v->cmbSearchby->setListIndex(4); // Server
    v->cmbsortBY->setListIndex(4);
    v->txtSearch->setText("srv");
    QCOMPARE(column(v->ListView1, 5), rowInLog ? (QStringList{"SRV1", "Srv10", "srv2", "SRV99"})
                                               : (QStringList{"SRV1", "Srv10", "srv2"}));
    ui::Forms::unloadAll();
    QSqlDatabase::database(writer, false).close();
    QSqlDatabase::removeDatabase(writer);
}

// A disk so full that SQLite cannot make the database's "-shm" file, with the program folder
// deep in a long path: the error line is one line across the header that keeps its start and
// the whole reason in sight, the path shortened in its middle, and holds the whole text in its
// tooltip; widened, it shows all of it.
void TestFrmMain::fullDiskErrorShowsTheReason() {
    REQUIRE_PRIVATE_MOUNTS();
    writeSoftwareInventory(m_folder->path(), kRows);
    QTemporaryDir elsewhere;
    const QString deep = elsewhere.path() + "/" +
                         QString("archived consoles of the north site/").repeated(4) + "program";
    QVERIFY(QDir().mkpath(QFileInfo(deep).path()));
    QVERIFY(QFile::link(m_folder->path(), deep));
    files::setProgramFolder(deep);
    const auto back = qScopeGuard([this] { files::setProgramFolder(m_folder->path()); });
    QString why;
    m_readOnly = m_folder->file("Inventory");
    if (!PrivateMounts::mountFull(m_readOnly, &why)) m_readOnly.clear();
    QVERIFY2(!m_readOnly.isEmpty(), qPrintable(why));

    frm_Main* v = openViewer();
    ui::ElidedLabel* line = v->ProgressLabel;
    const QString head = "Error Number -2147467259 Could not open file '" + deep +
                         "/Inventory/Inventory.sqlite': ";
    const QString whole = line->text();
    QVERIFY2(whole.startsWith(head), qPrintable(whole));
    const QString reason = whole.mid(head.size());
    QVERIFY2(reason.contains("No space left on device"), qPrintable(reason));
    QCOMPARE(line->toolTip(), whole);

    QCOMPARE(v->width(), ui::twipsToPixels(13500));
    const QString shown = line->shownText();
    QVERIFY2(shown.startsWith("Error Number -2147467259 Could not open file '"), qPrintable(shown));
    QVERIFY2(shown.endsWith("': " + reason), qPrintable(shown));
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(line->fontMetrics().horizontalAdvance(shown) <= line->contentsRect().width());
    QVERIFY(line->height() >= line->fontMetrics().height());
    v->resize(3 * v->width(), v->height());
    QCOMPARE(line->shownText(), whole);
}

int main(int argc, char** argv) {
    PrivateMounts::enter(); // while the process has one thread
    QApplication app(argc, argv);
    TestFrmMain test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_frmmain.moc"
