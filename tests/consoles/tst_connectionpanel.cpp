// The connection panel on the service console: connect, credentials, failures, browse boxes,
// disconnect, the activity list and the layout offsets.
#include "ConsoleFixture.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/ServiceManagerNow.h"
#include "platform/wmi/Services.h"
#include "platform/wmi/WmiError.h"
#include "ui/ComboBox.h"
#include "ui/Lamp.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using consoles::ServiceManagerNow;

// Each test slot gets its own fixture and window from init() and loses both in cleanup().
class TestConnectionPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> m_fx;
    // A QPointer clears itself when the form is destroyed, for example when the fixture's
    // destructor unloads all forms.
    QPointer<ServiceManagerNow> m_w;

    // Stores the opened form in m_w, which the helpers below use to find their widgets.
    ServiceManagerNow* open() {
        m_w = ui::Forms::open<ServiceManagerNow>();
        return m_w;
    }
    // Finds a widget by its object name; a misspelt name yields a null pointer and crashes the
    // test at its first use.
    template <class T> T* child(const char* name) {
        return m_w->findChild<T*>(QLatin1String(name));
    }
    // Status bar panels are numbered from 1.
    QString panel(int i) { return m_w->statusBar()->panelText(i); }
    // The activity list's rows are 1-based, so the loop runs from 1 up to and including count().
    QStringList activity() {
        QStringList rows;
        for (int i = 1; i <= m_w->activityList()->count(); ++i)
            rows << m_w->activityList()->text(i);
        return rows;
    }
    // Sets the domain before the server. With other set, Option3 is picked and the user and
    // password boxes are filled; otherwise Option1 is picked and the user and password are not
    // used.
    void connectTo(const QString& server, const QString& domain = {}, const QString& user = {},
                   const QString& password = {}, bool other = false) {
        child<ui::ComboBox>("ComboDomaine")->setText(domain);
        child<ui::ComboBox>("ComboServer")->setText(server);
        if (other) {
            child<QRadioButton>("Option3")->click();
            child<QLineEdit>("txtUsername")->setText(user);
            child<QLineEdit>("txtPassword")->setText(password);
        } else {
            child<QRadioButton>("Option1")->click();
        }
        child<QPushButton>("butConnect")->click();
    }

