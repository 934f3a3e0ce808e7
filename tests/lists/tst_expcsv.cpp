/*
 * Tests the two CSV export dialogs, frm_ExpCSV and GlobalMain_ExpCSV, through a minimal list
 * owner. Each test builds an Owner, usually gives it a c_Listview loader, opens a dialog and
 * clicks accept or cancel. It then checks the bytes written under a fresh program folder, and the
 * documents and messages that ScriptedInteraction records. init fixes the clock, so the day prefix
 * of every expected file name is known in advance.
 */
#include "lists/GlobalMain_ExpCSV.h"
#include "lists/ListViewOwner.h"
#include "lists/c_Listview.h"
#include "lists/frm_ExpCSV.h"
#include "platform/files/Formats.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Holds a two-column list with one row, srv1 and 12. listLoader returns null until a test sets
// loader, which ownerWithoutLoader relies on.
struct Owner : lists::ListViewOwner {
    ui::ListView list;
    std::unique_ptr<lists::c_Listview> loader;
    QString table = "Software";
    QString other;
    int comboLoad() const override { return 1; }
    ui::ComboBox* searchByCombo() const override { return nullptr; }
    ui::ComboBox* sortByCombo() const override { return nullptr; }
    lists::c_Listview* listLoader() const override { return loader.get(); }
    QString tableName() const override { return table; }
    // The override is const but must hand out a mutable list, hence the const_cast.
    ui::ListView* listView() const override { return const_cast<ui::ListView*>(&list); }
    QString otherName() const override { return other; }
    Owner() {
        list.addColumn("Server");
        list.addColumn("Size");
        list.addRow({"srv1", "12"});
    }
};

} // namespace

class TestExpCsv : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }
    void cleanup() {
        Clock::setNow({});
        m_folder.reset();
    }
    void designedValues();
    void firstCharactersOnly();
    void cancelWritesNothing();
    void reportingDialogPlaceAndName();
    void unsafeNameRefused();
    void ownerWithoutLoader();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

// Default export with separator ";" and no enclosing. Every cell, the last included, is followed
// by the separator, each row ends in CRLF, and one more CRLF closes the file.
void TestExpCsv::designedValues() {
    ScriptedInteraction dialogs;
    Owner o;
    o.loader = std::make_unique<lists::c_Listview>(&o);
    frm_ExpCSV d(&o);
    QCOMPARE(d.windowTitle(), QString("Export to CSV"));
    QCOMPARE(d.txtSeparate->text(), QString(";"));
    QVERIFY(d.txtEnclose->text().isEmpty());
    d.cmdAccept->click();
    const QString path = m_folder->file("Inventory/Software/03052024-Software.csv");
    QCOMPARE(d.exportPath(), path);
    QCOMPARE(m_folder->readFile("Inventory/Software/03052024-Software.csv"),
             QByteArray("Server;Size;\r\nsrv1;12;\r\n\r\n"));
    QCOMPARE(dialogs.openedDocuments, QStringList{path});
    // Exporting again the same day replaces the file.
    o.list.setCellText(1, 2, "13");
    frm_ExpCSV again(&o);
    again.cmdAccept->click();
    QCOMPARE(m_folder->readFile("Inventory/Software/03052024-Software.csv"),
             QByteArray("Server;Size;\r\nsrv1;13;\r\n\r\n"));
}

// Only the first character of each box counts: ";," separates with ";" and the quote pair encloses
// with "'".
void TestExpCsv::firstCharactersOnly() {
    ScriptedInteraction dialogs;
    Owner o;
    o.loader = std::make_unique<lists::c_Listview>(&o);
    frm_ExpCSV d(&o);
    d.txtSeparate->setText(";,");
    d.txtEnclose->setText("'\"");
    d.cmdAccept->click();
    QCOMPARE(m_folder->readFile("Inventory/Software/03052024-Software.csv"),
             QByteArray("'Server';'Size';\r\n'srv1';'12';\r\n\r\n"));
}

// The loader still reports ";" after "," was typed, so only accept passes the box's value on.
void TestExpCsv::cancelWritesNothing() {
    ScriptedInteraction dialogs;
    Owner o;
    o.loader = std::make_unique<lists::c_Listview>(&o);
    frm_ExpCSV d(&o);
    d.txtSeparate->setText(",");
    d.cmdCancel->click();
    QVERIFY(!QFile::exists(m_folder->file("Inventory/Software/03052024-Software.csv")));
    QCOMPARE(o.loader->fieldSeparatorCSV(), QString(";"));
    QVERIFY(dialogs.openedDocuments.isEmpty());
}

// A Reporting loader writes to Databases/<table>/ and appends "-" plus otherName to the name. The
// folder is made first because this export does not create it.
void TestExpCsv::reportingDialogPlaceAndName() {
    ScriptedInteraction dialogs;
    QDir().mkpath(m_folder->file("Databases/Export"));
    Owner o;
    o.loader = std::make_unique<lists::c_Listview>(&o, lists::c_Listview::Copy::Reporting);
    o.table = "Export";
    o.other = "20240305Service.log";
    GlobalMain_ExpCSV d(&o);
    QCOMPARE(d.windowTitle(), QString("Expot to CSV"));
    d.cmdAccept->click();
    QCOMPARE(dialogs.openedDocuments,
             QStringList{m_folder->file("Databases/Export/03052024-Export-20240305Service.log.csv")});
}

// An otherName that climbs out of the folder writes nothing and opens nothing, and yields exactly
// one message ending in the loader's failure text.
void TestExpCsv::unsafeNameRefused() {
    ScriptedInteraction dialogs;
    Owner o;
    o.loader = std::make_unique<lists::c_Listview>(&o, lists::c_Listview::Copy::Reporting);
    o.table = "Export";
    o.other = "../../escape";
    GlobalMain_ExpCSV d(&o);
    d.cmdAccept->click();
    QVERIFY(dialogs.openedDocuments.isEmpty());
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages()[0].endsWith(o.loader->csvFailureText()));
    QVERIFY(!QFile::exists(m_folder->file("escape.csv")));
}

// Without a loader, accept asks nothing and still closes the dialog.
void TestExpCsv::ownerWithoutLoader() {
    ScriptedInteraction dialogs;
    Owner o;
    frm_ExpCSV d(&o);
    d.cmdAccept->click();
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(!d.isVisible());
}

QTEST_MAIN(TestExpCsv)
#include "tst_expcsv.moc"
