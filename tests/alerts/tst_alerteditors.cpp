// The 24 alert editors as a user reaches them: through the chooser of their kind (the socket
// editors through the hand-over the socket chooser uses), with a target that would break
// careless SQL, a state, the action's fields, Verify and Validate.
#include "AlertsFixture.h"

#include "alerts/ActionChoosers.h"
#include "alerts/AlertEditors.h"
#include "alerts/HandOver.h"
#include "alerts/SchedulePanel.h"
#include "ui/ComboBox.h"
#include "ui/ThemedPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using alerts::AlertEditor;

namespace {

// The target is built to break naive SQL and trimming. kDomain has an apostrophe, kServer has %
// and _ with blanks around them, and kObject holds quote, parenthesis, semicolon and comment
// marker. goldenRule expects each one stored exactly as typed.
const QString kDomain = QStringLiteral("O'Brien");
const QString kServer = QStringLiteral("  50%_x  ");
const QString kObject = QStringLiteral("');DROP TABLE Alert;--");
const QString kRule = QStringLiteral(">");
// The surrounding blanks must survive into PerfValue.
const QString kAlarm = QStringLiteral(" 90 ");
const QString kSmtpServer = QStringLiteral("smtp.lab.local");
// A leading blank here and a trailing blank in kRecipient test that e-mail fields are stored
// untrimmed.
const QString kSender = QStringLiteral(" ops@lab.local");
const QString kRecipient = QStringLiteral("boss@lab.local ");
const QString kNetsendTo = QStringLiteral("10.0.0.5");
// Relative script path; init writes script/nightly/purge.bat so it names a file that exists. The
// "script removed" row shows that a path to a missing file fails the check.
const QString kScript = QStringLiteral("nightly\\purge.bat");
// Apostrophe, % and _ in a free-text field that is stored verbatim in Subject.
const QString kSubject = QStringLiteral("Disk full: it's 100%_");
// The fixed EmailSender value expected for the NETSEND, SCRIPT and LOG actions.
const QString kAccount = QStringLiteral("Vastelin Service Account");
// The default minute list, trailing comma included: a fresh editor's schedule reads it, and it is
// expected in the stored Minute column.
const QString kMinutes = QStringLiteral("5,10,15,20,25,30,35,40,45,50,55,0,");

template <class T> ui::Form* make() {
    return new T();
}

// For each name, a QLineEdit child is tried first, then a ui::ComboBox, giving "name=text". Names
// matching neither are dropped, so the result can be shorter than names. For example, {"Text5",
// "Text9"} on a paused service editor gives {"Text5=", "Text9=Paused"}.
QStringList boxTexts(AlertEditor* e, const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
        if (auto* box = e->findChild<QLineEdit*>(n))
            out << n + "=" + box->text();
        else if (auto* combo = e->findChild<ui::ComboBox*>(n))
            out << n + "=" + combo->text();
    }
    return out;
}

} // namespace

class TestAlertEditors : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;

    // An empty chooser selects the socket path, where button is unused. getByName yields the
    // editor, and alerts::handOver fills it the way the socket chooser would. Otherwise the
    // chooser is opened, the target typed into its five boxes and the button clicked, and the
    // editor is then looked up by name. nullptr comes back when the chooser or the button is not
    // found.
    AlertEditor* openThroughChooser(const QString& chooser, const QString& button,
                                    const QString& editor, const QStringList& target) {
        if (chooser.isEmpty()) {
            // The socket chooser's way: the same hand-over, from a window of its own.
            auto* e = qobject_cast<AlertEditor*>(ui::Forms::getByName(editor));
            alerts::handOver(e, target, nullptr);
            return e;
        }
        auto* c = qobject_cast<alerts::ActionChooser*>(ui::Forms::openByName(chooser));
        if (!c) return nullptr;
        // Same rule as in the chooser test: target may hold at most five strings.
        QLineEdit* boxes[] = {c->Text1, c->Text2, c->Text3, c->Text4, c->Text5};
        for (int i = 0; i < target.size(); ++i)
            boxes[i]->setText(target[i]);
        auto* b = c->findChild<QPushButton*>(button);
        if (!b) return nullptr;
        b->click();
        return qobject_cast<AlertEditor*>(ui::Forms::findByName(editor));
    }

    // Sets a field by name, whether it is a ComboBox or a QLineEdit; a name matching neither
    // leaves the editor untouched.
    void fill(AlertEditor* e, const QString& name, const QString& text) {
        if (auto* combo = e->findChild<ui::ComboBox*>(name))
            combo->setText(text);
        else if (auto* box = e->findChild<QLineEdit*>(name))
            box->setText(text);
    }

