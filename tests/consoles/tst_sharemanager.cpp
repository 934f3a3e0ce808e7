// The share console: type words of the signed values, the log and its page, the creation
// dialog's checks, creating and deleting shares.
#include "AdminConsoleFixture.h"

#include "consoles/Createshare.h"
#include "consoles/ShareManagerNow.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/WmiClass.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using consoles::Createshare;
using consoles::ShareManagerNow;

namespace {

// A disk share whose name holds a comma and a blank, whose path holds a blank and whose
// description is null. It shows how the log rewrites such values.
const QString kTeam = QStringLiteral(
    R"({"Name": "Team, Docs", "Description": null, "Path": "C:\\Shares\\Team Docs", "Type": 0})");
// An IPC share whose type has the top bit set. Read as a signed int, -2147483645 is 0x80000003,
// which must read Hidden IPC. Its path is empty.
const QString kIpc = QStringLiteral(
    R"({"Name": "IPC$", "Description": "Remote IPC", "Path": "", "Type": -2147483645})");

// Wraps the given share objects, joined with commas, into a Win32_Share array. It adds one
// Win32_LogicalDisk, C:, and gives the class data to AdminConsoleFixture.
QString shares(const QStringList& items) {
    return QStringLiteral(R"({"Win32_Share": [%1], "Win32_LogicalDisk": [{"DeviceID": "C:"}]})")
        .arg(items.join(QStringLiteral(",")));
}

} // namespace

class TestShareManager : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminConsoleFixture> m_fx;
    // QPointer turns null if the console is deleted, so a test that closes it leaves no dangling
    // pointer.
    QPointer<ShareManagerNow> m_w;

    QString panel(int i) { return AdminConsoleFixture::panel(m_w, i); }
    int rowOf(const QString& name) { return AdminConsoleFixture::rowOf(m_w->list(), name); }
    void menu(const char* item) { AdminConsoleFixture::menu(m_w, item); }
    // The log name carries the server and the fixture's fixed date, so every test reads the same
    // file.
    QByteArray log() { return m_fx->folder().readFile("Inventory/Share/SRV01-12112011Shares.log"); }

