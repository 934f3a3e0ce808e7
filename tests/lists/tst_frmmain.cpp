#include "InventoryFixture.h"
#include "lists/frm_ExpCSV.h"
#include "lists/frm_Main.h"
#include "platform/files/Formats.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The main window's side menu, recording every change of its items' enabled flags.
class FakeMain final : public ui::Form {
    Q_OBJECT
public:
    FakeMain() {
        menu = new ui::SideMenu(this);
        menu->setObjectName("xpSideMenu1");
        for (int g = 1; g <= 3; ++g) {
            menu->addGroup(QString("G%1").arg(g));
            for (int i = 1; i <= 4; ++i)
                menu->addItem(g, QString("I%1").arg(i));
        }
        for (int i = 2; i <= 4; ++i)
            menu->itemWidget(3, i)->installEventFilter(this);
    }
    ui::SideMenu* menu;
    QStringList changes;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::CursorChange) { // the item restyles itself when switched
            for (int i = 2; i <= 4; ++i)
                if (o == menu->itemWidget(3, i))
                    changes << QString("%1%2").arg(i).arg(menu->itemEnabled(3, i) ? "+" : "-");
        }
        return false;
    }
};

const QList<QStringList> kRows{{"SRV1", "Office"},     {"srv2", "O'Brien Tools"}, {"WS7", "Editor"},
                               {"Srv10", "100% Pure"}, {"OTHER", "O'Brien Suite"}};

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

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsAndSwitchesMainMenu();
    void missingDatabaseShownInLabel();
    void showsTableAndFillsCombos();
    void prefixSearchAndOrder();
    void apostrophesAndInjection();
    void failedTableOpenKeepsRows();
    void exportsFileNamesAndOpens();
    void exportIntoMissingFolderIsSilent();

private:
    frm_Main* openViewer();
    TestProgramFolder* m_folder = nullptr;
    FakeMain* m_main = nullptr;
};

void TestFrmMain::init() {
    m_folder = new TestProgramFolder;
    m_main = new FakeMain;
    ui::Forms::setMainForm(m_main, nullptr);
    Clock::setNow(QDateTime(QDate(2024, 1, 31), QTime(9, 0)));
}

void TestFrmMain::cleanup() {
    ui::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    QVERIFY(!v->txtSearch->isEnabled() && !v->cmbSearchby->isEnabled() && !v->cmbORDER->isEnabled());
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

void TestFrmMain::prefixSearchAndOrder() {
    writeSoftwareInventory(m_folder->path(), kRows);
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    // The first search picks the first column for both when nothing is chosen.
    v->txtSearch->setText("1");
    QCOMPARE(v->cmbSearchby->listIndex(), 0);
    QCOMPARE(column(v->ListView1, 1), QStringList{"1"});

    v->cmbSearchby->setListIndex(4); // Server
    v->cmbsortBY->setListIndex(4);
    v->cmbORDER->setListIndex(1);    // Descending
    v->txtSearch->setText("srv");
    QCOMPARE(column(v->ListView1, 5), (QStringList{"srv2", "Srv10", "SRV1"})); // without regard to case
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
    // A table chosen after a search is shown whole.
    v->xpSideMenuInv->clickItem(1, 1);
    QCOMPARE(v->ListView1->count(), 5);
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

void TestFrmMain::failedTableOpenKeepsRows() {
    writeSoftwareInventory(m_folder->path(), kRows);
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->xpSideMenuInv->clickItem(1, 2); // Hardware: no such table yet
    QCOMPARE(v->StrTableName, QString("Hardware"));
    QCOMPARE(v->ListView1->count(), 5);
    QCOMPARE(v->cmbSearchby->count(), 0);
    QCOMPARE(v->cmbsortBY->count(), 0);
    v->txtSearch->setText("a"); // nothing to search in: nothing happens
    QCOMPARE(v->ListView1->count(), 5);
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
    const QString csv = QString::fromUtf8(m_folder->readFile("Inventory/Software/01312024-Software.csv"));
    QVERIFY(csv.startsWith("\"Number\";\"Date\";"));
    QVERIFY(csv.contains("\"WS7\";\"Editor\";\"90\";\r\n\r\n")); // the list as shown
    const QByteArray html = m_folder->readFile("Inventory/Software/01312024-Software.html");
    QVERIFY(html.contains("<td>WS7</td>"));
    // The page is not beside the style sheet: it links the program's one.
    QVERIFY(html.contains("<link href='" + QUrl::fromLocalFile(m_folder->file("regular.css")).toEncoded() + "'"));
}

void TestFrmMain::exportIntoMissingFolderIsSilent() {
    writeSoftwareInventory(m_folder->path(), kRows);
    QDir(m_folder->file("Inventory/Software")).removeRecursively();
    ScriptedInteraction dialogs;
    dialogs.msgBoxAnswers << ui::Vb::OK;
    frm_Main* v = openViewer();
    v->xpSideMenuInv->clickItem(1, 1);
    v->xpSideMenuInv->clickItem(2, 1);
    v->xpSideMenuInv->clickItem(2, 3);
    QVERIFY(dialogs.openedDocuments.isEmpty());
    QCOMPARE(dialogs.messages().size(), 1); // only the TXT export's own box
    QVERIFY(v->isLoaded());
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
