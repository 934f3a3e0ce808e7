// The action choosers: what they show, and how they hand a target to the editor of the
// clicked action.
#include "AlertsFixture.h"

#include "alerts/ActionChoosers.h"
#include "alerts/AlertEditors.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using alerts::ActionChooser;
using alerts::AlertEditor;

namespace {
template <class T> ui::Form* make() {
    return new T();
}

// Opens the chooser registered under name and types target into its Text1..Text5 in order,
// returning nullptr when the window is not an ActionChooser. Boxes past the end of target keep
// their text: {"LAB", "SRV01", "Spooler"} fills Text1..Text3 only. The reopen test below expects
// openByName to return the instance already on screen, so a second call retypes the same boxes.
ActionChooser* openChooser(const QString& name, const QStringList& target) {
    auto* c = qobject_cast<ActionChooser*>(ui::Forms::openByName(name));
    if (!c) return nullptr;
    // Exactly five slots and i is not bounds-checked, so target must hold at most five strings.
    QLineEdit* boxes[] = {c->Text1, c->Text2, c->Text3, c->Text4, c->Text5};
    for (int i = 0; i < target.size(); ++i)
        boxes[i]->setText(target[i]);
    return c;
}
} // namespace

// Each private slot is one Qt Test function run by QTEST_MAIN; init and cleanup wrap every
// function and every data row.
class TestActionChoosers : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;

