// The performance-counter alert picker: the counter and its server from the browse dialog,
// the rule box, the checks before and at "Create alert", and the hand-over of the five values
// to the performance-counter action chooser.
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"

#include "alerts/ActionChoosers.h"
#include "alerts/PerfmonManager.h"
#include "platform/pdh/Pdh.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using alerts::PerfmonManager;
using alerts::SelectPerfmonsAlerts;

namespace {

// kInformation and kWarning are the style values the scripted dialogs record for a message box;
// boxes() pairs each shown text with its style, and the tests compare against these two.
constexpr int kInformation = 64;
constexpr int kWarning = 48;

// Full counter path on machine SRV01; it matches the one counter the simulated SRV01 offers, and
// its machine part "SRV01" is what the picker is expected to copy into Text2.
const QString kSrv01Path = QStringLiteral("\\\\SRV01\\Processor(_Total)\\% Processor Time");

// Builds the JSON network the fixture writes: a workstation in domain LAB, the domains LAB and
// BRANCH, and SRV01 with one counter. openFault and domainsBrowse switch on the two failure cases
// the tests need.
QByteArray network(bool openFault, bool domainsBrowse) {
    QJsonObject workstation{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}};
    // A fault listed at "pdhOpen" makes opening a counter query fail, which the select test sees
    // as the "OpenQuery failed " box.
    if (openFault) workstation["faults"] = QJsonArray{QJsonObject{{"at", "pdhOpen"}}};
    // With browseFault set, focusing the domain box gives the unreachable-domain warning instead
    // of a list.
    if (!domainsBrowse) workstation["browseFault"] = "unavailable";
    const QJsonObject srv01{{"name", "SRV01"},
                            {"domain", "LAB"},
                            {"address", "127.0.10.1"},
                            {"counters", QJsonArray{QJsonObject{{"object", "Processor"},
                                                                {"instance", "_Total"},
                                                                {"counter", "% Processor Time"},
                                                                {"values", QJsonArray{5}}}}}};
    // The domain box lists these two names in this order, so the domain test expects a count of 2
    // and BRANCH at index 1.
    const QJsonObject root{
        {"workstation", workstation},
        {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}, QJsonObject{{"name", "BRANCH"}}}},
        {"computers", QJsonArray{srv01}}};
    return QJsonDocument(root).toJson();
}

} // namespace

// Each test gets a fresh Fx from init(); cleanup() destroys it and then requires that no PDH query
// is left open, so every path through the form, failing ones included, must close its queries.
class TestPerfmonManager : public QObject {
    Q_OBJECT

    struct Fx {
        // Holds the network file the simulated network reads.
        TestProgramFolder folder;
        // Feeds queued answers to the counter browse dialog and records every dialog and message
        // box asked, in order.
        ScriptedInteraction dialogs;
        // The network is written before reloadNetwork() so the reload reads this test's file and
        // not the previous one.
        explicit Fx(bool openFault = false, bool domainsBrowse = true) {
            folder.writeNetwork(network(openFault, domainsBrowse));
            simnet::reloadNetwork();
        }
        // The body runs before the members are destroyed, so the forms are unloaded while folder
        // and dialogs still exist.
        ~Fx() {
            ui::Forms::unloadAll();
            // Forms removed with deleteLater are only destroyed when the deferred deletes are
            // delivered; doing it here means they are gone before cleanup() counts open queries.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            simnet::reloadNetwork();
        }
    };
    // Tests that need another network reset this pointer and build a new Fx, so the old forms are
    // unloaded before the new file is written.
    std::unique_ptr<Fx> m_fx;
    // QPointer turns null when the form is deleted, so a closed form cannot leave a dangling
    // pointer.
    QPointer<PerfmonManager> m_w;

