// The discovery-mode dialogs: their texts, the keyboard, and the choice each records in its
// inventory window's flags, from every state of the flags, by either button and either option.
#include "BrowserFixture.h"

#include "ui/Dialogs.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using discovery::DiscoveryChoice;

class TestChoice : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fx = std::make_unique<BrowserFixture>(); }
    void cleanup() { m_fx.reset(); }

    void windowTexts_data();
    void windowTexts();
    void flags_data();
    void flags();
    void startsAtTheBrowserEveryTime();
    void keyboard_data();
    void keyboard();

private:
    // The owner's dialog, new, as the window's "Discover" makes it for one showing.
    static std::unique_ptr<QDialog> make(const QString& owner) {
        return std::unique_ptr<QDialog>(ui::Dialogs::create(owner + "_Choice", nullptr));
    }
    // Shows a new dialog of the owner modally and deletes it when it has closed.
    void showModal(const QString& owner) {
        std::unique_ptr<QDialog> choice = make(owner);
        QVERIFY(choice);
        ui::interaction().showModal(choice.get());
        QVERIFY(!choice->isVisible());
    }

    // Shows the owner's dialog modally, as the window's "Discover" does; the script picks the
    // option ('B' or 'S', or none) and clicks the button.
    void discover(const QString& owner, QChar option, const QString& button) {
        m_fx->dialogs().modalScripts << [option, button](QWidget* w) {
            auto* choice = qobject_cast<DiscoveryChoice*>(w);
            QVERIFY(choice);
            if (option == 'B') choice->BrowseNetwork->click();
            if (option == 'S') choice->ScanNetwork->click();
            choice->findChild<QPushButton*>(button)->click();
        };
        showModal(owner);
        QVERIFY(m_fx->dialogs().modalScripts.isEmpty());
    }

    std::unique_ptr<BrowserFixture> m_fx;
};

void TestChoice::windowTexts_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("caption");

    QTest::newRow("users") << "FullInvUser"
                           << " Discovery  mode";
    QTest::newRow("disk") << "FullInvDisk"
                          << " Discovery mode";
    QTest::newRow("hardware") << "FullInvHardware"
                              << " Discovery mode";
    QTest::newRow("software") << "FullInvSoft"
                              << " Discovery mode";
    QTest::newRow("jobs") << "FullInvSchedJob"
                          << " Dsicovery mode";
    QTest::newRow("os") << "FullInvOS"
                        << " Discovery mode";
    QTest::newRow("registry software") << "FullInvSoftReg"
                                       << " Discovery mode";
    QTest::newRow("policy") << "FullInvRSOP"
                            << " Discovery mode";
}

void TestChoice::windowTexts() {
    QFETCH(QString, owner);
    QFETCH(QString, caption);

    const std::unique_ptr<QDialog> dialog = make(owner);
    auto* choice = qobject_cast<DiscoveryChoice*>(dialog.get());
    QVERIFY(choice);
    QCOMPARE(choice->objectName(), owner + "_Choice");
    QCOMPARE(choice->windowTitle(), caption);
    QCOMPARE(choice->BrowseNetwork->text(), QStringLiteral("Network browser"));
    QCOMPARE(choice->ScanNetwork->text(), QStringLiteral("IP scanner /  AD Scanner"));
    QCOMPARE(choice->CmdClose->text(), QStringLiteral("Select"));
    QCOMPARE(choice->CmdCancel->text(), QStringLiteral("Cancel"));
    // A dialog of its own, not a child window of the main window: Select is its default
    // button, and the keyboard starts at the first option.
    QVERIFY(choice->isWindow());
    QVERIFY(choice->CmdClose->isDefault());
    QCOMPARE(choice->focusWidget(), choice->BrowseNetwork);
}

void TestChoice::flags_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("before"); // "00", "10" (browser open), "01" (scanner open)
    QTest::addColumn<QChar>("option");   // 'B' BrowseNetwork, 'S' ScanNetwork
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");

    // Every window once at least, so that each finds its own browser and scanner by name.
    const QStringList owners = {"FullInvDisk", "FullInvSoftReg",  "FullInvRSOP", "FullInvUser",
                                "FullInvSoft", "FullInvSchedJob", "FullInvOS",   "FullInvHardware"};
    int n = 0;
    for (const char* before : {"00", "10", "01"}) {
        for (const QChar option : {QChar('B'), QChar('S')}) {
            for (const char* button : {"CmdClose", "CmdCancel"}) {
                QString after = QString::fromLatin1(before);
                if (QLatin1String(button) == QLatin1String("CmdClose"))
                    after = option == 'B' ? "10" : "01";
                const QString owner = owners[n++ % owners.size()];
                QTest::addRow("%s %s %c %s", before, qPrintable(owner), option.toLatin1(), button)
                    << owner << QString::fromLatin1(before) << option << QString::fromLatin1(button)
                    << after;
            }
        }
    }
}

