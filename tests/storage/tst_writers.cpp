// Every writer of the program on a full disk and in a read-only folder: the failure is said (in
// the window's own failure text, or the system's where it has none), no success follows, and
// what was stored before stays as it was (but the run-wide log, which a run creates anew: on a
// full disk it is left empty). The target list of each way a run starts is one of them: no run
// follows. The folder is put on a filled tmpfs or a read-only bind mount in the test's own
// mount namespace.
#include "alerts/AlertsFixture.h"
#include "inventory/InventoryTestBase.h"
#include "support/FakeDiscoveryDialog.h"
#include "support/PrivateMounts.h"

#include "alerts/AlertEditors.h"
#include "graphs/GraphWindows.h"
#include "inventory/FullInvSoft.h"
#include "reporting/Console_Main.h"
#include "ui/SideMenu.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QByteArray kPageAfter = "\n--- page ---\n";
const QStringList kServiceLog{"3/6/2024 10:00:00 CORP SRV1 Spooler Running LOG True",
                              "3/6/2024 10:05:00 CORP SRV2 Spooler Stopped LOG"};
const QStringList kProcessLog{"01/02/2024 10:00:00 LAB SRV01 app.exe Running LOG",
                              "01/02/2024 10:05:00 LAB SRV01 app.exe Running LOG",
                              "01/02/2024 10:10:00 LAB SRV01 app.exe Stopped LOG"};

// SRV01 has one product; SRV03 more than a page of the disk holds in log lines.
QByteArray network() {
    const QString product = QStringLiteral(
        R"({"Caption": "Acme Backup %1", "Version": "4.2", "Vendor": "Acme",
            "Description": "Backup", "InstallDate": null})");
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << product.arg(i);
    const QString computer = QStringLiteral(R"({"name": "%1", "domain": "LAB", "accounts": %2,
            "wmi": {"root\\cimv2": {"Win32_Product": [%3]}, "root\\default": {}}})");
    return InventoryTestBase::network(
        {computer.arg("SRV01", InventoryTestBase::accounts(), product.arg(1)),
         computer.arg("SRV03", InventoryTestBase::accounts(), many.join(','))});
}

// The rows of a table, each as its values joined by "|".
QStringList tableRows(const QString& file, const QString& table) {
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "look");
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                out << values.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void click(QWidget* w, const char* name) {
    w->findChild<QPushButton*>(QLatin1String(name))->click();
}

} // namespace

