// The graph windows are reached from the main window: "Graphical reports", then a link of the
// "Global Reporting" chooser.
#include "platform/db/SchemaInstaller.h"
#include "shell/Console.h"
#include "shell/MDIConsole.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/Forms.h"
#include "ui/SideMenu.h"

#include <QtTest>

#include <memory>

namespace {
// Network description that initTestCase writes into the program folder: one workstation in domain
// LAB, that single domain, and an empty computer list.
const QByteArray kNetwork = R"({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": []
})";

// Sends the pending deleteLater deletions now, so forms unloaded in cleanup are destroyed before
// the next data row opens its own.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestGraphReach : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;

private slots:
    // Runs once for all rows: makes a scratch program folder, writes the network, then builds each
    // of the four graph databases from the .sql schema file kept beside it under Databases.
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->writeNetwork(kNetwork);
        for (const char* word : {"Perfmon", "Process", "Winsock", "Printer"}) {
            const QString base = QStringLiteral("Databases/database") + QLatin1String(word);
            db::SchemaInstaller::createDatabase(
                m_folder->file(base + QStringLiteral(".sqlite")),
                QString::fromUtf8(m_folder->readFile(base + QStringLiteral(".sql"))));
        }
    }
    void cleanupTestCase() { m_folder.reset(); }

    // Forms are unloaded and deleted before the main form is cleared and the scripted dialogs are
    // dropped, so no window outlives the ScriptedInteraction of its row.
    void cleanup() {
        ui::Forms::unloadAll();
        flushDeletes();
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    // Each row gives the chooser link index, the objectName the opened form must have, and the
    // window title it must show.
    void linksOpenTheGraphWindows_data() {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("perfmon") << 0 << "Perfmongraph"
                                 << "Graphical Perfmon report";
        QTest::newRow("process") << 2 << "ProcessGraph"
                                 << "Process report";
        QTest::newRow("printer") << 4 << "PrinterGraph"
                                 << "Printer alert Graph";
        QTest::newRow("socket") << 5 << "WinsockGraph"
                                << "Socket Graph";
    }

    void linksOpenTheGraphWindows() {
        QFETCH(int, link);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        // Created before the main window so that any box shown on the way is recorded; the row
        // fails at its end if one was.
        m_dialogs = std::make_unique<ScriptedInteraction>();
        auto* main = ui::Forms::open<MDIConsole>();
        QVERIFY(main);
        // The side-menu item at group 3, item 2 must leave a Console form open for the link click
        // that follows.
        main->xpSideMenu1->clickItem(3, 2);
        auto* chooser = ui::Forms::find<Console>();
        QVERIFY(chooser);
        chooser->LabelLink_Click(link);
        ui::Form* opened = ui::Forms::findByName(window);
        QVERIFY2(opened, qPrintable(window));
        QCOMPARE(opened->windowTitle(), caption);
        QVERIFY(m_dialogs->messages().isEmpty());
    }
};

QTEST_MAIN(TestGraphReach)
#include "tst_graphreach.moc"