    PerfmonManager* open() {
        m_w = ui::Forms::open<PerfmonManager>();
        return m_w;
    }
    // The answer is queued before the click because the click opens the browse dialog, which takes
    // the next queued answer; a null QString is answered as a cancel.
    void select(const QString& answer) {
        m_fx->dialogs.counterPathAnswers << answer;
        m_w->cmdAddCounter->click();
    }
    // Sets the four boxes that the check looks at, in the order it looks at them: domain, path,
    // rule, value.
    void fill(const QString& domain, const QString& path, const QString& rule,
              const QString& value) {
        m_w->ComboDomaine->setText(domain);
        m_w->Text1->setText(path);
        m_w->Combo1->setText(rule);
        m_w->Text4->setText(value);
    }
    // Keeps only "msgbox" entries, so counter browse dialogs never show up in the expected lists.
    QList<std::pair<QString, int>> boxes() const {
        QList<std::pair<QString, int>> out;
        for (const auto& a : m_fx->dialogs.asked) {
            if (a.kind == QLatin1String("msgbox")) out.append({a.text, a.style});
        }
        return out;
    }

private slots:
    void init() { m_fx = std::make_unique<Fx>(); }
    // The fixture goes first so its destructor unloads the forms before the open-query count is
    // read.
    void cleanup() {
        m_fx.reset();
        QCOMPARE(pdh::openQueryCount(), 0);
    }

    // A new form shows only CmdVerify; Command1 appears only after a successful check, and Text2
    // is read-only, so the server can come only from a path.
    void loadsWithCreateAlertHidden() {
        open();
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Create alert for Perfmormance counter"));
        QVERIFY(m_w->Command1->isHidden());
        QVERIFY(!m_w->CmdVerify->isHidden());
        for (QLineEdit* box : {m_w->Text1, m_w->Text2, m_w->Text4})
            QCOMPARE(box->text(), QString());
        QVERIFY(m_w->Text2->isReadOnly());
    }