class TestWriters : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QString m_trapped;

    QString file(const QString& relative) { return m_fx->folder().file(relative); }
    void createDatabase(const QString& name) {
        db::SchemaInstaller::createDatabase(
            file("Databases/" + name + ".sqlite"),
            QString::fromUtf8(m_fx->folder().readFile("Databases/" + name + ".sql")));
    }
    QString agentFile(const QString& relative, const QStringList& lines) {
        m_fx->folder().writeFile(relative, (lines.join("\r\n") + "\r\n").toUtf8());
        return file(relative);
    }

    // What one writer needs: its state made and its first, successful write done; then, with
    // its folder trapped, its second write. stored() is what must not change.
    struct Writer {
        QString folder; // the folder trapped, in the program folder
        std::function<void()> before;
        std::function<void()> write;
        std::function<QByteArray()> stored;
        // What stored() gives after the failed write, from what it gave before; unset: the same.
        std::function<QByteArray(const QString& medium, const QByteArray& before)> after;
    };

    // The target list and the table: a run that did not start changed neither.
    QByteArray targetListAndRows() {
        QByteArray all = fileBytes(file("Inventory/Software/SelectedServer.txt"));
        for (const QStringList& row : m_fx->rows("Software"))
            all += '\n' + row.join('|').toUtf8();
        return all;
    }
    // What the window said about a run's start: its status texts, then its progress label and
    // panel 4 as one text.
    void recordStart(inventory::InventoryWindow* inv, const std::function<void()>& start) {
        const auto activity = InventoryTestBase::recordStatus(inv);
        start();
        m_shownExtra = InventoryTestBase::shown(activity.get());
        m_shownExtra << inv->progressLabel()->text() + " | " + InventoryTestBase::panel(inv, 4);
    }

    Writer writer(const QString& name) {
        Writer w;
        auto& dialogs = m_fx->dialogs();
        if (name == "alert save") {
            w.folder = "Databases";
            auto validate = [] {
                verifyAndValidate(ui::Forms::open<alerts::CreatePrinterLogAlert>());
            };
            w.before = [=, this] {
                createDatabase("Schedule");
                validate();
            };
            w.write = validate;
            w.stored = [this] {
                return tableRows(file("Databases/Schedule.sqlite"), "Alert").join('\n').toUtf8();
            };
        } else if (name == "graph import") {
            w.folder = "Databases";
            w.before = [this, &dialogs] {
                createDatabase("databaseProcess");
                auto* g = ui::Forms::open<graphs::ProcessGraph>();
                dialogs.fileAnswers << agentFile("Log/01022024Process.log", kProcessLog);
                click(g, "SelectFile1");
            };
            w.write = [this, &dialogs] {
                dialogs.fileAnswers << agentFile("Log/01032024Process.log", kProcessLog.mid(1));
                click(ui::Forms::find<graphs::ProcessGraph>(), "SelectFile1");
            };
            w.stored = [this] {
                return tableRows(file("Databases/databaseProcess.sqlite"), "Export")
                    .join('\n')
                    .toUtf8();
            };
        } else if (name.startsWith("report")) {
            w.folder = "Databases";
            w.before = [this, &dialogs, name] {
                createDatabase("ReportService");
                auto* r = ui::Forms::open<reporting::Console_Main>();
                dialogs.fileAnswers << agentFile("Log/03062024Service.log", kServiceLog);
                r->xpSideMenuGlobal->clickItem(3, 2);
                if (name == "report export") r->xpSideMenuGlobal->clickItem(4, 1);
                if (name == "report CSV export") {
                    dialogs.modalScripts << [](QWidget* d) { click(d, "cmdAccept"); };
                    r->xpSideMenuGlobal->clickItem(4, 2);
                }
            };
            w.write = [this, &dialogs, name] {
                auto* r = ui::Forms::find<reporting::Console_Main>();
                if (name == "report import") {
                    dialogs.fileAnswers << agentFile("Log/03072024Service.log", kServiceLog.mid(1));
                    r->xpSideMenuGlobal->clickItem(3, 2);
                    m_shownExtra = QStringList{r->BarStatus->panelText(4),
                                               r->BarStatus->panelText(2)};
                } else if (name == "report export") {
                    r->xpSideMenuGlobal->clickItem(4, 1);
                } else {
                    dialogs.modalScripts << [](QWidget* d) { click(d, "cmdAccept"); };
                    r->xpSideMenuGlobal->clickItem(4, 2);
                }
            };
            w.stored = [this, name] {
                if (name == "report import")
                    return tableRows(file("Databases/ReportService.sqlite"), "Export")
                        .join('\n')
                        .toUtf8();
                QByteArray all;
                QDirIterator it(file("Databases/Export"), QDir::Files);
                while (it.hasNext()) {
                    const QString path = it.next();
                    all += path.toUtf8() + '\n' + fileBytes(path);
                }
                return all;
            };
        } else if (name.startsWith("run from")) {
            w.folder = "Inventory/Software";
            w.before = [name] {
                auto* inv = ui::Forms::open<inventory::FullInvSoft>();
                if (name == "run from the browser")
                    InventoryTestBase::runOver<fakes::FullInvSoft_Browser>({"SRV01"});
                else if (name == "run from the scanner")
                    InventoryTestBase::browserListing<fakes::FullInvSoft_IPBrowser>({"SRV01"})
                        ->inventorySelected();
                else
                    InventoryTestBase::inventory(inv, "SRV01");
            };
            w.write = [this, name] {
                auto* inv = ui::Forms::find<inventory::FullInvSoft>();
                recordStart(inv, [inv, name] {
                    if (name == "run from the browser")
                        InventoryTestBase::runOver<fakes::FullInvSoft_Browser>({"SRV02"});
                    else if (name == "run from the scanner")
                        InventoryTestBase::browserListing<fakes::FullInvSoft_IPBrowser>({"SRV02"})
                            ->inventorySelected();
                    else
                        InventoryTestBase::inventory(inv, "SRV02");
                });
            };
            w.stored = [this] { return targetListAndRows(); };
        } else { // the inventory log and the page made from it
            w.folder = "Inventory/Software";
            w.before = [this, &dialogs, name] {
                auto* inv = ui::Forms::open<inventory::FullInvSoft>();
                inv->panel()->comboDomaine()->setText("LAB");
                InventoryTestBase::inventory(inv, "SRV01");
                if (name == "inventory page") {
                    dialogs.fileAnswers << file("Inventory/Software/GlobalSoftwares.log");
                    inv->cmdExportIE()->click();
                }
                // The next run's log needs more room than this one's frees.
                m_fx->folder().writeFile("Inventory/Software/SelectedServer.txt", "SRV03\r\n");
            };
            w.write = [this, &dialogs, name] {
                auto* inv = ui::Forms::find<inventory::FullInvSoft>();
                if (name == "inventory page") {
                    dialogs.fileAnswers << file("Inventory/Software/GlobalSoftwares.log");
                    inv->cmdExportIE()->click();
                    return;
                }
                const auto activity = InventoryTestBase::recordStatus(inv);
                inv->StrClean = "0";
                inv->GlobalFile = 0;
                inv->ReadSelectedServer();
                m_shownExtra = InventoryTestBase::shown(activity.get());
            };
            w.stored = [this] {
                return fileBytes(file("Inventory/Software/GlobalSoftwares.log")) + kPageAfter +
                       fileBytes(file("Inventory/Software/GlobalSoftwares.htm"));
            };
            // The run creates its log anew, and what it could not write is cut back.
            if (name == "inventory log")
                w.after = [](const QString& medium, const QByteArray& before) {
                    return medium == "full" ? before.mid(before.indexOf(kPageAfter)) : before;
                };
        }
        return w;
    }

    QStringList m_shownExtra; // the panel texts the second write showed

