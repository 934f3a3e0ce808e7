// The script box of the script editors: the dialog takes only files of the program's scripts
// folder, and Verify takes only a box that names one.
#include "AlertsFixture.h"

#include "alerts/AlertEditors.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using alerts::AlertEditor;

// Drives the script box of the two script alert editors through a fixture that supplies a
// temporary program folder and scripted dialogs. init writes two scripts under script, one of them
// in a nested folder, and one more under a sibling script2 folder, so the data rows can point
// inside, below, beside and outside the scripts folder. dialog queues one file answer, clicks the
// browse button, then checks the box, the messages and what the open dialog was asked for. typed
// fills the box, clicks Verify, then checks the message, the Validate button and the focus. Each
// test gets a new fixture from init, and cleanup drops it, so queued answers and messages do not
// carry over between rows.
class TestScriptBox : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;

private slots:
    void init() {
        m_fx = std::make_unique<AlertsFixture>();
        m_fx->folder.writeFile("script/restart.cmd", "@echo off\r\n");
        m_fx->folder.writeFile("script/nightly/purge.bat", "@echo off\r\n");
        // script2 begins with the letters "script", so a row that chooses it shows the folder
        // check goes by whole folder names and not by the start of the path string.
        m_fx->folder.writeFile("script2/x.cmd", "@echo off\r\n");
    }
    void cleanup() { m_fx.reset(); }

    void dialog_data() {
        QTest::addColumn<QString>("chosen"); // relative to the program folder; "" cancels
        QTest::addColumn<QString>("box");    // the script box afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("inside") << "script/restart.cmd"
                                << "restart.cmd"
                                << "";
        QTest::newRow("subfolder") << "script/nightly/purge.bat"
                                   << "nightly\\purge.bat"
                                   << "";
        // The chosen path keeps its ".." segment, and the box is still expected to show
        // restart.cmd.
        QTest::newRow("through ..") << "script/nightly/../restart.cmd"
                                    << "restart.cmd"
                                    << "";
        // A rejected choice leaves the box at its typed text, typed.cmd, and shows exactly one
        // message.
        QTest::newRow("sibling script2") << "script2/x.cmd"
                                         << "typed.cmd"
                                         << "The script must be in the script folder !";
        QTest::newRow("outside") << "/etc/hostname"
                                 << "typed.cmd"
                                 << "The script must be in the script folder !";
        // Choosing the scripts folder itself is rejected: the box must name a file inside it.
        QTest::newRow("the folder itself") << "script"
                                           << "typed.cmd"
                                           << "The script must be in the script folder !";
        // An empty answer stands for a cancelled dialog, so there is no message and the box is
        // unchanged.
        QTest::newRow("cancel") << ""
                                << "typed.cmd"
                                << "";
    }

    void dialog() {
        QFETCH(QString, chosen);
        QFETCH(QString, box);
        QFETCH(QString, message);
        AlertEditor* e = ui::Forms::get<alerts::CreateServicesSCRIPTalert>();
        // The box is prefilled so that rows that reject or cancel can show it was left alone.
        e->Text8->setText("typed.cmd");
        // An empty string stays a null QString, which is the cancel answer. A leading slash marks
        // an absolute path, used as is. Any other path is resolved under the fixture's program
        // folder, so script/restart.cmd becomes that folder's script/restart.cmd.
        m_fx->dialogs.scripted.fileAnswers
            << (chosen.isEmpty()         ? QString()
                : chosen.startsWith('/') ? chosen
                                         : m_fx->folder.file(chosen));
        e->SelectCMD->click();
        QCOMPARE(e->Text8->text(), box);
        QCOMPARE(m_fx->dialogs.scripted.messages(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        const auto& asked = m_fx->dialogs.scripted.asked;
        QCOMPARE(asked.first().kind, QString("open"));
        // Canonical paths are compared so that a trailing separator or a symbolic link in the
        // temporary path does not fail the check.
        QCOMPARE(QDir(asked.first().request.initialFolder).canonicalPath(),
                 QDir(m_fx->folder.file("script")).canonicalPath());
        QCOMPARE(asked.first().request.fileName, QString("*.cmd;*.bat"));
    }

    void typed_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // "" when Verify passes
        // The double space is part of the expected message.
        const QString missing = "Executable file  missing !";
        QTest::newRow("a script") << "service"
                                  << "restart.cmd"
                                  << "";
        // The case differs from the files on disk, and the row still passes.
        QTest::newRow("other letters") << "service"
                                       << "NIGHTLY\\Purge.BAT"
                                       << "";
        QTest::newRow("forward slash") << "service"
                                       << "nightly/purge.bat"
                                       << "";
        QTest::newRow("empty") << "service"
                               << "" << missing;
        QTest::newRow("up and out") << "service"
                                    << "..\\script2\\x.cmd" << missing;
        // This path would land on an existing script, yet the ".." segment alone makes Verify
        // fail.
        QTest::newRow("up and back") << "service"
                                     << "nightly\\..\\restart.cmd" << missing;
        QTest::newRow("absolute") << "service"
                                  << "/etc/passwd" << missing;
        QTest::newRow("leading separator") << "service"
                                           << "\\restart.cmd" << missing;
        QTest::newRow("drive") << "service"
                               << "C:\\restart.cmd" << missing;
        QTest::newRow("missing file") << "service"
                                      << "stop.cmd" << missing;
        QTest::newRow("a folder") << "service"
                                  << "nightly" << missing;
        QTest::newRow("blanks") << "service"
                                << "  " << missing;
        // The perfmon editor gives its own message, both for a missing file and for an empty box.
        QTest::newRow("counter, missing file") << "perfmon"
                                               << "stop.cmd"
                                               << "Script missing !";
        QTest::newRow("counter, empty") << "perfmon"
                                        << ""
                                        << "Script missing !";
        // A trailing line break gets its own message, even though restart.cmd exists.
        QTest::newRow("line break") << "service"
                                    << "restart.cmd\n"
                                    << "Control characters are not allowed !";
    }

    void typed() {
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The static_cast gives both branches of the conditional the common AlertEditor* type.
        AlertEditor* e =
            editor == "perfmon"
                ? static_cast<AlertEditor*>(ui::Forms::get<alerts::CreatePerfmonSCRIPTalert>())
                : ui::Forms::get<alerts::CreateServicesSCRIPTalert>();
        e->Text8->setText(typed);
        // Text11 is filled so that each row depends on the script box.
        e->Text11->setText("subject");
        e->CmdVerify->click();
        QCOMPARE(m_fx->dialogs.scripted.messages(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        // Validate becomes visible only when Verify passes, and on failure the focus returns to
        // the script box.
        QCOMPARE(e->CmdValidate->isVisibleTo(e), message.isEmpty());
        if (!message.isEmpty()) QCOMPARE(e->focusWidget(), static_cast<QWidget*>(e->Text8));
    }
};

QTEST_MAIN(TestScriptBox)
#include "tst_scriptbox.moc"
