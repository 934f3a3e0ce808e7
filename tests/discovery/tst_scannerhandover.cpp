// The scanner and the real inventory window meeting through the hand-over: the window's
// target list from a ping sweep and from a directory listing, and the end of the run that
// closes the scanner.
#include "ScannerFixture.h"

#include "consoles/ConnectionPanel.h"
#include "platform/icmp/IcmpEcho.h"
#include "inventory/FullInvSoftReg.h"
#include "platform/db/SchemaInstaller.h"
#include "ui/ComboBox.h"

#include <QCheckBox>
#include <QtTest>

#include <memory>
#include <mutex>

using discovery::IPScanner;
using inventory::FullInvSoftReg;

namespace {

// The machine's resolver: a name for some addresses, none for the rest; asked from any thread.
class MachineNames final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const QString dotted = icmp::dottedAddress(address);
        ++asks[dotted];
        if (dotted == QLatin1String("127.0.9.40")) return QStringLiteral("pc40.lab.example");
        if (dotted == QLatin1String("127.0.9.42")) return QStringLiteral("pc42");
        return std::nullopt;
    }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
    QHash<QString, int> asks;

private:
    std::mutex m_mutex;
};

} // namespace

class TestScannerHandOver : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pingSweepRunWritesHostNames();
    void directoryRunFromTheListingsFile();
    void namesFromTheMachineResolver_data();
    void namesFromTheMachineResolver();

private:
    // The scanner as the window's "Discover" opens it once scanning was chosen.
    IPScanner* openScanner() {
        m_window->FullInvBScan = 1;
        return dynamic_cast<IPScanner*>(
            ui::Forms::openByName(QStringLiteral("FullInvSoftReg_IPbrowser")));
    }
    QByteArray targetList() {
        return m_folder->readFile(QStringLiteral("Inventory/SoftwareReg/SelectedServer.txt"));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    std::unique_ptr<NoSystemNames> m_noNames;
    std::unique_ptr<resolver::ScopedSystemLookup> m_lookup;
    QPointer<FullInvSoftReg> m_window;
};

void TestScannerHandOver::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    m_dialogs = std::make_unique<ScriptedInteraction>();
    m_noNames = std::make_unique<NoSystemNames>();
    m_lookup = std::make_unique<resolver::ScopedSystemLookup>(*m_noNames);
    db::SchemaInstaller::createDatabase(
        m_folder->file(QStringLiteral("Inventory/Inventory.sqlite")), QString());
    m_folder->writeNetwork(ScannerFixture::network());
    simnet::reloadNetwork();
    ui::Forms::registerWindow(QStringLiteral("FullInvSoftReg_IPbrowser"),
                              [] { return new discovery::FullInvSoftReg_IPbrowser; });
    m_window = ui::Forms::open<FullInvSoftReg>();
    QVERIFY(m_window);
}

void TestScannerHandOver::cleanup() {
    ui::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_lookup.reset();
    m_dialogs.reset();
    m_folder.reset();
    simnet::reloadNetwork();
}

void TestScannerHandOver::pingSweepRunWritesHostNames() {
    ScriptedEcho echo;
    for (const char* a : {"127.0.9.1", "127.0.9.9", "127.0.9.2"})
        echo.answer(QString::fromLatin1(a));
    IPScanner* s = openScanner();
    QVERIFY(s);
    QVERIFY(m_window->blFromIP);
    ScannerFixture::candidates(s, {"127.0.9.1", "127.0.9.9", "127.0.9.2"});
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(s->lstGoodIP->count(), 3);
    s->xpSideMenuIPBrowser->clickItem(2, 1);
    s->lstGoodIP->setChecked(3, false);

    s->xpSideMenuIPBrowser->clickItem(2, 3);
    // Host names, the unnamed responder by its address; the run closed the scanner.
    QCOMPARE(targetList(), QByteArray("srv01\r\n127.0.9.9\r\n"));
    QVERIFY(!ui::Forms::findByName(QStringLiteral("FullInvSoftReg_IPbrowser")));
    QCOMPARE(m_window->FullInvBScan, 0);
    QCOMPARE(m_window->statusBar()->panelText(3), QStringLiteral("Inventory completed"));
}

void TestScannerHandOver::directoryRunFromTheListingsFile() {
    m_window->panel()->comboDomaine()->setText(QStringLiteral("LAB"));
    IPScanner* s = openScanner();
    QVERIFY(s);
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    QVERIFY(m_window->blFromAD);
    QCOMPARE(targetList(), QByteArray("SRV02\r\nSRV01\r\nSRV06\r\n"));
    // "Inventory From File": the listing's file as it stands, whatever the ticks.
    s->CheckReadFileBox->setChecked(true);
    s->xpSideMenuIPBrowser->clickItem(2, 3);
    QCOMPARE(targetList(), QByteArray("SRV02\r\nSRV01\r\nSRV06\r\n"));
    QVERIFY(!ui::Forms::findByName(QStringLiteral("FullInvSoftReg_IPbrowser")));
    QVERIFY(!m_window->blFromAD);
    QCOMPARE(m_window->statusBar()->panelText(3), QStringLiteral("Inventory completed"));
}

void TestScannerHandOver::namesFromTheMachineResolver_data() {
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("kept from the sweep") << false;
    QTest::newRow("asked again, all at once") << true;
}

// One name per ticked row, as the lookups give them, whether the sweep's answers are still
// kept or the window has to ask again; the machine's resolver is asked once per address each
// time, never per row.
void TestScannerHandOver::namesFromTheMachineResolver() {
    QFETCH(bool, forgotten);
    MachineNames machine;
    resolver::CachedLookup kept(machine);
    resolver::ScopedSystemLookup lookup(kept);
    const QStringList addresses{"127.0.9.40", "127.0.9.1", "127.0.9.41", "127.0.9.42"};
    ScriptedEcho echo;
    for (const QString& a : addresses)
        echo.answer(a);
    IPScanner* s = openScanner();
    QVERIFY(s);
    ScannerFixture::candidates(s, addresses);
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    s->xpSideMenuIPBrowser->clickItem(2, 1);
    if (forgotten) kept.forget();

    s->xpSideMenuIPBrowser->clickItem(2, 3);
    QCOMPARE(targetList(), QByteArray("pc40\r\nsrv01\r\n127.0.9.41\r\npc42\r\n"));
    const int times = forgotten ? 2 : 1;
    QCOMPARE(machine.asks, (QHash<QString, int>{
                               {"127.0.9.40", times}, {"127.0.9.41", times}, {"127.0.9.42", times}}));
}

QTEST_MAIN(TestScannerHandOver)
#include "tst_scannerhandover.moc"