private slots:
    void init() {
        m_fx = std::make_unique<InventoryTestBase>();
        m_fx->setNetwork(network());
        m_shownExtra.clear();
        registerFakeDialog<fakes::FullInvSoft_Browser>();
        registerFakeDialog<fakes::FullInvSoft_IPBrowser>();
    }
    void cleanup() {
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!m_trapped.isEmpty()) PrivateMounts::unmount(m_trapped);
        m_trapped.clear();
        m_fx.reset();
    }

    void failedWriteKeepsWhatWasStored_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("medium");
        QTest::addColumn<QString>("said");    // what the user is told, as a pattern
        QTest::addColumn<QString>("success"); // what must not follow, as a pattern
        const QString sqlFull = "disk is full";
        const QString sqlReadOnly = "readonly database|unable to open|read-only";
        const QString listFull = "^Error Number 61 Disk full \\| No space left on device$";
        const QString listReadOnly =
            "^Error Number 75 Path/File access error \\| Read-only file system$";
        const QString runStarted = "^Connecting\\.\\.\\.$|^Inventory completed$";
        // A picked log kept out is named as not stored, with the reason; nothing calls the
        // database corrupted.
        const QString graphFull = "^01032024Process\\.log could not be stored: database or disk "
                                  "is full; the graph shows the rows stored before\\.$";
        const QString graphReadOnly = "^01032024Process\\.log could not be stored: attempt to "
                                      "write a readonly database; the graph shows the rows stored "
                                      "before\\.$";
        const QString reportFull = "^03072024Service\\.log could not be stored: database or disk "
                                   "is full; the rows shown are the stored ones$";
        const QString reportReadOnly = "^03072024Service\\.log could not be stored: attempt to "
                                       "write a readonly database; the rows shown are the stored "
                                       "ones$";
        const struct {
            const char* writer;
            QString full, readOnly, success;
        } rows[] = {
            {"alert save", sqlFull, sqlReadOnly, "registred"},
            {"graph import", graphFull, graphReadOnly, "^loaded\\.\\.\\.$|corrupted"},
            {"report import", reportFull, reportReadOnly, "^loaded$|corrupted"},
            {"report export", "^Disk full$", "^Path/File access error$", "^$"},
            {"report CSV export", "^Disk full, ", "^Path/File access error, ", "^$"},
            {"inventory log", "^No space left on device$", "^Read-only file system$",
             "^Completed$|^Inventory completed$"},
            {"inventory page", "^No space left on device$", "^Read-only file system$", "^$"},
            {"run from the Inventory button", listFull, listReadOnly, runStarted},
            {"run from the browser", listFull, listReadOnly, runStarted},
            {"run from the scanner", listFull, listReadOnly, runStarted},
        };
        for (const auto& r : rows) {
            QTest::addRow("%s, full disk", r.writer) << r.writer << "full" << r.full << r.success;
            QTest::addRow("%s, read-only folder", r.writer)
                << r.writer << "read-only" << r.readOnly << r.success;
        }
    }

    void failedWriteKeepsWhatWasStored() {
        QFETCH(QString, writer);
        QFETCH(QString, medium);
        QFETCH(QString, said);
        QFETCH(QString, success);
        REQUIRE_PRIVATE_MOUNTS();
        Writer w = this->writer(writer);
        w.before();
        const QByteArray stored = w.stored();
        QVERIFY2(!stored.isEmpty(), qPrintable(m_fx->dialogs().messages().join(" | ")));
        const qsizetype messagesBefore = m_fx->dialogs().messages().size();
        QVERIFY2(m_fx->dialogs().unanswered.isEmpty(),
                 qPrintable(m_fx->dialogs().unanswered.join(' ')));
        const qsizetype openedBefore = m_fx->dialogs().openedDocuments.size();

        m_trapped = file(w.folder);
        QString why;
        const bool trapped = medium == "full" ? PrivateMounts::mountFull(m_trapped, &why)
                                              : PrivateMounts::bindReadOnly(m_trapped, &why);
        if (!trapped) m_trapped.clear();
        QVERIFY2(trapped, qPrintable(why));
        w.write();

        const QStringList shown = m_fx->dialogs().messages().mid(messagesBefore) + m_shownExtra;
        const auto anyShown = [&shown](const QString& pattern) {
            const QRegularExpression re(pattern);
            return std::any_of(shown.cbegin(), shown.cend(),
                               [&re](const QString& s) { return re.match(s).hasMatch(); });
        };
        const QString all = shown.join(" | ");
        QVERIFY2(anyShown(said), qPrintable(all));
        if (success != "^$") QVERIFY2(!anyShown(success), qPrintable(all));
        QCOMPARE(m_fx->dialogs().openedDocuments.size(), openedBefore); // nothing shown as done
        QCOMPARE(w.stored(), w.after ? w.after(medium, stored) : stored);
    }

    // The disk fills while the first computer of a run is collected, after its table was to be
    // emptied: the computer is not stored, and the table keeps the previous run's rows.
    void firstComputerOnAFullDiskKeepsTheTable() {
        REQUIRE_PRIVATE_MOUNTS();
        auto* inv = ui::Forms::open<inventory::FullInvSoft>();
        inv->panel()->comboDomaine()->setText("LAB");
        InventoryTestBase::inventory(inv, "SRV01");
        const QString database = file("Inventory/Inventory.sqlite");
        const QStringList before = tableRows(database, "Software");
        QCOMPARE(before.size(), 1);

        m_trapped = file("Inventory");
        QString why;
        if (!PrivateMounts::mountFull(m_trapped, &why, false)) m_trapped.clear();
        QVERIFY2(!m_trapped.isEmpty(), qPrintable(why));
        const auto activity = InventoryTestBase::recordStatus(inv);
        // The server's name in panel 2 comes once the computer's table is open and cleared.
        connect(activity->listModel(), &QAbstractItemModel::rowsInserted, inv, [&] {
            if (InventoryTestBase::shown(activity.get()).constLast() == "SRV01")
                QVERIFY2(PrivateMounts::fill(m_trapped, &why), qPrintable(why));
        });
        inv->StrClean = "0";
        inv->GlobalFile = 0;
        inv->ReadSelectedServer();
        const QStringList shown = InventoryTestBase::shown(activity.get());
        QVERIFY2(shown.contains("database or disk is full"), qPrintable(shown.join(" | ")));
        QVERIFY2(!shown.contains("Completed"), qPrintable(shown.join(" | ")));
        QCOMPARE(tableRows(database, "Software"), before);
    }

    // A run on a full disk, the database's folder included: SQLite cannot even open the table.
    // Each computer keeps the window's own text and says the system's reason; the run's end
    // says how many computers were lost instead of "Inventory completed".
    void runOnAFullDiskSaysWhy() {
        REQUIRE_PRIVATE_MOUNTS();
        auto* inv = ui::Forms::open<inventory::FullInvSoft>();
        inv->panel()->comboDomaine()->setText("LAB");
        InventoryTestBase::inventory(inv, "SRV01");
        m_fx->folder().writeFile("Inventory/Software/SelectedServer.txt", "SRV01\r\nSRV03\r\n");

        m_trapped = file("Inventory");
        QString why;
        if (!PrivateMounts::mountFull(m_trapped, &why)) m_trapped.clear();
        QVERIFY2(!m_trapped.isEmpty(), qPrintable(why));
        const auto activity = InventoryTestBase::recordStatus(inv);
        inv->StrClean = "0";
        inv->GlobalFile = 0;
        inv->ReadSelectedServer();
        const QStringList shown = InventoryTestBase::shown(activity.get());
        const QString all = shown.join(" | ");
        QCOMPARE(shown.count("No database found!"), 2);
        QCOMPARE(shown.count("No database found! (No space left on device)"), 2);
        QVERIFY2(!shown.contains("Completed") && !shown.contains("Inventory completed"),
                 qPrintable(all));
        // The run-wide log failed too, for the same reason.
        QCOMPARE(InventoryTestBase::panel(inv, 4),
                 "2 computers not stored: No space left on device");
    }
};

int main(int argc, char** argv) {
    PrivateMounts::enter(); // while the process has one thread
    QApplication app(argc, argv);
    TestWriters test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_writers.moc"