private slots:
    // The fixture comes first so that the window opens against the freshly written network and
    // fixed clock.
    void init() {
        m_fx = std::make_unique<ConsoleFixture>();
        open();
    }
    // Destroying the fixture unloads all forms, resets the clock and reloads the network, so
    // nothing leaks into the next test.
    void cleanup() { m_fx.reset(); }

    // One row per connection outcome; panel1 and panel4 are status bar panels, and userPassed is
    // the user the services connection reports.
    void connect_data() {
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<QString>("panel4");
        QTest::addColumn<QString>("userPassed");
        QTest::addColumn<QString>("progressLabel");
        QTest::addColumn<qint64>("errorNumber"); // of the failed attempt, 0 without one

        // With no server, nothing is attempted: no error number, and only panel 4 gives the
        // reason.
        QTest::newRow("empty server box") << false << "LAB"
                                          << ""
                                          << ""
                                          << "" << false << ""
                                          << "No server selected..."
                                          << ""
                                          << "" << qint64(0);
        // The current logon passes no user: the one in force is the workstation's own.
        QTest::newRow("current logon") << false << "LAB"
                                       << "SRV01"
                                       << ""
                                       << "" << true << "Connected"
                                       << "Current session"
                                       << "LAB\\admin"
                                       << "End enumerating..." << qint64(0);
        // The user "admin" with domain LAB is passed as "LAB\admin".
        QTest::newRow("D\\U passed exactly") << true << "LAB"
                                             << "SRV01"
                                             << "admin"
                                             << "secret" << true << "Connected"
                                             << "LAB\\admin"
                                             << "LAB\\admin"
                                             << "End enumerating..." << qint64(0);
        // With an empty domain the user keeps a leading backslash: "\admin".
        QTest::newRow("empty domain gives \\U") << true << ""
                                                << "SRV01"
                                                << "admin"
                                                << "secret" << true << "Connected"
                                                << "\\admin"
                                                << "\\admin"
                                                << "End enumerating..." << qint64(0);
        // "Secret" differs from the stored "secret" only in case and is still refused as access
        // denied.
        QTest::newRow("wrong password") << true << "LAB"
                                        << "SRV01"
                                        << "admin"
                                        << "Secret" << false << "Unable to connect"
                                        << ""
                                        << ""
                                        << "Access is denied." << qint64(wmi::AccessDenied);
        // A computer that does not answer and one that does not exist fail in the same way.
        QTest::newRow("unreachable computer")
            << false << "LAB"
            << "SRV02"
            << ""
            << "" << false << "Unable to connect"
            << ""
            << ""
            << "The RPC server is unavailable." << qint64(wmi::RpcServerUnavailable);
        QTest::newRow("unknown computer")
            << false << "LAB"
            << "NOSUCH"
            << ""
            << "" << false << "Unable to connect"
            << ""
            << ""
            << "The RPC server is unavailable." << qint64(wmi::RpcServerUnavailable);
    }
    // Both passwords used in the rows contain "ecret", so the final loop catches either one if it
    // reaches the activity list.
    void connect() {
        QFETCH(bool, other);
        QFETCH(QString, domain);
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, connected);
        QFETCH(QString, panel1);
        QFETCH(QString, panel4);
        QFETCH(QString, userPassed);
        QFETCH(QString, progressLabel);
        QFETCH(qint64, errorNumber);

        connectTo(server, domain, user, password, other);

        // A failed attempt must leave isConnected false even though the panels show a result.
        QCOMPARE(m_w->isConnected(), connected);
        QCOMPARE(panel(1), panel1);
        QCOMPARE(panel(4), panel4);
        QCOMPARE(child<QLabel>("ProgressLabel1")->text(), progressLabel);
        QCOMPARE(m_w->panel()->lastErrorNumber(), errorNumber);
        // Shape1 is shown while disconnected and Shape2 while connected, never both.
        QCOMPARE(child<ui::Lamp>("Shape1")->isVisible(), !connected);
        QCOMPARE(child<ui::Lamp>("Shape2")->isVisible(), connected);
        QCOMPARE(m_w->panel()->services().isNull(), !connected);
        if (connected) {
            QCOMPARE(m_w->panel()->services().user(), userPassed);
            // The four services that the fixture gives SRV01.
            QCOMPARE(m_w->list()->count(), 4);
        } else {
            QCOMPARE(m_w->list()->count(), 0);
            // After a failure, panels 2 and 3 stay empty.
            QVERIFY(panel(2).isEmpty() && panel(3).isEmpty());
        }
        // The password never shows in a panel or in the activity list.
        for (const QString& row : activity())
            QVERIFY(!row.contains(QLatin1String("ecret")));
    }

    // All five lines carry the same time because the fixture fixes the clock, so this checks their
    // order and format.
    void statusTextsComeInOrderWithTheirTime() {
        connectTo(QStringLiteral("SRV01"), QStringLiteral("LAB"));
        QCOMPARE(activity(), QStringList({"12/11/2011 14:05:09 Connecting...",
                                          "12/11/2011 14:05:09 Current session",
                                          "12/11/2011 14:05:09 Connected",
                                          "12/11/2011 14:05:09 Enumerating service(s)...",
                                          "12/11/2011 14:05:09 Service listing done"}));
        // The selection follows the newest line, which is the last one since rows count from 1.
        QCOMPARE(m_w->activityList()->selectedItem(), m_w->activityList()->count());
    }

    // A successful connection followed by a refused one must not leave the first connection in
    // force.
    void wrongPasswordLeavesTheWindowDisconnected() {
        connectTo(QStringLiteral("SRV01"), QStringLiteral("LAB"));
        connectTo(QStringLiteral("SRV01"), QStringLiteral("LAB"), QStringLiteral("admin"),
                  QStringLiteral("bad"), true);
        QVERIFY(!m_w->isConnected());
        // Refreshing after the failure finds no connection and says so rather than listing the
        // earlier server's services.
        m_w->RefreshSvc_Load();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QCOMPARE(m_w->list()->count(), 0);
    }

    // Each connect replaces the previous connection, and a failed one leaves the window
    // disconnected rather than still on SRV03.
    void reconnectToAnotherComputerReplacesTheFirst() {
        connectTo(QStringLiteral("SRV01"), QStringLiteral("LAB"));
        QCOMPARE(m_w->list()->count(), 4);
        connectTo(QStringLiteral("SRV03"), QStringLiteral("LAB"));
        QVERIFY(m_w->isConnected());
        QCOMPARE(m_w->panel()->services().computerName(), QStringLiteral("SRV03"));
        QCOMPARE(m_w->list()->count(), 1);
        QCOMPARE(m_w->list()->text(1), QStringLiteral("O'Brien's agent"));
        connectTo(QStringLiteral("SRV02"), QStringLiteral("LAB"));
        QVERIFY(!m_w->isConnected());
        QCOMPARE(panel(1), QStringLiteral("Unable to connect"));
        QVERIFY(child<ui::Lamp>("Shape1")->isVisible());
    }

    // Disconnecting resets the services, the list, panels 1 and 4, the progress bar and both
    // lamps.
    void disconnectClearsAndSaysSo() {
        connectTo(QStringLiteral("SRV01"), QStringLiteral("LAB"));
        child<QPushButton>("Disconnect")->click();
        QVERIFY(!m_w->isConnected());
        QVERIFY(m_w->panel()->services().isNull());
        QCOMPARE(m_w->list()->count(), 0);
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QCOMPARE(panel(4), QString());
        QCOMPARE(child<QProgressBar>("xpProgress1")->value(), 0);
        QVERIFY(child<ui::Lamp>("Shape1")->isVisible());
        QVERIFY(!child<ui::Lamp>("Shape2")->isVisible());
    }

    // Switching back to Option1 hides the credential boxes but keeps what was typed in them.
    void optionsShowAndHideTheCredentialBoxes() {
        QVERIFY(child<QRadioButton>("Option1")->isChecked());
        QVERIFY(!child<QLineEdit>("txtUsername")->isVisible());
        child<QRadioButton>("Option3")->click();
        QVERIFY(child<QLineEdit>("txtUsername")->isVisible());
        QVERIFY(child<QLineEdit>("txtPassword")->isVisible());
        QCOMPARE(child<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
        child<QLineEdit>("txtUsername")->setText(QStringLiteral("admin"));
        child<QRadioButton>("Option1")->click();
        QVERIFY(!child<QLineEdit>("txtUsername")->isVisible());
        QVERIFY(!child<QLineEdit>("txtPassword")->isVisible());
        QCOMPARE(child<QLineEdit>("txtUsername")->text(), QStringLiteral("admin"));
    }

    // The server lists hold only SRV01 and SRV02, the computers with a browse entry. When the
    // browse service is down, only the domain list fails.
    void browseBoxes_data() {
        QTest::addColumn<QString>("browseFault");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QStringList>("domains");
        QTest::addColumn<QString>("domainPanel4");
        QTest::addColumn<QStringList>("servers");
        QTest::addColumn<QString>("serverPanel4");
        QTest::newRow("both found")
            << ""
            << "LAB" << QStringList{"LAB", "BRANCH"} << "" << QStringList{"SRV01", "SRV02"} << "";
        // Note the trailing space in the server browse's message, which the domain browse's
        // message in the next row lacks.
        QTest::newRow("unreachable domain") << ""
                                            << "BRANCH" << QStringList{"LAB", "BRANCH"} << ""
                                            << QStringList{} << "Domain unreachable! ";
        QTest::newRow("browse service down") << "unavailable"
                                             << "LAB" << QStringList{} << "Domain unreachable!"
                                             << QStringList{"SRV01", "SRV02"} << "";
    }
    // The "stale" item shows that browsing replaces the server box's list instead of adding to it.
    void browseBoxes() {
        QFETCH(QString, browseFault);
        QFETCH(QString, domain);
        QFETCH(QStringList, domains);
        QFETCH(QString, domainPanel4);
        QFETCH(QStringList, servers);
        QFETCH(QString, serverPanel4);
        // Set on the loaded network after the fixture has written it, just before the first
        // browse.
        if (!browseFault.isEmpty()) simnet::network().workstation().browseFault = browseFault;
        auto* domainBox = child<ui::ComboBox>("ComboDomaine");
        auto* serverBox = child<ui::ComboBox>("ComboServer");
        serverBox->addItemText(QStringLiteral("stale"));

        // Focus is what starts the domain browse.
        domainBox->simulateFocus();
        QStringList got;
        for (int i = 0; i < domainBox->count(); ++i)
            got << domainBox->itemText(i);
        QCOMPARE(got, domains);
        QCOMPARE(panel(4), domainPanel4);
        // Filling the list selects nothing.
        QCOMPARE(domainBox->listIndex(), -1);

        domainBox->setText(domain);
        serverBox->simulateFocus();
        got.clear();
        for (int i = 0; i < serverBox->count(); ++i)
            got << serverBox->itemText(i);
        QCOMPARE(got, servers);
        // When the server browse writes no message, panel 4 keeps the one from the domain browse.
        QCOMPARE(panel(4), serverPanel4.isEmpty() ? domainPanel4 : serverPanel4);
    }

    // The server box never picks a computer by itself: completion, or a case-free match on
    // Enter or on leaving the box, turned a typed "srv0" into SRV01 and "srv01" into SRV01.
    void typedServerIsUsedAsTyped_data() {
        // Each typed text must reach the connection unchanged; whether it connects then depends
        // only on the network's own lookup.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("connected");
        QTest::newRow("prefix of a listed computer") << "srv0" << false;
        QTest::newRow("listed computer in other case") << "srv01" << true;
        QTest::newRow("text of a listed item") << "SRV01" << true;
    }
    void typedServerIsUsedAsTyped() {
        QFETCH(QString, typed);
        QFETCH(bool, connected);
        auto* serverBox = child<ui::ComboBox>("ComboServer");
        child<ui::ComboBox>("ComboDomaine")->setText(QStringLiteral("LAB"));
        // The user clicks into the box: it has the focus while typing, and the browse fills
        // its list with SRV01 and SRV02.
        QApplication::setActiveWindow(m_w->window());
        serverBox->setFocus(Qt::MouseFocusReason);
        QVERIFY(serverBox->lineEdit()->hasFocus());
        // Two items show that the mouse focus ran the browse.
        QCOMPARE(serverBox->count(), 2);
        // Any item picked by the box itself would show up as a clickedItem signal.
        QSignalSpy picked(serverBox, &ui::ComboBox::clickedItem);

        // Return and then leaving the box are the two points where a match could replace the typed
        // text.
        QTest::keyClicks(serverBox->lineEdit(), typed);
        QTest::keyClick(serverBox->lineEdit(), Qt::Key_Return);
        // Sent directly, so the box sees focus leave without another widget having to take it.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(serverBox->lineEdit(), &leave);
        child<QPushButton>("butConnect")->click();

        // The text stays as typed, with no list item selected and no click signalled.
        QCOMPARE(serverBox->text(), typed);
        QCOMPARE(serverBox->listIndex(), -1);
        QCOMPARE(picked.count(), 0);
        QCOMPARE(m_w->isConnected(), connected);
        if (connected) {
            // The connection keeps the typed case, and so does the log name: the date 12112011
            // comes from the fixed clock in the same month-first order as the activity times.
            QCOMPARE(m_w->panel()->connectedServer(), typed);
            QVERIFY(QFile::exists(
                m_fx->folder().file("Inventory/Service/" + typed + "-12112011Services.log")));
        } else {
            QCOMPARE(panel(1), QStringLiteral("Unable to connect"));
            QCOMPARE(child<QLabel>("ProgressLabel1")->text(),
                     QStringLiteral("The RPC server is unavailable."));
        }
    }

    // Each label's text ends before its box, with room between them.
    void labelsClearOfTheirBoxes() {
        // Option3 shows the username and password boxes, so all four pairs are laid out when
        // measured.
        child<QRadioButton>("Option3")->click();
        const struct {
            const char* label;
            const char* box;
        } pairs[] = {{"lblDomain", "ComboDomaine"},
                     {"lblServer", "ComboServer"},
                     {"lblUsername", "txtUsername"},
                     {"lblPassword", "txtPassword"}};
        for (const auto& p : pairs) {
            const QLabel* label = child<QLabel>(p.label);
            const QWidget* box = child<QWidget>(p.box);
            // Where the label's text actually ends, which can come before the label's own right
            // edge.
            const int textEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text());
            // At least 4 pixels between the text and its box.
            QVERIFY2(textEnd + 4 <= box->x(), p.label);
            // The label's whole widget must also stay left of its box, not just its text.
            QVERIFY2(label->geometry().right() < box->x(), p.label);
        }
    }

    void layoutFollowsTheWindowSize() {
        // At 8000 twips wide the list is 6575 twips wide, and the progress bar keeps 2100 twips.
        m_w->resize(ui::twipsToPixels(8000), ui::twipsToPixels(9000));
        QCOMPARE(m_w->list()->width(), ui::twipsToPixels(6575));
        QCOMPARE(child<QProgressBar>("xpProgress1")->width(), ui::twipsToPixels(2100));
        // Too narrow a window stops the layout without touching the sizes.
        const int listHeight = m_w->list()->height();
        // At 1200 twips wide the layout gives up and the list keeps the height it had.
        m_w->resize(ui::twipsToPixels(1200), ui::twipsToPixels(9000));
        QCOMPARE(m_w->list()->height(), listHeight);
    }
};

// Creates the application that the widgets need and runs every private slot as a test.
QTEST_MAIN(TestConnectionPanel)
#include "tst_connectionpanel.moc"