    // The server is the text between a leading pair of backslashes and the next backslash.
    // "\\Memory\\Available MBytes" has no leading pair, "\\\\" has no name, and "\\\\SRV01" has no
    // closing backslash, so each of them gives an empty server.
    void selectFillsThePathAndItsServer_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("server");
        QTest::newRow("SRV01") << kSrv01Path << "SRV01";
        QTest::newRow("no machine") << "\\Memory\\Available MBytes"
                                    << "";
        QTest::newRow("two backslashes only") << "\\\\"
                                              << "";
        QTest::newRow("no backslash after the name") << "\\\\SRV01"
                                                     << "";
    }
    void selectFillsThePathAndItsServer() {
        QFETCH(QString, path);
        QFETCH(QString, server);
        open();
        m_w->ComboDomaine->setText(QStringLiteral("LAB"));
        select(path);
        QCOMPARE(m_w->Text1->text(), path);
        QCOMPARE(m_w->Text2->text(), server);
        // Selecting a counter leaves a typed domain as it was.
        QCOMPARE(m_w->ComboDomaine->text(), QStringLiteral("LAB"));
        // counterPath() returns the same path that the select put into Text1.
        QCOMPARE(m_w->counterPath(), path);
        const auto& asked = m_fx->dialogs.asked.last();
        QCOMPARE(asked.kind, QStringLiteral("counter"));
        QCOMPARE(asked.text, QStringLiteral("Select a Counter"));
        QCOMPARE(asked.style, 0); // every counter
    }

    // A second select overwrites both the path and the server; a cancelled one leaves both as they
    // were.
    void aSecondSelectReplacesAndACancelKeeps() {
        open();
        select(kSrv01Path);
        select(QStringLiteral("\\\\SRV09\\Memory\\Available MBytes"));
        QCOMPARE(m_w->Text2->text(), QStringLiteral("SRV09"));
        select(QString()); // cancelled
        QCOMPARE(m_w->Text1->text(), QStringLiteral("\\\\SRV09\\Memory\\Available MBytes"));
        QCOMPARE(m_w->Text2->text(), QStringLiteral("SRV09"));
    }

    void aQueryThatCannotBeOpenedStopsTheSelect() {
        // init() already built a fixture, so it is reset first; its destructor cleans up before
        // the network with the open fault is written.
        m_fx.reset();
        m_fx = std::make_unique<Fx>(true);
        open();
        m_w->Text1->setText(QStringLiteral("typed"));
        select(kSrv01Path);
        QCOMPARE(boxes(), (QList<std::pair<QString, int>>{{"OpenQuery failed ", 0}}));
        // The queued answer is still there, which shows that the failing open stopped the select
        // before the browse dialog was shown.
        QCOMPARE(m_fx->dialogs.counterPathAnswers.size(), 1); // the dialog never came
        QVERIFY(ui::Forms::find<PerfmonManager>());
        // The failed select leaves the typed path untouched.
        QCOMPARE(m_w->Text1->text(), QStringLiteral("typed"));
    }

    // Focusing the rule box again and again still leaves exactly three items, in the order > < =,
    // and keeps the typed rule, so a refill does not append duplicates.
    void theRuleBoxHoldsThreeRules() {
        open();
        m_w->Combo1->setText(QStringLiteral("<"));
        for (int i = 0; i < 3; ++i)
            m_w->Combo1->simulateFocus();
        QCOMPARE(m_w->Combo1->count(), 3);
        QCOMPARE(m_w->Combo1->itemText(0), QStringLiteral(">"));
        QCOMPARE(m_w->Combo1->itemText(1), QStringLiteral("<"));
        QCOMPARE(m_w->Combo1->itemText(2), QStringLiteral("="));
        QCOMPARE(m_w->Combo1->text(), QStringLiteral("<"));
    }

    // The check looks at the domain, the path, the rule and the value in that order and stops at
    // the first empty box. The "path" row fills the value as well and still stops at the path.
    void verifyStopsAtTheFirstEmptyBox_data() {
        QTest::addColumn<QStringList>("entries"); // domain, path, rule, value
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << "Domain name missing !"
                                   << "ComboDomaine";
        QTest::newRow("path") << QStringList{"LAB", "", "", "90"}
                              << "Perfomrmance counter missing !"
                              << "Text1";
        QTest::newRow("rule") << QStringList{"LAB", "p", "", ""} << "Rule missing ! "
                              << "Combo1";
        QTest::newRow("value") << QStringList{"LAB", "p", ">", ""} << "Alarm value missing ! "
                               << "Text4";
    }
    void verifyStopsAtTheFirstEmptyBox() {
        QFETCH(QStringList, entries);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        open();
        // The window is activated so the check can move focus into it.
        m_w->activateWindow();
        fill(entries[0], entries[1], entries[2], entries[3]);
        m_w->CmdVerify->click();
        QCOMPARE(boxes(), (QList<std::pair<QString, int>>{{message, kInformation}}));
        // When the application reports no focus widget, which can happen when no window is active,
        // the form's own focus widget is compared instead.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : m_w->focusWidget()->objectName(),
                 focused);
        QVERIFY(m_w->Command1->isHidden());
        QVERIFY(!m_w->CmdVerify->isHidden());
    }

    // After a good check Command1 takes the place of CmdVerify. The values are read again when
    // Command1 is clicked, so the value typed later (95) is handed over, and the chooser receives
    // domain, server, path, rule and value in Text1 to Text5 while the picker closes.
    void createAlertHandsTheFiveValuesOver() {
        open();
        m_w->ComboDomaine->setText(QStringLiteral("LAB"));
        select(kSrv01Path);
        m_w->Combo1->setText(QStringLiteral(">"));
        m_w->Text4->setText(QStringLiteral("90"));
        m_w->CmdVerify->click();
        QVERIFY(!m_w->Command1->isHidden());
        QVERIFY(m_w->CmdVerify->isHidden());
        QVERIFY(boxes().isEmpty());
        // A changed box needs no new check.
        m_w->Text4->setText(QStringLiteral("95"));
        m_w->Command1->click();
        auto* chooser = ui::Forms::find<SelectPerfmonsAlerts>();
        QVERIFY(chooser);
        QCOMPARE(chooser->Text1->text(), QStringLiteral("LAB"));
        QCOMPARE(chooser->Text2->text(), QStringLiteral("SRV01"));
        QCOMPARE(chooser->Text3->text(), kSrv01Path);
        QCOMPARE(chooser->Text4->text(), QStringLiteral(">"));
        QCOMPARE(chooser->Text5->text(), QStringLiteral("95"));
        QVERIFY(!ui::Forms::find<PerfmonManager>());
    }

    // A path typed without a machine part hands over an empty server, even though no counter was
    // ever selected.
    void aTypedPathGoesWithAnEmptyServer() {
        open();
        fill(QStringLiteral("LAB"), QStringLiteral("\\Memory\\Available MBytes"),
             QStringLiteral("<"), QStringLiteral("100"));
        m_w->CmdVerify->click();
        m_w->Command1->click();
        auto* chooser = ui::Forms::find<SelectPerfmonsAlerts>();
        QVERIFY(chooser);
        QCOMPARE(chooser->Text2->text(), QString());
        QCOMPARE(chooser->Text3->text(), QStringLiteral("\\Memory\\Available MBytes"));
    }

    // A path typed over a selected one hands over the server it names.
    void aTypedPathBringsItsOwnServer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("server");
        QTest::newRow("another server") << "\\\\SRV02\\Memory\\Available MBytes" << "SRV02";
        QTest::newRow("no server") << "\\Memory\\Available MBytes" << "";
    }
    // The server handed over comes from the path in Text1 at the time of the click, not from the
    // earlier select that put SRV01 into Text2.
    void aTypedPathBringsItsOwnServer() {
        QFETCH(QString, typed);
        QFETCH(QString, server);
        open();
        m_w->ComboDomaine->setText(QStringLiteral("LAB"));
        select(kSrv01Path);
        QCOMPARE(m_w->Text2->text(), QStringLiteral("SRV01"));
        m_w->Text1->setText(typed);
        m_w->Combo1->setText(QStringLiteral(">"));
        m_w->Text4->setText(QStringLiteral("1"));
        m_w->CmdVerify->click();
        m_w->Command1->click();
        auto* chooser = ui::Forms::find<SelectPerfmonsAlerts>();
        QVERIFY(chooser);
        QCOMPARE(chooser->Text2->text(), server);
        QCOMPARE(chooser->Text3->text(), typed);
    }

    // Command1 checks the boxes again: with the rule emptied after the check it shows the rule
    // message, opens no chooser, keeps the picker open and swaps back to CmdVerify.
    void aBoxEmptiedAfterTheCheckStopsTheHandOver() {
        open();
        fill(QStringLiteral("LAB"), kSrv01Path, QStringLiteral("="), QStringLiteral("1"));
        m_w->CmdVerify->click();
        m_w->Combo1->setText(QString());
        m_w->Command1->click();
        QCOMPARE(boxes(), (QList<std::pair<QString, int>>{{"Rule missing ! ", kInformation}}));
        QVERIFY(!ui::Forms::find<SelectPerfmonsAlerts>());
        QVERIFY(ui::Forms::find<PerfmonManager>());
        // The way to check again is open.
        QVERIFY(!m_w->CmdVerify->isHidden());
        QVERIFY(m_w->Command1->isHidden());
    }

    // Both buttons, looked up by object name, close the picker after a good check without opening
    // the chooser.
    void cancelAndCloseHandNothingOver_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << "CmdCancel";
        QTest::newRow("close") << "CmdOK";
    }
    void cancelAndCloseHandNothingOver() {
        QFETCH(QString, button);
        open();
        fill(QStringLiteral("LAB"), kSrv01Path, QStringLiteral("="), QStringLiteral("1"));
        m_w->CmdVerify->click();
        m_w->findChild<QPushButton*>(button)->click();
        QVERIFY(!ui::Forms::find<PerfmonManager>());
        QVERIFY(!ui::Forms::find<SelectPerfmonsAlerts>());
    }

    // The first half lists the two domains of the network. The second half rebuilds the fixture
    // with browsing switched off, after which focusing the box gives a warning and the picker
    // stays open.
    void theDomainBoxListsDomainsOrSaysWhyNot() {
        open();
        m_w->ComboDomaine->simulateFocus();
        QCOMPARE(m_w->ComboDomaine->count(), 2);
        QCOMPARE(m_w->ComboDomaine->itemText(1), QStringLiteral("BRANCH"));
        m_fx.reset();
        m_fx = std::make_unique<Fx>(false, false);
        open();
        m_w->ComboDomaine->simulateFocus();
        QCOMPARE(boxes(),
                 (QList<std::pair<QString, int>>{
                     {" Domain unreachable, no sufficient rights \r\n or connectivity to reach "
                      "this domain or server... ",
                      kWarning}}));
        QVERIFY(ui::Forms::find<PerfmonManager>());
    }
};

QTEST_MAIN(TestPerfmonManager)
#include "tst_perfmonmanager.moc"
