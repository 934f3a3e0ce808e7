// The service alert picker: services through the service control manager, its failure
// boxes, the display name and the hand-over to the service action chooser.
#include "PickerFixture.h"

#include "alerts/ActionChooser.h"
#include "alerts/ServiceManager.h"
#include "consoles/ConnectionPanel.h"
#include "consoles/ServiceManagerNow.h"
#include "ui/ListView.h"
#include "ui/ComboBox.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using alerts::ServiceManager;
using Boxes = QList<std::pair<QString, int>>;
// Tests the service alert picker against a scripted network from PickerFixture, in which computers
// answer, refuse the logon or stay silent. Boxes holds the message boxes a test expects as text
// and style pairs; it is declared a metatype so data rows can carry it. Each test opens the picker
// by name, types into its domain, server and service boxes, and focuses a box to make it fill. It
// then clicks Display, Create alert, Cancel or Close and compares the boxes shown, the lists and
// the focus. Two tests start from the service console instead, whose popup item and
// CreateAlert_Load open the picker.
Q_DECLARE_METATYPE(Boxes)

namespace {
// These two boxes, in this order, end every fillFailures row.
const Boxes kFillFailed{
    {" Domain unreachable! ", 64},
    {" You have no sufficient rights or connectivity to reach this domain or server...", 48}};

// Collects a combo box's items in order so a whole list compares in one QCOMPARE; an empty box
// gives an empty list.
QStringList items(const ui::ComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
} // namespace

class TestServiceAlertPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<PickerFixture> m_fx;
    // A QPointer, so a test can tell when a click has destroyed the picker: the pointer then reads
    // null.
    QPointer<ServiceManager> m_w;

    ServiceManager* open() {
        // A missing window or one of another class casts to null, and every QVERIFY(open())
        // catches that.
        m_w = qobject_cast<ServiceManager*>(ui::Forms::openByName("ServiceManager"));
        return m_w;
    }
    // SRV05 answers but does not let the administrator's logon in.
    static QJsonObject networkWithSrv05(bool domainsBrowse = true) {
        // Copies the fixture's first computer and changes its name, address and currentLogon, so
        // SRV05 keeps every other entry of that computer.
        QJsonObject net = PickerFixture::network(domainsBrowse);
        QJsonArray computers = net["computers"].toArray();
        QJsonObject srv05 = computers[0].toObject();
        srv05["name"] = "SRV05";
        srv05["address"] = "127.0.10.5";
        srv05["currentLogon"] = false;
        computers.append(srv05);
        net["computers"] = computers;
        return net;
    }

private slots:
    void initTestCase() { PickerFixture::registerWindows(); }
    void init() {
        m_fx = std::make_unique<PickerFixture>();
        // Every test starts with SRV05 on the network; fillFailures replaces that network with one
        // whose domain browsing may be off.
        m_fx->useNetwork(networkWithSrv05());
    }
    void cleanup() { m_fx.reset(); }

    void opening() {
        QVERIFY(open());
        QCOMPARE(m_w->windowTitle(), QString("     Select a service to check"));
        QCOMPARE(m_w->findChild<QLabel*>("lblTitle")->text(), QString("Select Service to control"));
        QCOMPARE(m_w->findChild<ui::ThemedPanel*>("xpFrame1")->caption(), QString("Selection"));
        QCOMPARE(m_w->CmdDisplay->text(), QString("Display"));
        QCOMPARE(m_w->Command1->text(), QString("Create alert"));
        QCOMPARE(m_w->CmdCancel->text(), QString("Cancel"));
        QCOMPARE(m_w->CmdOK->text(), QString("Close"));
        QCOMPARE(m_w->BarStatus->panelCount(), 4);
        QVERIFY(!m_w->SActInact->isChecked());
        for (ui::ComboBox* box : {m_w->ComboDomaine, m_w->ComboServer, m_w->ComboService})
            QCOMPARE(box->count(), 0);
        // Opening the picker shows no box, and none of its lists holds an item before a focus.
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
    }

    // The running-only box counts from the next focus on the service box.
    void runningOnlyAtTheNextFocus() {
        QVERIFY(open());
        // Only a focus triggers a fill; setText just sets the text that the next fill reads.
        m_w->ComboDomaine->simulateFocus();
        QCOMPARE(items(m_w->ComboDomaine), (QStringList{"LAB", "BRANCH"}));
        m_w->ComboDomaine->setText("LAB");
        m_w->ComboServer->simulateFocus();
        QCOMPARE(items(m_w->ComboServer).first(), QString("SRV01"));
        m_w->ComboServer->setText("SRV01");
        m_w->ComboService->simulateFocus();
        QCOMPARE(items(m_w->ComboService), (QStringList{"W32Time", "Alerter", "Spooler"}));
        // Clicking the running-only box leaves the current list alone. The following focus refills
        // the list with running services only, which drops Alerter here.
        m_w->SActInact->click();
        QCOMPARE(items(m_w->ComboService), (QStringList{"W32Time", "Alerter", "Spooler"}));
        m_w->ComboService->simulateFocus();
        QCOMPARE(items(m_w->ComboService), (QStringList{"W32Time", "Spooler"}));
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
        QCOMPARE(m_w->BarStatus->panelText(4), QString()); // no operation writes the bar
    }