private slots:
    // Every test starts from the two shares and a console that is open but not connected.
    void init() {
        m_fx = std::make_unique<AdminConsoleFixture>(shares({kTeam, kIpc}));
        m_w = ui::Forms::open<ShareManagerNow>();
    }
    void cleanup() { m_fx.reset(); }

    // Values 0 to 3, and the same values with the top bit set, map to words. Anything else,
    // including 4, -1 and a null Type, reads Unknown.
    void typeWords_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("word");
        QTest::newRow("0") << "0" << "Disk";
        QTest::newRow("1") << "1" << "Printer Queue";
        QTest::newRow("2") << "2" << "Device";
        QTest::newRow("3") << "3" << "IPC";
        QTest::newRow("0x80000000") << "-2147483648" << "Hidden Disk";
        QTest::newRow("0x80000001") << "-2147483647" << "Hidden Printer Queue";
        QTest::newRow("0x80000002") << "-2147483646" << "Hidden Device";
        QTest::newRow("0x80000003") << "-2147483645" << "Hidden IPC";
        QTest::newRow("4") << "4" << "Unknown";
        QTest::newRow("-1") << "-1" << "Unknown";
        QTest::newRow("null") << "null" << "Unknown";
    }
    void typeWords() {
        QFETCH(QString, type);
        QFETCH(QString, word);
        // The raw text goes into the JSON, so the row "null" yields a JSON null and the others
        // yield numbers.
        m_fx->setNetwork(shares({QStringLiteral(R"({"Name": "S", "Description": "d", "Path": "p",
                                                   "Type": %1})").arg(type)}));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(m_w->list()->subItem(1, 1), word);
        // In the log the word has its blanks turned into underscores, e.g. Hidden Printer Queue
        // becomes Hidden_Printer_Queue.
        QCOMPARE(QString::fromUtf8(log()),
                 "12/11/2011 14:05:09 LAB SRV01 S " + QString(word).replace(' ', '_') + " d p \r\n");
    }

    // Row 1 shows the null description as empty text. In the log, blanks become underscores and a
    // comma becomes a slash, so Team, Docs is written Team/_Docs. The empty description leaves two
    // blanks in a row, and the empty path leaves a trailing blank.
    void logAndPageOfTwoShares() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(AdminConsoleFixture::row(m_w->list(), 1),
                 QStringList({"Team, Docs", "Disk", "", "C:\\Shares\\Team Docs"}));
        QCOMPARE(panel(3), QStringLiteral("Share listing done"));
        QCOMPARE(log(), QByteArray("12/11/2011 14:05:09 LAB SRV01 Team/_Docs Disk  C:\\Shares\\Team_Docs \r\n"
                                   "12/11/2011 14:05:09 LAB SRV01 IPC$ Hidden_IPC Remote_IPC  \r\n"));
        // The queued answer is what the export's file dialog returns, so the page is made from the
        // SRV01 log. The dialog itself is asked with the pattern *Shares.log.
        m_fx->dialogs().fileAnswers << m_fx->folder().file("Inventory/Share/SRV01-12112011Shares.log");
        menu("ExportHTML");
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName, QStringLiteral("*Shares.log"));
        // The page expects the empty description inside a line as " Empty ". The IPC line, which
        // ends in an empty path, is expected with seven cells instead of eight.
        QCOMPARE(m_fx->folder().readFile("Inventory/Share/SRV01-12112011Shares.htm"),
                 m_fx->expectedPage("shares",
                                    {"Date", "Time", "Domain", "Server", "Share_Name", "Share_Type",
                                     "Description", "Share_Path"},
                                    false, "SRV01-12112011Shares",
                                    {{"12/11/2011", "14:05:09", "LAB", "SRV01", "Team/_Docs", "Disk", " Empty ",
                                      "C:\\Shares\\Team_Docs"},
                                     {"12/11/2011", "14:05:09", "LAB", "SRV01", "IPC$", "Hidden_IPC",
                                      "Remote_IPC"}}));
    }

    // Each row empties some of the dialog's boxes and gives the one message expected. Emptying
    // name and path reports only the name, so the checks run in order and stop at the first gap.
    // The last two texts end with a blank.
    void dialogChecksInOrder_data() {
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << QStringList{"txtShareName"} << "Share missing !";
        QTest::newRow("name and path") << QStringList{"txtShareName", "txtPath"} << "Share missing !";
        QTest::newRow("path") << QStringList{"txtPath"} << "Path missing !";
        QTest::newRow("description") << QStringList{"txtDescription"} << "Description missing ! ";
        QTest::newRow("type") << QStringList{"lstShareType"} << "Share type missing ! ";
    }
    void dialogChecksInOrder() {
        QFETCH(QStringList, emptied);
        QFETCH(QString, message);
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        menu("Createshare");
        Createshare* dialog = ui::Forms::find<Createshare>();
        QVERIFY(dialog);
        // The dialog opens filled with defaults, so each row only has to empty the boxes it names.
        QCOMPARE(QStringList({dialog->txtShareName()->text(), dialog->txtPath()->text(),
                              dialog->txtDescription()->text(), dialog->lstShareType()->text()}),
                 QStringList({"My_share", "C:\\Program Files", "Example", "Disk"}));
        QVERIFY(dialog->lstShareType()->isReadOnly());
        for (const QString& name : emptied)
            dialog->findChild<QLineEdit*>(name)->clear();
        // One OK answer is queued for the single information box.
        m_fx->dialogs().msgBoxAnswers << ui::Vb::OK;
        dialog->findChild<QPushButton*>("butCreate")->click();
        QCOMPARE(m_fx->dialogs().messages(), QStringList{message});
        QCOMPARE(m_fx->dialogs().asked.first().style, int(ui::Vb::Information));
        QCOMPARE(ui::Forms::find<Createshare>(), dialog); // stays open
        // A failed check makes no Win32_Share Create call on SRV01.
        QVERIFY(AdminConsoleFixture::srv01()->methodCalls(u"Win32_Share", u"Create").isEmpty());
    }

    // The dialog's defaults create My_share. The dialog then closes, the list is refilled with the
    // new row, and the class on SRV01 grows from two shares to three.
    void createThenDelete() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        menu("Createshare");
        Createshare* dialog = ui::Forms::find<Createshare>();
        dialog->txtDescription()->setText(QStringLiteral("   ")); // blanks count as filled
        dialog->findChild<QPushButton*>("butCreate")->click();
        QVERIFY(!ui::Forms::find<Createshare>());
        const int row = rowOf("My_share");
        QVERIFY(row > 0);
        QCOMPARE(AdminConsoleFixture::row(m_w->list(), row),
                 QStringList({"My_share", "Disk", "   ", "C:\\Program Files"}));
        QCOMPARE(panel(3), QStringLiteral("Share listing done"));
        QCOMPARE(AdminConsoleFixture::srv01()->findClass("", u"Win32_Share")->count(), 3);

        // Deleting the selected row removes the share from SRV01 and from the list, and the
        // listing runs again.
        m_w->list()->setSelected(row, true);
        menu("Deleteshare");
        QCOMPARE(rowOf("My_share"), 0);
        QCOMPARE(AdminConsoleFixture::srv01()->findClass("", u"Win32_Share")->count(), 2);
        QCOMPARE(panel(3), QStringLiteral("Share listing done"));
        // The log holds two lines, one for each share left after the delete.
        QCOMPARE(log().count("\r\n"), 2);
    }

    // Only the exact word Disk passes Type 0. Lower-case disk passes no Type at all and nothing is
    // created. Printer passes 1 but is refused.
    void typeArgumentOfCreate_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("passed");
        QTest::addColumn<bool>("created");
        QTest::newRow("Disk") << "Disk" << QVariant(0) << true;
        QTest::newRow("disk passes no type") << "disk" << QVariant() << false;
        QTest::newRow("Printer") << "Printer" << QVariant(1) << false; // no such printer
    }
    // NewShare is called directly, skipping the dialog and its checks.
    void typeArgumentOfCreate() {
        QFETCH(QString, type);
        QFETCH(QVariant, passed);
        QFETCH(bool, created);
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        m_w->NewShare("New", "C:\\New", "A new one", type);
        const auto calls = AdminConsoleFixture::srv01()->methodCalls(u"Win32_Share", u"Create");
        QCOMPARE(calls.size(), 1);
        // Validity is compared first, so the row that passes no Type fails if a Type shows up.
        QCOMPARE(calls.first().in.value("Type").isValid(), passed.isValid());
        if (passed.isValid())
            QCOMPARE(calls.first().in.value("Type").toInt(), passed.toInt());
        QCOMPARE(rowOf("New") > 0, created);
        // A refused creation never leaves "Creating share..." behind.
        QCOMPARE(panel(2), QString());
        // Panel 4 reads "Current session" after a success and "Unable to create share" after a
        // refusal.
        QCOMPARE(panel(4), created ? QStringLiteral("Current session") : QStringLiteral("Unable to create share"));
    }

    // A fault on the Delete method of Win32_Share, added before connecting, makes SRV01 refuse
    // that delete.
    void refusedDeleteKeepsTheRow() {
        simnet::Fault f;
        f.at = simnet::Fault::At::Method;
        f.className = QStringLiteral("Win32_Share");
        f.method = QStringLiteral("Delete");
        AdminConsoleFixture::srv01()->info().faults << f;
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        m_w->list()->setSelected(rowOf("IPC$"), true);
        // The delete is called directly. The refusal shows in panel 4 and the IPC$ row stays.
        m_w->CmdDeleteShare_Load();
        QCOMPARE(panel(4), QStringLiteral("Unable to delete share"));
        QVERIFY(rowOf("IPC$") > 0);
    }

    void disconnected() {
        // Creating while disconnected only reports Disconnected in panel 1 and opens no dialog.
        m_w->CmdCreateShare_Load();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QVERIFY(!ui::Forms::find<Createshare>());

        // The dialog open, the console disconnected meanwhile.
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        m_w->CmdCreateShare_Load();
        m_w->panel()->disconnectButton()->click();
        // Create on a dialog whose console has since disconnected closes the dialog, reports
        // Disconnected, clears panel 2 and makes no Create call.
        ui::Forms::find<Createshare>()->findChild<QPushButton*>("butCreate")->click();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QCOMPARE(panel(2), QString());
        QVERIFY(!ui::Forms::find<Createshare>());
        QVERIFY(AdminConsoleFixture::srv01()->methodCalls(u"Win32_Share", u"Create").isEmpty());

        // Closing the console closes an open dialog.
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        m_w->CmdCreateShare_Load();
        m_w->closeForm();
        QVERIFY(!ui::Forms::find<Createshare>());
    }

    void failedQueryEndsTheListing() {
        // SRV03 connects, yet its share listing fails. The list stays empty, panel 2 keeps its
        // Enumerating text and panel 3 never shows "Share listing done".
        AdminConsoleFixture::connectTo(m_w, "SRV03");
        QVERIFY(m_w->isConnected());
        QCOMPARE(m_w->list()->count(), 0);
        QCOMPARE(panel(2), QStringLiteral("Enumerating share(s)..."));
        QCOMPARE(panel(3), QString());
        // The log file is still created, though it stays empty.
        QCOMPARE(m_fx->folder().readFile("Inventory/Share/SRV03-12112011Shares.log"), QByteArray());
        QVERIFY(QFile::exists(m_fx->folder().file("Inventory/Share/SRV03-12112011Shares.log")));
    }
};

// Builds the test runner's main function for TestShareManager.
QTEST_MAIN(TestShareManager)
#include "tst_sharemanager.moc"