private slots:
    // Registers the five choosers and the four socket editors, which openThroughChooser reaches by
    // name with no chooser in between.
    void initTestCase() {
        ui::Forms::registerWindow("SelectServicesAlerts", &make<alerts::SelectServicesAlerts>);
        ui::Forms::registerWindow("SelectPerfmonsAlerts", &make<alerts::SelectPerfmonsAlerts>);
        ui::Forms::registerWindow("SelectPrintersAlerts", &make<alerts::SelectPrintersAlerts>);
        ui::Forms::registerWindow("SelectProcessesAlerts", &make<alerts::SelectProcessesAlerts>);
        ui::Forms::registerWindow("SelectSharesAlerts", &make<alerts::SelectSharesAlerts>);
        ui::Forms::registerWindow("CreateSocketSMTPAlert", &make<alerts::CreateSocketSMTPAlert>);
        ui::Forms::registerWindow("CreateSocketNETSENDAlert",
                                  &make<alerts::CreateSocketNETSENDAlert>);
        ui::Forms::registerWindow("CreateSocketSCRIPTAlert",
                                  &make<alerts::CreateSocketSCRIPTAlert>);
        ui::Forms::registerWindow("CreateSocketLogAlert", &make<alerts::CreateSocketLogAlert>);
    }

    // Writes the script that kScript points to under the fixture folder, so the script editors'
    // check finds it.
    void init() {
        m_fx = std::make_unique<AlertsFixture>();
        m_fx->folder.writeFile("script/nightly/purge.bat", "@echo off\r\n");
    }
    void cleanup() { m_fx.reset(); }

    // 24 rows: four actions (SMTP, NETSEND, SCRIPT, LOG) for each of six kinds. captions holds
    // seven entries; captions[2] is the object name of the header label and captions[1] its text.
    // stored is the whole expected row, and any column absent from it must be NULL. behind lists
    // "name=text" for each box as it reads while the confirmation is shown.
    void goldenRule_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("captions"); // window, header, header name, object frame,
                                                   // action frame, object label, cancel
        QTest::addColumn<QString>("option");       // clicked before Verify; "" for none
        QTest::addColumn<QStringList>("fields");   // name=text, in check order
        QTest::addColumn<QStringList>("messages"); // Verify with the first k fields filled
        QTest::addColumn<int>("icon");
        QTest::addColumn<StoredRow>("stored");   // every written column; the rest are NULL
        QTest::addColumn<QStringList>("behind"); // boxes as the confirmation finds them

        // Gathers what differs per kind of object. columns are its stored columns, emptied the
        // target boxes cleared on success, option the radio clicked before Verify, and text9 the
        // state word left in Text9.
        struct Kind {
            const char* word;
            QString chooser;
            QString objectLabel;
            QString option;
            StoredRow columns;
            QStringList emptied;
            QString text9;
            QString frame;
            QString cancel;
        };
        const QString frame = "Server informations";
        const Kind service{
            "service",
            "SelectServicesAlerts",
            "Service: ",
            "Option3",
            {{"SystemControl", "SystemService"}, {"Service", kObject}, {"Status", "Paused"}},
            {"Text1=", "Text2=", "Text3="},
            "Paused",
            frame,
            "Close"};
        // The counter has no option radio and five target boxes, Text4 and Text10 included, which
        // are cleared. Its frame caption is capitalised differently and its Text9 stays empty.
        const Kind perfmon{"perfmon",
                           "SelectPerfmonsAlerts",
                           "Counter:",
                           "",
                           {{"SystemControl", "PerfCounter"},
                            {"Counter", kObject},
                            {"Rule", kRule},
                            {"PerfValue", kAlarm}},
                           {"Text1=", "Text2=", "Text3=", "Text4=", "Text10="},
                           "",
                           "Server Informations",
                           "Close"};
        // An empty chooser sends socket rows down the handOver path; Port stores kObject and
        // Socket stores kServer.
        const Kind socket{"socket",
                          "",
                          "Socket: ",
                          "Option2",
                          {{"SystemControl", "SystemWinsock"},
                           {"Socket", kServer},
                           {"Port", kObject},
                           {"Status", "True"}},
                          {"Text1=", "Text2=", "Text3="},
                          "True",
                          frame,
                          "Cancel"};
        const Kind share{
            "share",
            "SelectSharesAlerts",
            "Share: ",
            "Option2",
            {{"SystemControl", "SystemShare"}, {"Share", kObject}, {"Status", "Running"}},
            {"Text1=", "Text2=", "Text3="},
            "Running",
            frame,
            "Cancel"};
        const Kind printer{
            "printer",
            "SelectPrintersAlerts",
            "Printer: ",
            "",
            {{"SystemControl", "SystemPrinter"}, {"Printer", kObject}, {"Status", "Stopped"}},
            {"Text1=", "Text2=", "Text3="},
            "Stopped",
            frame,
            "Close"};
        const Kind process{
            "process",
            "SelectProcessesAlerts",
            "Process: ",
            "Option2",
            {{"SystemControl", "SystemProcess"}, {"Process", kObject}, {"Status", "Running"}},
            {"Text1=", "Text2=", "Text3="},
            "Running",
            frame,
            "Close"};

        // Builds one row by layering columns. First come the kind's columns, then the action's
        // (insert replaces a duplicate key), then the ones shared by all: Domains and Server as
        // typed, Year/Month/Day/Date "all", Hour empty and Minute kMinutes. behind is prefixed
        // with the kind's emptied boxes. For service SMTP it becomes {"Text1=", "Text2=",
        // "Text3=", "Text5=", ..., "Text8=", "Text9=Paused"}.
        const auto add = [](const QString& editor, const Kind& k, const QString& button,
                            const QString& caption, const QString& title, const QString& titleName,
                            const QString& actionFrame, const QStringList& fields,
                            const QStringList& messages, int icon, StoredRow action,
                            QStringList behind) {
            StoredRow stored = k.columns;
            for (auto it = action.cbegin(); it != action.cend(); ++it)
                stored.insert(it.key(), it.value());
            stored.insert("Domains", kDomain);
            stored.insert("Server", kServer);
            for (const char* c : {"Year", "Month", "Day", "Date"})
                stored.insert(c, "all");
            stored.insert("Hour", QString(""));
            stored.insert("Minute", kMinutes);
            behind = k.emptied + behind;
            QTest::newRow(qPrintable(editor))
                << editor << k.chooser << button
                << QStringList{caption,     title,         titleName, k.frame,
                               actionFrame, k.objectLabel, k.cancel}
                << k.option << fields << messages << icon << stored << behind;
        };

        // SMTP checks its four fields in order Text5..Text8, one message each, and the row also
        // stores SMTPControl "0".
        const QStringList smtpFields{"Text5=" + kSmtpServer, "Text6=" + kSender,
                                     "Text7=" + kRecipient, "Text8=" + kSubject};
        const QStringList smtpMessages{"DNS name of SMTP server missing ! format(smtp.example.com)",
                                       "Sender missing ! format (name@example.com)",
                                       "Recipient missing ! format (name@example.com)",
                                       "Subject missing !"};
        const StoredRow smtp{{"ModeAlert", "SMTP"},    {"ServerSMTP", kSmtpServer},
                             {"EmailSender", kSender}, {"EmailRcpt", kRecipient},
                             {"Subject", kSubject},    {"SMTPControl", "0"}};
        const QStringList smtpBehind{"Text5=", "Text6=", "Text7=", "Text8="};
        // All SMTP editors use icon 0 and header label Label10, and clear Text5..Text8 on success.
        const auto smtpRow = [&](const QString& editor, const Kind& k, const QString& caption,
                                 const QString& title, const QString& text9) {
            add(editor, k, "CmdSMTPAlert", caption, title, "Label10", "SMTP Parameters", smtpFields,
                smtpMessages, 0, smtp, smtpBehind + QStringList{"Text9=" + text9});
        };
        smtpRow("CreateServicesSMTPalert", service, "SMTP alert for service",
                "Schedule SMTP alert for service", "Paused");
        smtpRow("CreatePerfmonSMTPalert", perfmon, "SMTP alert for perfmon ",
                "Schedule SMTP alert for performance counter", "");
        smtpRow("CreateSocketSMTPAlert", socket, "SMTP alert for socket",
                "Schedule SMTP alert for socket", "True");
        smtpRow("CreateShareSMTPAlert", share, "SMTP alert for share",
                "Schedule SMTP alert for share", "Running");
        smtpRow("CreatePrinterSMTPAlert", printer, "SMTP alert for printer",
                "Schedule SMTP alert for printer", "Stopped");
        smtpRow("CreateProcessSMTPAlert", process, "SMTP alert for process",
                "Schedule SMTP alert for process", "Running");

        // NETSEND checks two fields. The address in Text5 goes both to ServerSMTP and to
        // EmailRcpt.
        const QStringList netFields{"Text5=" + kNetsendTo, "Text8=" + kSubject};
        const QStringList netMessages{"IP address of Recipient missing !", "Subject missing !"};
        const StoredRow net{{"ModeAlert", "NETSEND"},
                            {"ServerSMTP", kNetsendTo},
                            {"EmailSender", kAccount},
                            {"EmailRcpt", kNetsendTo},
                            {"Subject", kSubject}};
        const auto netRow = [&](const QString& editor, const Kind& k, const QString& what,
                                int icon) {
            add(editor, k, "CmdNETSENDalert", "NETSEND alert for " + QString(k.word),
                "Schedule NETSEND alert for " + what, "Label10", "NETSEND Parameters", netFields,
                netMessages, icon, net, {"Text5=", "Text8=", "Text9=" + k.text9});
        };
        netRow("CreateServicesNETSENDalert", service, "service", 0);
        // Only the counter's NETSEND editor shows its messages with icon 64; the others use 0.
        netRow("CreatePerfmonNETSENDalert", perfmon, "performance counter", 64);
        netRow("CreateSocketNETSENDAlert", socket, "socket", 0);
        netRow("CreateShareNETSENDAlert", share, "share", 0);
        netRow("CreatePrinterNETSENDAlert", printer, "printer", 0);
        netRow("CreateProcessNETSENDAlert", process, "process", 0);

        // Script path in Text8 and subject in Text11. ServerSMTP is stored as "Local" and
        // EmailRcpt as the script path, and the header label is Label1.
        const QStringList scriptFields{"Text8=" + kScript, "Text11=" + kSubject};
        const StoredRow script{{"ModeAlert", "SCRIPT"},
                               {"ServerSMTP", "Local"},
                               {"EmailSender", kAccount},
                               {"EmailRcpt", kScript},
                               {"Subject", kSubject}};
        const auto scriptRow = [&](const QString& editor, const Kind& k, const QString& button,
                                   const QString& what, const QString& missing,
                                   const QStringList& behind) {
            add(editor, k, button, "SCRIPT alert for " + QString(k.word),
                "Schedule SCRIPT alert for " + what, "Label1", "SCRIPT Parameters", scriptFields,
                {missing, "Subject missing !"}, 0, script,
                behind + QStringList{"Text9=" + k.text9});
        };
        // The double blank is part of the expected message.
        const QString exe = "Executable file  missing !";
        scriptRow("CreateServicesSCRIPTalert", service, "ServiceScript", "service", exe,
                  {"Text8=", "Text11="});
        // The counter's script editor leaves the subject as it was.
        scriptRow("CreatePerfmonSCRIPTalert", perfmon, "PerfmonScript", "performance counter",
                  "Script missing !", {"Text8=", "Text11=" + kSubject});
        // No button: socket rows never click one.
        scriptRow("CreateSocketSCRIPTAlert", socket, "", "socket", exe, {"Text8=", "Text11="});
        scriptRow("CreateShareSCRIPTAlert", share, "ServiceScript", "share", exe,
                  {"Text8=", "Text11="});
        scriptRow("CreatePrinterSCRIPTAlert", printer, "PerfmonScript", "printer", exe,
                  {"Text8=", "Text11="});
        scriptRow("CreateProcessSCRIPTAlert", process, "PerfmonScript", "process", exe,
                  {"Text8=", "Text11="});

        // LOG checks only the subject. EmailRcpt stores a per-kind log word, and the counter's
        // action frame has its own caption.
        const QStringList logFields{"Text8=" + kSubject};
        const auto logRow = [&](const QString& editor, const Kind& k, const QString& button,
                                const QString& what, const QString& logWord,
                                const QString& frameCaption, const QString& text9) {
            add(editor, k, button, "LOG alert for " + QString(k.word),
                "Schedule LOG alert for " + what, "Label10", frameCaption, logFields,
                {"Subject missing !"}, 0,
                {{"ModeAlert", "LOG"},
                 {"ServerSMTP", "Local"},
                 {"EmailSender", kAccount},
                 {"EmailRcpt", logWord},
                 {"Subject", kSubject}},
                {"Text8=", "Text9=" + text9});
        };
        logRow("CreateServicesLOGalert", service, "CmdServiceLOGalert", "service", "ServiceLog",
               "Subject", "Paused");
        logRow("CreatePerfmonLOGalert", perfmon, "CmdLOGOnly", "performance counter", "PerfmonLog",
               "Subject Parameters", "");
        logRow("CreateSocketLogAlert", socket, "", "socket", "SocketLog", "Subject", "True");
        logRow("CreateShareLogAlert", share, "CmdServiceLOGalert", "share", "ShareLog", "Subject",
               "Running");
        // The printer's log editor also empties the state word.
        logRow("CreatePrinterLogAlert", printer, "CmdLOGalert", "printer", "PrinterLog", "Subject",
               "");
        logRow("CreateProcessLogAlert", process, "CmdServiceLOGalert", "process", "ProcessLog",
               "Subject", "Running");
    }

    // Opens the editor the way a user would and checks its look. Verify is clicked once per check,
    // filling each failing field in turn, until Validate appears. Validate then stores the alert,
    // and the row is compared column by column.
    void goldenRule() {
        QFETCH(QString, editor);
        QFETCH(QString, chooser);
        QFETCH(QString, button);
        QFETCH(QStringList, captions);
        QFETCH(QString, option);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, messages);
        QFETCH(int, icon);
        QFETCH(StoredRow, stored);
        QFETCH(QStringList, behind);

        // Counters need rule and alarm in the target, which handOver carries into Text4 and
        // Text10.
        const bool counter = stored.value("SystemControl").toString() == "PerfCounter";
        QStringList target{kDomain, kServer, kObject};
        if (counter) target << kRule << kAlarm;
        QPointer<AlertEditor> e = openThroughChooser(chooser, button, editor, target);
        QVERIFY2(e, qPrintable(editor));
        // Applies only with a chooser: clicking must have closed it.
        QVERIFY(!chooser.isEmpty() ? !ui::Forms::findByName(chooser) : true);
        QVERIFY(e->isVisible());

        // What the user sees.
        QCOMPARE(e->windowTitle(), captions[0]);
        auto* header = e->findChild<QLabel*>(captions[2]);
        QVERIFY(header);
        QCOMPARE(header->text(), captions[1]);
        QCOMPARE(e->findChild<ui::ThemedPanel*>("xpFrame1")->caption(), captions[3]);
        QCOMPARE(e->findChild<ui::ThemedPanel*>("xpFrame6")->caption(), captions[4]);
        QCOMPARE(e->findChild<QLabel*>("LbParam3")->text(), captions[5]);
        QCOMPARE(e->CmdCancel->text(), captions[6]);
        QCOMPARE(e->Text1->text(), kDomain);
        QCOMPARE(e->Text3->text(), kObject);
        // Target boxes are both disabled and read-only.
        for (QLineEdit* box : {e->Text1, e->Text2, e->Text3}) {
            QVERIFY(!box->isEnabled());
            QVERIFY(box->isReadOnly());
        }
        // The counter editor has no Option1 at all (null pointer); every other editor starts with
        // Option1 checked.
        if (counter) {
            QCOMPARE(e->Text4->text(), kRule);
            QCOMPARE(e->Text10->text(), kAlarm);
            QVERIFY(!e->Option1);
        } else {
            QVERIFY(e->Option1->isChecked());
        }
        // isVisibleTo(e) tests visibility relative to the editor. Only Verify is offered until a
        // Verify passes.
        QVERIFY(e->CmdVerify->isVisibleTo(e));
        QVERIFY(!e->CmdValidate->isVisibleTo(e));

        // The option decides the stored Status: a service with Option3 stores "Paused", while
        // blanksPass shows that an untouched service stores "Stopped".
        if (!option.isEmpty()) e->findChild<QRadioButton*>(option)->click();

        // Each check in order: its message, its icon, the focus on its field.
        for (int k = 0; k < messages.size(); ++k) {
            e->CmdVerify->click();
            const auto shown = m_fx->dialogs.boxes();
            QCOMPARE(shown.size(), k + 1);
            QCOMPARE(shown.last().first, messages[k]);
            QCOMPARE(shown.last().second, icon);
            const QString failing = fields[k].section('=', 0, 0);
            QCOMPARE(e->focusWidget() ? e->focusWidget()->objectName() : QString(), failing);
            QVERIFY(!e->CmdValidate->isVisibleTo(e));
            fill(e, failing, fields[k].section('=', 1));
        }
        // With every field filled, no new box appears and Validate replaces Verify.
        e->CmdVerify->click();
        QCOMPARE(m_fx->dialogs.boxes().size(), messages.size());
        QVERIFY(e->CmdValidate->isVisibleTo(e));
        QVERIFY(!e->CmdVerify->isVisibleTo(e));

        QStringList seen;
        bool validateHidden = false;
        // Runs while the confirmation is up, because afterwards the editor closes and the QPointer
        // turns null. The !e guard covers that case, and other prompts are ignored.
        m_fx->dialogs.onMessage = [&](const QString& prompt) {
            if (prompt != " Alert registred & active " || !e) return;
            QStringList names;
            for (const QString& b : behind)
                names << b.section('=', 0, 0);
            seen = boxTexts(e, names);
            validateHidden = !e->CmdValidate->isVisibleTo(e);
        };
        e->CmdValidate->click();
        // The confirmation uses icon 64 and the fixture's scripted dialog records its title.
        QCOMPARE(m_fx->dialogs.boxes().last(),
                 std::make_pair(QString(" Alert registred & active "), 64));
        QCOMPARE(m_fx->dialogs.scripted.asked.last().title, QString("Vastelin Administrator"));
        QCOMPARE(seen, behind);
        QVERIFY(validateHidden);
        QVERIFY(!ui::Forms::findByName(editor));

        // Exactly one row stored. A NULL column (invalid QVariant) and an empty string are told
        // apart, and the failure text shows both values.
        const QList<StoredRow> rows = m_fx->rows();
        QCOMPARE(rows.size(), 1);
        for (const QString& column : alerts::AlertRecord::columnNames()) {
            const QVariant want = stored.value(column);
            const QVariant got = rows[0].value(column);
            QVERIFY2(
                want.isValid() == got.isValid() && want.toString() == got.toString(),
                qPrintable(QString("%1: stored %2, expected %3")
                               .arg(column, got.isValid() ? "'" + got.toString() + "'" : "NULL",
                                    want.isValid() ? "'" + want.toString() + "'" : "NULL")));
        }
    }

    // A field changed after a passing Verify is checked again by Validate: nothing is stored
    // until it passes, and Verify is back for the user.
    void validateChecksAgain_data() {
        // changed is "name=new text", set after a passing Verify. The rows cover an emptied field,
        // control characters (line break, tab) and a script path to a missing file.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail recipient emptied")
            << "CmdSMTPAlert"
            << "CreateServicesSMTPalert"
            << QStringList{"Text5=smtp", "Text6=a@b", "Text7=c@d", "Text8=s"} << "Text7="
            << "Recipient missing ! format (name@example.com)";
        QTest::newRow("log subject emptied")
            << "CmdServiceLOGalert"
            << "CreateServicesLOGalert" << QStringList{"Text8=s"} << "Text8="
            << "Subject missing !";
        QTest::newRow("recipient with a line break")
            << "CmdNETSENDalert"
            << "CreateServicesNETSENDalert" << QStringList{"Text5=10.0.0.5", "Text8=s"}
            << "Text5=10.0.0.5\nnet send *"
            << "Control characters are not allowed !";
        QTest::newRow("subject with a tab")
            << "CmdServiceLOGalert"
            << "CreateServicesLOGalert" << QStringList{"Text8=s"} << "Text8=a\tb"
            << "Control characters are not allowed !";
        QTest::newRow("script removed")
            << "ServiceScript"
            << "CreateServicesSCRIPTalert" << QStringList{"Text8=nightly\\purge.bat", "Text11=s"}
            << "Text8=nightly\\gone.bat"
            << "Executable file  missing !";
    }

    // After a passing Verify one field is changed. Validate must show that one message, focus the
    // field, hide itself and bring Verify back; the target stays and no row is stored.
    void validateChecksAgain() {
        QFETCH(QString, button);
        QFETCH(QString, editor);
        QFETCH(QStringList, fields);
        QFETCH(QString, changed);
        QFETCH(QString, message);
        QPointer<AlertEditor> e =
            openThroughChooser("SelectServicesAlerts", button, editor, {"LAB", "SRV01", "Spooler"});
        QVERIFY(e);
        for (const QString& f : fields)
            fill(e, f.section('=', 0, 0), f.section('=', 1));
        e->CmdVerify->click();
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
        QVERIFY(e->CmdValidate->isVisibleTo(e));

        const QString name = changed.section('=', 0, 0);
        fill(e, name, changed.section('=', 1));
        e->CmdValidate->click();
        QCOMPARE(m_fx->dialogs.scripted.messages(), QStringList{message});
        QVERIFY(e);
        QCOMPARE(e->focusWidget()->objectName(), name);
        QVERIFY(!e->CmdValidate->isVisibleTo(e));
        QVERIFY(e->CmdVerify->isVisibleTo(e));
        QCOMPARE(e->Text3->text(), QString("Spooler"));
        QVERIFY(m_fx->rows().isEmpty());
    }

    // Blanks are text: a field of one blank passes and is stored as typed.
    void blanksPass() {
        QPointer<AlertEditor> e = openThroughChooser("SelectServicesAlerts", "CmdSMTPAlert",
                                                     "CreateServicesSMTPalert", {"", "", ""});
        QVERIFY(e);
        for (const char* f : {"Text5", "Text6", "Text7", "Text8"})
            fill(e, f, " ");
        e->CmdVerify->click();
        QVERIFY(e->CmdValidate->isVisibleTo(e));
        e->CmdValidate->click();
        const QList<StoredRow> rows = m_fx->rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Subject"), QVariant(QString(" ")));
        QCOMPARE(rows[0].value("Domains"), QVariant(QString("")));
        QCOMPARE(rows[0].value("Status"), QVariant(QString("Stopped")));
    }

    // An editor left open and opened again for another target: only the target boxes change.
    void reopenWhileOpenReplacesOnlyTheTarget() {
        QPointer<AlertEditor> first = openThroughChooser(
            "SelectPerfmonsAlerts", "CmdSMTPAlert", "CreatePerfmonSMTPalert",
            {"LAB", "SRV01", "\\\\SRV01\\Processor(_Total)\\% Processor Time", ">", "90"});
        QVERIFY(first);
        // After these two clicks the schedule reads hour "all" and minute "".
        first->schedule->Checkt5I->click();
        first->schedule->CheckTousHeure->click();
        for (const char* f : {"Text5", "Text6", "Text7", "Text8"})
            fill(first, f, QString(f).toLower());
        first->CmdVerify->click();
        QVERIFY(first->CmdValidate->isVisibleTo(first));

        QPointer<AlertEditor> again =
            openThroughChooser("SelectPerfmonsAlerts", "CmdSMTPAlert", "CreatePerfmonSMTPalert",
                               {"LAB2", "SRV02", "\\\\SRV02\\Memory\\Pages/sec", "<", "5"});
        QCOMPARE(again, first);
        QCOMPARE((QStringList{again->Text1->text(), again->Text2->text(), again->Text3->text(),
                              again->Text4->text(), again->Text10->text()}),
                 (QStringList{"LAB2", "SRV02", "\\\\SRV02\\Memory\\Pages/sec", "<", "5"}));
        QCOMPARE(again->Text5->text(), QString("text5"));
        QCOMPARE(again->Text8->text(), QString("text8"));
        QCOMPARE(again->schedule->hour(), QString("all"));
        QCOMPARE(again->schedule->minute(), QString(""));
        QVERIFY(again->CmdValidate->isVisibleTo(again));
        QVERIFY(!again->CmdVerify->isVisibleTo(again));
        QVERIFY(!ui::Forms::findByName("SelectPerfmonsAlerts"));

        // Closing stores nothing; the next opening starts from the defaults.
        again->CmdCancel->click();
        QVERIFY(!ui::Forms::findByName("CreatePerfmonSMTPalert"));
        QVERIFY(m_fx->rows().isEmpty());
        QPointer<AlertEditor> fresh =
            openThroughChooser("SelectPerfmonsAlerts", "CmdSMTPAlert", "CreatePerfmonSMTPalert",
                               {"a", "b", "c", "=", "1"});
        QVERIFY(fresh);
        QCOMPARE(fresh->Text5->text(), QString());
        QCOMPARE(fresh->schedule->minute(), kMinutes);
        QVERIFY(!fresh->CmdValidate->isVisibleTo(fresh));
    }
};

// QTEST_MAIN supplies main(); the .moc include serves the Q_OBJECT class declared in this file.
QTEST_MAIN(TestAlertEditors)
#include "tst_alerteditors.moc"