void TestChoice::flags() {
    QFETCH(QString, owner);
    QFETCH(QString, before);
    QFETCH(QChar, option);
    QFETCH(QString, button);
    QFETCH(QString, after);

    FakeInventoryHost* h = BrowserFixture::host(owner);
    const QString browserName = h->browserDialogName();
    const QString scannerName = h->scannerDialogName();
    // The discovery window of the earlier choice is open, as "Discover" left it.
    if (before == "10") m_fx->openBrowser(owner);
    if (before == "01") {
        h->FullInvBScan = 1;
        QVERIFY(ui::Forms::openByName(scannerName));
    }
    QPointer<ui::Form> browser = ui::Forms::findByName(browserName);
    QPointer<ui::Form> scanner = ui::Forms::findByName(scannerName);

    discover(owner, option, button);

    QCOMPARE(QString::number(h->FullInvBrowse) + QString::number(h->FullInvBScan), after);
    // The dialog opens nothing itself; it closes the other discovery window only, and the one
    // already chosen stays as it was (not loaded again).
    QCOMPARE(ui::Forms::findByName(browserName), after == "10" ? browser.data() : nullptr);
    QCOMPARE(ui::Forms::findByName(scannerName), after == "01" ? scanner.data() : nullptr);
    if (after == "10" && before == "10") QVERIFY(browser);
    if (after == "01" && before == "01") QVERIFY(scanner);
}

void TestChoice::startsAtTheBrowserEveryTime() {
    FakeInventoryHost* h = BrowserFixture::host("FullInvSchedJob");
    discover("FullInvSchedJob", 'S', "CmdClose");
    QCOMPARE(h->FullInvBScan, 1);
    // No scanner came up (the window's command would open it): the flag alone says "scanner".
    // The next choice of the browser must not leave both chosen.
    bool browseSelected = false;
    m_fx->dialogs().modalScripts << [&browseSelected](QWidget* w) {
        auto* choice = qobject_cast<DiscoveryChoice*>(w);
        browseSelected = choice->BrowseNetwork->isChecked() && !choice->ScanNetwork->isChecked();
        choice->CmdClose->click();
    };
    showModal("FullInvSchedJob");
    QVERIFY(browseSelected);
    QCOMPARE(h->FullInvBrowse, 1);
    QCOMPARE(h->FullInvBScan, 0);
}

void TestChoice::keyboard_data() {
    QTest::addColumn<QString>("before"); // flags as "Discover" finds them
    QTest::addColumn<QString>("keys");   // typed in order: F focus on ScanNetwork, S Space,
                                         // D Down, E Enter, R Return, X Escape
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("result");

    QTest::newRow("Enter selects the browser") << "01"
                                               << "E"
                                               << "10" << int(QDialog::Accepted);
    QTest::newRow("Return selects the browser") << "00"
                                                << "R"
                                                << "10" << int(QDialog::Accepted);
    QTest::newRow("Space on the scanner, then Enter") << "10"
                                                      << "FSE"
                                                      << "01" << int(QDialog::Accepted);
    QTest::newRow("Down moves to the scanner") << "00"
                                               << "DR"
                                               << "01" << int(QDialog::Accepted);
    QTest::newRow("Space on the browser keeps it") << "00"
                                                   << "SE"
                                                   << "10" << int(QDialog::Accepted);
    QTest::newRow("Escape changes nothing") << "01"
                                            << "X"
                                            << "01" << int(QDialog::Rejected);
    QTest::newRow("Escape after a move changes nothing") << "10"
                                                         << "FSX"
                                                         << "10" << int(QDialog::Rejected);
}

// What a person does at the keyboard, the dialog shown as the desktop shows it.
void TestChoice::keyboard() {
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, result);

    FakeInventoryHost* h = BrowserFixture::host("FullInvOS");
    h->FullInvBrowse = before == "10";
    h->FullInvBScan = before == "01";
    int got = -1;
    m_fx->dialogs().modalScripts << [&](QWidget* w) {
        auto* choice = qobject_cast<DiscoveryChoice*>(w);
        QVERIFY(choice);
        connect(choice, &QDialog::finished, choice, [&got](int r) { got = r; });
        choice->show();
        QVERIFY(QTest::qWaitForWindowExposed(choice));
        for (const QChar k : keys) {
            if (!choice->isVisible()) break;
            if (k == 'F') {
                choice->ScanNetwork->setFocus();
                continue;
            }
            const Qt::Key key = k == 'S'   ? Qt::Key_Space
                                : k == 'D' ? Qt::Key_Down
                                : k == 'E' ? Qt::Key_Enter
                                : k == 'R' ? Qt::Key_Return
                                           : Qt::Key_Escape;
            QTest::keyClick(choice->focusWidget(), key);
        }
    };
    showModal("FullInvOS");
    QCOMPARE(got, result);
    QCOMPARE(QString::number(h->FullInvBrowse) + QString::number(h->FullInvBScan), after);
}

QTEST_MAIN(TestChoice)
#include "tst_choice.moc"
