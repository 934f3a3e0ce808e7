// A rule that cannot be stored: nothing is stored, the user is told why, and the editor stays
// as it was so that the rule can be saved once the database is right.
#include "AlertsFixture.h"

#include "alerts/ActionChoosers.h"
#include "alerts/AlertEditors.h"
#include "support/SqliteTextCases.h"
#include "ui/ComboBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using alerts::AlertEditor;

namespace {

AlertEditor* logEditor(const QString& kind) {
    if (kind == QLatin1String("share")) return ui::Forms::get<alerts::CreateShareLogAlert>();
    if (kind == QLatin1String("printer")) return ui::Forms::get<alerts::CreatePrinterLogAlert>();
    if (kind == QLatin1String("process")) return ui::Forms::get<alerts::CreateProcessLogAlert>();
    return ui::Forms::get<alerts::CreatePerfmonNETSENDalert>();
}

// The shipped table without one column, or under another name.
QByteArray schemaWithout(const QString& column) {
    QString schema = QString::fromUtf8(AlertsFixture::shippedSchema());
    schema.remove(
        QRegularExpression(QStringLiteral("\\s*\"%1\" TEXT COLLATE NOCASE,").arg(column)));
    return schema.toUtf8();
}

} // namespace

class TestAlertSave : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;

    // Opens the editor with a target and a subject, passes Verify and clicks Validate.
    QPointer<AlertEditor> validate(const QString& kind) {
        QPointer<AlertEditor> e = logEditor(kind);
        ui::Forms::show(e);
        verifyAndValidate(e);
        return e;
    }

private slots:
    void init() { m_fx = std::make_unique<AlertsFixture>(); }
    void cleanup() { m_fx.reset(); }

    // A text that starts with a byte-order mark is stored as written.
    void leadingMarksStored_data() { sqliteTextCases_data(); }
    void leadingMarksStored() {
        QFETCH(QString, value);
        alerts::AlertRecord::append({{"Domains", "LAB"}, {"Server", value}, {"Printer", value}});
        QCOMPARE(storedBytes(m_fx->databasePath(), "Alert", {"Domains", "Server", "Printer"}),
                 (QList<QByteArray>{"LAB", value.toUtf8(), value.toUtf8()}));
    }

    void failedSave_data() {
        QTest::addColumn<QByteArray>("schema"); // empty: no database file
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>(
            "reason"); // in the message after the fixed text; "" when it saves
        const QByteArray noServerSms = schemaWithout("ServerSMS");
        const QByteArray noSubject = schemaWithout("Subject");
        QTest::newRow("no file") << QByteArray() << "printer"
                                 << "Schedule.sqlite";
        QTest::newRow("no table") << QByteArray("CREATE TABLE Rules (Domains TEXT)") << "process"
                                  << "no such table: Alert";
        // Only the share's log editor asks for the never-written columns.
        QTest::newRow("no ServerSMS, share") << noServerSms << "share"
                                             << "no such column: ServerSMS";
        QTest::newRow("no ServerSMS, printer") << noServerSms << "printer"
                                               << "";
        QTest::newRow("no ServerSMS, process") << noServerSms << "process"
                                               << "";
        QTest::newRow("no ServerSMS, counter network message") << noServerSms << "counter"
                                                               << "no such column: ServerSMS";
        QTest::newRow("no Subject, share") << noSubject << "share"
                                           << "no such column: Subject";
        QTest::newRow("no Subject, printer") << noSubject << "printer"
                                             << "no such column: Subject";
        QTest::newRow("no Subject, process") << noSubject << "process"
                                             << "no such column: Subject";
        QString lower = QString::fromUtf8(AlertsFixture::shippedSchema()).toUpper();
        QTest::newRow("names in other letters") << lower.toUtf8() << "share"
                                                << "";
    }

    void failedSave() {
        QFETCH(QByteArray, schema);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFile::remove(m_fx->databasePath());
        if (!schema.isEmpty()) m_fx->createSchedule(schema);

        QPointer<AlertEditor> e = validate(kind);
        const QStringList messages = m_fx->dialogs.scripted.messages();
        if (reason.isEmpty()) {
            QCOMPARE(messages, QStringList{" Alert registred & active "});
            QVERIFY(!e || !e->isLoaded());
            QCOMPARE(m_fx->rows().size(), 1);
            return;
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith("The alert could not be saved: ") &&
                     messages[0].contains(reason),
                 qPrintable(messages[0]));
        QCOMPARE(m_fx->dialogs.boxes()[0].second, int(ui::Vb::Critical));
        // The editor as it was: open, its boxes filled, Validate still offered.
        QVERIFY(e && e->isLoaded());
        QCOMPARE(e->Text3->text(), QString("Queue"));
        QCOMPARE(e->Text8->text(), QString("subject"));
        QVERIFY(e->CmdValidate->isVisibleTo(e));
        if (!schema.isEmpty() && schema.contains("Alert")) QVERIFY(m_fx->rows().isEmpty());

        // Once the database is right, the same click stores the rule.
        m_fx->createSchedule(AlertsFixture::shippedSchema());
        e->CmdValidate->click();
        QVERIFY(!e || !e->isLoaded());
        QCOMPARE(m_fx->rows().size(), 1);
    }

    // Another program writing the database: the save waits a little, then gives up.
    void busyDatabase() {
        alerts::AlertRecord::setBusyTimeout(50);
        const QString name = QStringLiteral("other-writer");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(m_fx->databasePath());
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("BEGIN IMMEDIATE"));
            QVERIFY(q.exec("INSERT INTO Alert (Domains) VALUES ('held')"));

            QPointer<AlertEditor> e = validate("printer");
            const QStringList messages = m_fx->dialogs.scripted.messages();
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].startsWith("The alert could not be saved: ") &&
                         messages[0].contains("locked"),
                     qPrintable(messages[0]));
            QVERIFY(e && e->isLoaded());
            QVERIFY(q.exec("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
        QVERIFY(m_fx->rows().isEmpty());
    }

    // Nothing cuts a long text on its way from the chooser to the stored rule: the target
    // passes through the chooser's hidden boxes, the subject is typed into the editor.
    void longTextsAreStoredWhole() {
        const QString longText = QString(40000, QLatin1Char('s')) + QStringLiteral("end");
        auto* chooser = ui::Forms::open<alerts::SelectProcessesAlerts>();
        QVERIFY(chooser);
        chooser->Text1->setText("LAB");
        chooser->Text2->setText(longText);
        chooser->Text3->setText(longText);
        chooser->findChild<QPushButton*>("CmdServiceLOGalert")->click();
        QPointer<AlertEditor> e = ui::Forms::find<alerts::CreateProcessLogAlert>();
        QVERIFY(e);
        QCOMPARE(e->Text3->text(), longText);
        e->Text8->setText(longText);
        QCOMPARE(e->Text8->text(), longText);
        // And typed at the end of a box already that long.
        QTest::keyClick(e->Text8, Qt::Key_End);
        QTest::keyClicks(e->Text8, "!");
        e->CmdVerify->click();
        e->CmdValidate->click();
        const QList<StoredRow> rows = m_fx->rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Subject").toString(), longText + "!");
        QCOMPARE(rows[0].value("Server").toString(), longText);
        QCOMPARE(rows[0].value("Process").toString(), longText);
    }
};

QTEST_MAIN(TestAlertSave)
#include "tst_alertsave.moc"