    void fillFailures_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("domainsBrowse");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("server");
        QTest::addColumn<Boxes>("boxes");
        // With domain browsing off, the domain box's own fill fails.
        QTest::newRow("domains") << "ComboDomaine" << false << ""
                                 << "" << kFillFailed;
        QTest::newRow("servers of an unreachable domain") << "ComboServer" << true << "BRANCH"
                                                          << "" << kFillFailed;
        QTest::newRow("services of a silent computer") << "ComboService" << true << "LAB"
                                                       << "SRV02" << kFillFailed;
        // SRV05 answers but refuses the logon, and it gives the same two boxes as the silent
        // SRV02.
        QTest::newRow("services without rights") << "ComboService" << true << "LAB"
                                                 << "SRV05" << kFillFailed;
        // The manager's own box comes first.
        QTest::newRow("no service at all")
            << "ComboService" << true << "LAB"
            << "SRV03" << (Boxes{{"LastDLLError = 0", 0}} + kFillFailed);
    }
    void fillFailures() {
        QFETCH(QString, box);
        QFETCH(bool, domainsBrowse);
        QFETCH(QString, domain);
        QFETCH(QString, server);
        QFETCH(Boxes, boxes);
        m_fx->useNetwork(networkWithSrv05(domainsBrowse));
        QVERIFY(open());
        m_w->ComboDomaine->setText(domain);
        m_w->ComboServer->setText(server);
        auto* target = m_w->findChild<ui::ComboBox*>(box);
        // The stale item shows that a failed fill still empties the list, leaving a count of 0.
        target->addItemText("stale");
        target->simulateFocus();
        QCOMPARE(m_fx->dialogs.boxes(), boxes);
        QCOMPARE(target->count(), 0);
        // The failure boxes do not close the picker.
        QVERIFY(m_w->isLoaded());
    }

    void display_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Boxes>("boxes");
        // The spaces around " Spooler " do not stop the lookup, which finds the display name Print
        // Spooler.
        QTest::newRow("found") << "SRV01"
                               << " Spooler "
                               << "Print Spooler" << Boxes{};
        QTest::newRow("no such service")
            << "SRV01"
            << "Nothing"
            << "before" << Boxes{{"Error - CmdDisplay - OpenService 1060", 0}};
        // A server that refuses the logon or stays silent gives two boxes: the service manager's
        // error first, then the service's.
        QTest::newRow("no rights") << "SRV05"
                                   << "Spooler"
                                   << "before"
                                   << Boxes{{"Error - CmdDisplay - OpenSCManager 5", 48},
                                            {"Error - CmdDisplay - OpenService 6", 0}};
        QTest::newRow("silent computer") << "SRV02"
                                         << "Spooler"
                                         << "before"
                                         << Boxes{{"Error - CmdDisplay - OpenSCManager 1722", 48},
                                                  {"Error - CmdDisplay - OpenService 6", 0}};
    }
    void display() {
        QFETCH(QString, server);
        QFETCH(QString, service);
        QFETCH(QString, shown);
        QFETCH(Boxes, boxes);
        QVERIFY(open());
        // Text1 is prefilled with "before" so that a failed Display can be seen leaving it
        // unchanged.
        m_w->Text1->setText("before");
        m_w->ComboServer->setText(server);
        m_w->ComboService->setText(service);
        m_w->CmdDisplay->click();
        QCOMPARE(m_w->Text1->text(), shown);
        QCOMPARE(m_fx->dialogs.boxes(), boxes);
    }

    void missingValues_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // Each row leaves one box empty, and the expected message names that box and the focus
        // goes to it.
        QTest::newRow("domain") << ""
                                << "SRV01"
                                << "Spooler"
                                << "Domain missing !"
                                << "ComboDomaine";
        QTest::newRow("server") << "LAB"
                                << ""
                                << "Spooler"
                                << "Server missing !"
                                << "ComboServer";
        QTest::newRow("service") << "LAB"
                                 << "SRV01"
                                 << ""
                                 << "Service missing !"
                                 << "ComboService";
    }
    void missingValues() {
        QFETCH(QString, domain);
        QFETCH(QString, server);
        QFETCH(QString, service);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        QVERIFY(open());
        m_w->ComboDomaine->setText(domain);
        m_w->ComboServer->setText(server);
        m_w->ComboService->setText(service);
        // A real mouse click goes through the button's event path, unlike click().
        QTest::mouseClick(m_w->Command1, Qt::LeftButton);
        // last() is used because the focus that comes before the message may first add boxes from
        // the fill.
        QCOMPARE(m_fx->dialogs.boxes().last(), (std::pair<QString, int>{message, 64}));
        QCOMPARE(m_w->focusWidget()->objectName(), focused);
        // The focus ran the box's fill before the message.
        QVERIFY(m_w->findChild<ui::ComboBox*>(focused)->count() > 0 || focused == "ComboServer");
        QVERIFY(m_w->isLoaded());
        // No chooser opens while a value is missing.
        QVERIFY(!ui::Forms::findByName("SelectServicesAlerts"));
    }

    // The display name goes as it stands: one found for an earlier service goes along with
    // the next; the chooser reads it nowhere.
    void handOverWithAStaleDisplayName() {
        QVERIFY(open());
        m_w->ComboDomaine->setText("LAB");
        m_w->ComboServer->setText("SRV01");
        m_w->ComboService->setText("Spooler");
        m_w->CmdDisplay->click();
        QCOMPARE(m_w->Text1->text(), QString("Print Spooler"));
        // The focus refills the services and index 0 selects W32Time, but Text1 still holds Print
        // Spooler from the Display above.
        m_w->ComboService->simulateFocus();
        m_w->ComboService->setListIndex(0);
        QCOMPARE(m_w->ComboService->text(), QString("W32Time"));
        m_w->Command1->click();
        // Create alert unloads the picker, so the QPointer is null or the form reports that it is
        // not loaded.
        QVERIFY(!m_w || !m_w->isLoaded());
        auto* c =
            qobject_cast<alerts::ActionChooser*>(ui::Forms::findByName("SelectServicesAlerts"));
        QVERIFY(c);
        // The chooser gets the stale display name in its fourth box.
        QCOMPARE(
            (QStringList{c->Text1->text(), c->Text2->text(), c->Text3->text(), c->Text4->text()}),
            (QStringList{"LAB", "SRV01", "W32Time", "Print Spooler"}));
    }

    void cancelAndCloseUnload_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Cancel") << "CmdCancel";
        QTest::newRow("Close") << "CmdOK";
    }
    void cancelAndCloseUnload() {
        QFETCH(QString, button);
        QVERIFY(open());
        m_w->ComboDomaine->setText("LAB");
        // Both buttons unload the picker, so reopening it gives a new form with an empty domain
        // box.
        m_w->findChild<QPushButton*>(button)->click();
        QVERIFY(!ui::Forms::find<ServiceManager>());
        QVERIFY(open());
        QCOMPARE(m_w->ComboDomaine->text(), QString());
    }

    // The service console's popup offers the picker.
    void serviceConsoleOpensIt() {
        auto* console = ui::Forms::open<consoles::ServiceManagerNow>();
        QVERIFY(console);
        // The popup is shown so its items exist to be looked up, and it is hidden again before the
        // item is triggered.
        console->showPopupMenu(QPoint(10, 10));
        QAction* item = console->menuItem("CreateAlert");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Create alert..."));
        console->popupMenu()->hide();
        item->trigger();
        QVERIFY(ui::Forms::find<ServiceManager>());
        // Not connected: the picker starts empty.
        QCOMPARE(ui::Forms::find<ServiceManager>()->ComboServer->text(), QString());
    }

    // Connected with a service selected: the picker starts on it.
    void serviceConsoleFillsThePicker() {
        auto* console = ui::Forms::open<consoles::ServiceManagerNow>();
        QVERIFY(console);
        console->panel()->comboDomaine()->setText("LAB");
        console->panel()->comboServer()->setText("SRV01");
        console->panel()->connectButton()->click();
        // The list's rows are numbered from 1. row stays 0 when no row has Spooler in sub item 2,
        // and the QVERIFY then fails.
        int row = 0;
        for (int i = 1; i <= console->list()->count(); ++i)
            if (console->list()->subItem(i, 2) == "Spooler") row = i;
        QVERIFY(row > 0);
        console->list()->setSelected(row, true);
        console->panel()->comboServer()->setText("SRV03"); // typed since: not what is shown
        // The picker takes the domain and the server from the connection and the service from the
        // selected row, so it shows SRV01 and not the SRV03 typed since.
        console->CreateAlert_Load();
        auto* picker = ui::Forms::find<ServiceManager>();
        QVERIFY(picker);
        QCOMPARE(picker->ComboDomaine->text(), QString("LAB"));
        QCOMPARE(picker->ComboServer->text(), QString("SRV01"));
        QCOMPARE(picker->ComboService->text(), QString("Spooler"));
    }
};

QTEST_MAIN(TestServiceAlertPicker)
#include "tst_servicealertpicker.moc"