private slots:
    // Runs once before all tests and maps each chooser name to a factory, so openByName can build
    // a chooser from its name alone.
    void initTestCase() {
        ui::Forms::registerWindow("SelectServicesAlerts", &make<alerts::SelectServicesAlerts>);
        ui::Forms::registerWindow("SelectPerfmonsAlerts", &make<alerts::SelectPerfmonsAlerts>);
        ui::Forms::registerWindow("SelectPrintersAlerts", &make<alerts::SelectPrintersAlerts>);
        ui::Forms::registerWindow("SelectProcessesAlerts", &make<alerts::SelectProcessesAlerts>);
        ui::Forms::registerWindow("SelectSharesAlerts", &make<alerts::SelectSharesAlerts>);
    }
    // A new fixture for each function and each data row, dropped in cleanup, so nothing a row
    // records carries into the next.
    void init() { m_fx = std::make_unique<AlertsFixture>(false); }
    void cleanup() { m_fx.reset(); }

    // One row per chooser. Each buttons entry packs "objectName=caption>editor", listed top to
    // bottom: design compares the part before '>' with the button and looks up the part after it
    // as the editor window. For example, "CmdSMTPAlert=SMTP alert>CreateServicesSMTPalert" expects
    // a button CmdSMTPAlert captioned "SMTP alert" whose click shows CreateServicesSMTPalert.
    // frame is the xpFrame1 caption, and closeInBottom says whether Close sits in xpPanel2.
    void design_data() {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("buttons"); // name=caption>editor, top to bottom
        QTest::addColumn<bool>("closeInBottom");
        QTest::newRow("services")
            << "SelectServicesAlerts"
            << "Manage alarm for Service"
            << "Mode alarm for Service"
            << "Mode"
            << QStringList{"CmdSMTPAlert=SMTP alert>CreateServicesSMTPalert",
                           "CmdServiceLOGalert=LOG alert>CreateServicesLOGalert",
                           "ServiceScript=SCRIPT alert>CreateServicesSCRIPTalert",
                           "CmdNETSENDalert=NETSEND alert>CreateServicesNETSENDalert"}
            << false;
        // The counter chooser differs from the rest: its captions are compared with their leading
        // blanks, xpFrame1 has an empty caption, and it is the only row whose Close button is
        // inside xpPanel2.
        QTest::newRow("counters")
            << "SelectPerfmonsAlerts"
            << "     Alarm mode for perfmormance counters"
            << "Mode alarm for Performance counter"
            << ""
            << QStringList{"CmdSMTPAlert=SMPT alert>CreatePerfmonSMTPalert",
                           "CmdLOGOnly=LOG alert>CreatePerfmonLOGalert",
                           "CmdNETSENDalert=NETSEND alert>CreatePerfmonNETSENDalert",
                           "PerfmonScript=SCRIPT alert>CreatePerfmonSCRIPTalert"}
            << true;
        QTest::newRow("printers")
            << "SelectPrintersAlerts"
            << "Manage alarm for Printer"
            << "Mode alarm for Printer"
            << ""
            << QStringList{"CmdSMTPAlert=SMTP alert>CreatePrinterSMTPAlert",
                           "CmdLOGalert=LOG alert>CreatePrinterLogAlert",
                           "PerfmonScript=SCRIPT alert>CreatePrinterSCRIPTAlert",
                           "CmdNETSENDalert=NETSEND alert>CreatePrinterNETSENDAlert"}
            << false;
        QTest::newRow("processes")
            << "SelectProcessesAlerts"
            << "Manage alarm for Process"
            << "Mode alarm for Process"
            << "Mode"
            << QStringList{"CmdSMTPAlert=SMTP alert>CreateProcessSMTPAlert",
                           "CmdServiceLOGalert=LOG alert>CreateProcessLogAlert",
                           "PerfmonScript=SCRIPT alert>CreateProcessSCRIPTAlert",
                           "CmdNETSENDalert=NETSEND alert>CreateProcessNETSENDAlert"}
            << false;
        QTest::newRow("shares")
            << "SelectSharesAlerts"
            << "Manage alarm for Share"
            << "Mode alarm for Share"
            << "Mode"
            << QStringList{"CmdSMTPAlert=SMTP alert>CreateShareSMTPAlert",
                           "CmdServiceLOGalert=LOG alert>CreateShareLogAlert",
                           "ServiceScript=SCRIPT alert>CreateShareSCRIPTAlert",
                           "CmdNETSENDalert=NETSEND alert>CreateShareNETSENDAlert"}
            << false;
    }

    // For each button a fresh chooser is opened, because the click closes it. Its fixed look is
    // checked, the button is clicked, and the editor it names must be on screen; that editor is
    // then closed so it does not linger into the next pass.
    void design() {
        QFETCH(QString, chooser);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        QFETCH(QString, frame);
        QFETCH(QStringList, buttons);
        QFETCH(bool, closeInBottom);
        for (int i = 0; i < buttons.size(); ++i) {
            const QString& def = buttons[i];
            // All five boxes get text, yet they must still be hidden below: the target rides along
            // unseen.
            ActionChooser* c = openChooser(chooser, {"LAB", "SRV01", "obj", "x", "y"});
            QVERIFY(c);
            QCOMPARE(c->windowTitle(), caption);
            QCOMPARE(c->findChild<QLabel*>("Label1")->text(), heading);
            QCOMPARE(c->findChild<ui::ThemedPanel*>("xpFrame1")->caption(), frame);
            // actionButton(i) is expected to follow the same top-to-bottom order as the buttons
            // column.
            auto* b = c->actionButton(i);
            QCOMPARE(b->objectName() + "=" + b->text(), def.section('>', 0, 0));
            // In every chooser the MAPI button is shown but disabled.
            QVERIFY(c->CmdMAPIalert->isVisible() && !c->CmdMAPIalert->isEnabled());
            QCOMPARE(c->CmdMAPIalert->text(), QString("MAPI alert (Outlook)"));
            QCOMPARE(c->CmdReturn->text(), QString("Close"));
            // Holds when Close's parent is xpPanel2 exactly as the row's flag says; only the
            // counter row sets it true.
            QCOMPARE(c->CmdReturn->parentWidget()->objectName() == "xpPanel2", closeInBottom);
            for (QLineEdit* box : {c->Text1, c->Text2, c->Text3, c->Text4, c->Text5})
                QVERIFY(!box->isVisible());
            QCOMPARE(c->StatusBar1->panelText(1), QString());

            // The click must close the chooser and show the editor named after '>'; QVERIFY2
            // prints the whole definition so a failure names its button.
            b->click();
            QVERIFY(!ui::Forms::findByName(chooser));
            ui::Form* editor = ui::Forms::findByName(def.section('>', 1));
            QVERIFY2(editor && editor->isVisible(), qPrintable(def));
            editor->closeForm();
        }
    }

    // Close must close the chooser and load no editor: the form count drops to zero.
    void closeOpensNothing() {
        ActionChooser* c = openChooser("SelectServicesAlerts", {"LAB", "SRV01", "Spooler"});
        c->CmdReturn->click();
        QVERIFY(!ui::Forms::findByName("SelectServicesAlerts"));
        QCOMPARE(ui::Forms::loadedCount(), 0);
    }

    // The counter chooser hands its Text4 and Text5 to the editor's Text4 and Text10; the
    // service chooser's Text4 is nobody's business; empty texts pass as they are.
    void handOver_data() {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("target");
        // Text4 and Text10 are read only when the editor has a Text4, so a row for an editor
        // without one lists three strings.
        QTest::addColumn<QStringList>("boxes"); // the editor's Text1, Text2, Text3, Text4, Text10
        // The alarm " 64" keeps its leading blank on the other side, so the hand-over does no
        // trimming.
        QTest::newRow("counter") << "SelectPerfmonsAlerts"
                                 << "CmdLOGOnly"
                                 << QStringList{"LAB", "SRV01",
                                                "\\\\SRV01\\Memory\\Available MBytes", "<", " 64"}
                                 << QStringList{"LAB", "SRV01",
                                                "\\\\SRV01\\Memory\\Available MBytes", "<", " 64"};
        // The chooser's fourth box is filled, but the service LOG editor has no Text4, so only
        // three strings arrive.
        QTest::newRow("service console's Text4")
            << "SelectServicesAlerts"
            << "CmdServiceLOGalert" << QStringList{"LAB", "SRV01", "Spooler", "ignored"}
            << QStringList{"LAB", "SRV01", "Spooler"};
        QTest::newRow("empty target")
            << "SelectProcessesAlerts"
            << "CmdSMTPAlert" << QStringList{"", "", ""} << QStringList{"", "", ""};
    }

    // The newest loaded form is taken as the editor the click opened.
    void handOver() {
        QFETCH(QString, chooser);
        QFETCH(QString, button);
        QFETCH(QStringList, target);
        QFETCH(QStringList, boxes);
        ActionChooser* c = openChooser(chooser, target);
        c->findChild<QPushButton*>(button)->click();
        // No message box may appear during a hand-over, even for empty text.
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
        auto* e = qobject_cast<AlertEditor*>(ui::Forms::loaded().last());
        QVERIFY(e);
        QStringList seen{e->Text1->text(), e->Text2->text(), e->Text3->text()};
        if (e->Text4) seen << e->Text4->text() << e->Text10->text();
        QCOMPARE(seen, boxes);
        // The editor makes its target boxes read-only, including Text4 when it exists.
        QVERIFY(e->Text1->isReadOnly());
        if (e->Text4) QVERIFY(e->Text4->isReadOnly());
    }

    // A chooser opened again while on screen takes the second target.
    void reopenedChooserTakesTheSecondTarget() {
        ActionChooser* first = openChooser("SelectPrintersAlerts", {"LAB", "SRV01", "Laser"});
        ActionChooser* second = openChooser("SelectPrintersAlerts", {"LAB", "SRV02", "Plotter"});
        QCOMPARE(second, first);
        second->findChild<QPushButton*>("CmdSMTPAlert")->click();
        auto* e = ui::Forms::find<alerts::CreatePrinterSMTPAlert>();
        QVERIFY(e);
        QCOMPARE(e->Text2->text() + "/" + e->Text3->text(), QString("SRV02/Plotter"));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestActionChoosers)
#include "tst_actionchoosers.moc"
