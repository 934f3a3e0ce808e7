// The scanner and the real inventory window meeting through the hand-over: the window's
// target list from a ping sweep and from a directory listing, and the end of the run that
// closes the scanner.
#include "platform/NetnsLab.h"
#include "platform/SilentNameServer.h"
#include "ScannerFixture.h"

#include "consoles/ConnectionPanel.h"
#include "platform/icmp/IcmpEcho.h"
#include "inventory/FullInvSoftReg.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/resolver/AddressText.h"
#include "platform/resolver/Resolver.h"
#include "ui/ComboBox.h"
#include "ui/RunPump.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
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

// Set in the copy of this program that runs inside the namespace.
constexpr char kInLab[] = "VASTELIN_SCANNER_HANDOVER_IN_LAB";

bool inLab() {
    return qEnvironmentVariableIsSet(kInLab);
}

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
    void minimisedScannerLeavesTheStatusBarInSight();
    void handOverBesideASilentNameServer();
    void silentNameServer_data();
    void silentNameServer();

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
    // Inside the namespace the machine's own resolver is asked.
    if (!inLab()) m_lookup = std::make_unique<resolver::ScopedSystemLookup>(*m_noNames);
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
    QCOMPARE(
        machine.asks,
        (QHash<QString, int>{{"127.0.9.40", times}, {"127.0.9.41", times}, {"127.0.9.42", times}}));
}

// In the console's workspace, the scanner opened over a maximised inventory window is
// maximised too; the hand-over minimises it, and during the run the window's status bar, whose
// panel 1 is at the bottom left where minimised windows lie, is not covered by it.
void TestScannerHandOver::minimisedScannerLeavesTheStatusBarInSight() {
    m_window->closeForm();
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    ui::Forms::setMainForm(nullptr, &area);
    m_window = ui::Forms::open<FullInvSoftReg>();
    QVERIFY(m_window);
    auto* windowFrame = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    QVERIFY(windowFrame);
    windowFrame->showMaximized();
    IPScanner* s = openScanner();
    QVERIFY(s);
    for (const char* a : {"127.0.9.1", "127.0.9.9"})
        s->lstGoodIP->setChecked(s->lstGoodIP->addItem(QString::fromLatin1(a)), true);

    // Looked at from the first turn of the hand-over on, a turn at every step.
    const int budget = ui::RunPump::budgetMs();
    ui::RunPump::setBudgetMs(0);
    QWidget* seen = nullptr;
    bool minimised = false;
    QTimer::singleShot(0, this, [&] {
        const QWidget* bar = m_window->statusBar();
        const QPoint panel1 = bar->mapTo(area.viewport(), QPoint(8, bar->height() / 2));
        seen = area.viewport()->childAt(panel1);
        minimised = s->parentWidget()->isMinimized();
    });
    s->xpSideMenuIPBrowser->clickItem(2, 3);
    ui::RunPump::setBudgetMs(budget);
    ui::Forms::unloadAll();
    ui::Forms::setMainForm(nullptr, nullptr);
    QVERIFY(minimised);
    QVERIFY(seen && windowFrame->isAncestorOf(seen));
}

// The hand-over with a name server that holds every query: silentNameServer, run again inside
// a namespace whose resolv.conf names it.
void TestScannerHandOver::handOverBesideASilentNameServer() {
    if (inLab()) QSKIP("the namespace's own copy runs silentNameServer only");
    NetnsLab lab(QStringLiteral("handover"));
    lab.start();
    useSilentNameServer(lab);
    REQUIRE_NETNS_LAB(lab);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInLab), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("ip"),
                {QStringLiteral("netns"), QStringLiteral("exec"), lab.client(),
                 QCoreApplication::applicationFilePath(), QStringLiteral("silentNameServer")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray out = child.readAll();
    QVERIFY2(child.exitCode() == 0 &&
                 out.count("PASS   : TestScannerHandOver::silentNameServer(") == 4,
             out.constData());
}

void TestScannerHandOver::silentNameServer_data() {
    QTest::addColumn<QString>("closed"); // the window closed while the name server is silent
    QTest::newRow("every row by its address") << "";
    QTest::newRow("inventory window closed meanwhile") << "window";
    QTest::newRow("scanner closed meanwhile") << "scanner";
    QTest::newRow("scanner's Close clicked meanwhile") << "scanner button";
}

// Every lookup waits on the name server until the turn after the console's first (which gives
// the close, if any) lets it fail, as at the resolver's time limit: the console turns
// meanwhile, each address is asked once for the whole hand-over, and a close ends it before
// anything is written. Afterwards nothing of the failures is kept.
void TestScannerHandOver::silentNameServer() {
    if (!inLab()) QSKIP("runs inside the namespace handOverBesideASilentNameServer makes");
    QFETCH(QString, closed);
    IPScanner* s = openScanner();
    QVERIFY(s);
    // Rows as a sweep leaves them (the sweep's own lookups would wait on the server too); more
    // than the lookups asked at once.
    QStringList addresses;
    for (int i = 1; i <= 70; ++i)
        addresses << QStringLiteral("127.0.60.") + QString::number(i);
    for (const QString& a : addresses)
        s->lstGoodIP->setChecked(s->lstGoodIP->addItem(a), true);
    QPointer<IPScanner> scanner(s);
    int askedAtFirstTurn = -1;
    SilentNameServer server;
    QVERIFY(server.listening());
    server.onFirstQuery = [&] {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                askedAtFirstTurn = server.queries();
                // As the window manager's close button asks.
                if (closed == QLatin1String("window") && m_window) m_window->close();
                if (closed == QLatin1String("scanner") && scanner) scanner->close();
                if (closed == QLatin1String("scanner button") && scanner)
                    scanner->CmdClose->click();
                // The lookups come back at a later turn: after the one that saw the close.
                QTimer::singleShot(0, qApp, [&] { server.release(); });
            },
            Qt::QueuedConnection);
    };

    s->xpSideMenuIPBrowser->clickItem(2, 3);
    QCoreApplication::sendPostedEvents();
    QVERIFY2(askedAtFirstTurn > 0 && askedAtFirstTurn < addresses.size(),
             qPrintable(QString::number(askedAtFirstTurn)));
    const QHash<QString, int> asked = server.asked();
    for (auto it = asked.cbegin(); it != asked.cend(); ++it)
        QVERIFY2(addresses.contains(it.key()) && it.value() == 1, qPrintable(it.key()));
    if (closed.isEmpty()) {
        QCOMPARE(asked.size(), addresses.size());
        QCOMPARE(targetList(), (addresses.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
        QCOMPARE(m_window->statusBar()->panelText(3), QStringLiteral("Inventory completed"));
        // The failure is not kept: a later lookup asks again.
        QCOMPARE(resolver::hostNameOf(addresses.first()), std::nullopt);
        QTRY_COMPARE(server.asked().value(addresses.first()), 2);
        return;
    }
    QVERIFY(asked.size() < addresses.size());
    QVERIFY(
        !QFile::exists(m_folder->file(QStringLiteral("Inventory/SoftwareReg/SelectedServer.txt"))));
    QCOMPARE(m_window && m_window->isLoaded(), closed != QLatin1String("window"));
    QCOMPARE(scanner && scanner->isLoaded(), !closed.startsWith(QLatin1String("scanner")));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestScannerHandOver test;
    QStringList arguments = app.arguments();
    // Run whole outside the namespace (as ctest runs it): silentNameServer runs in the copy inside
    // the namespace only, and are not shown skipping here.
    if (!inLab() && arguments.size() == 1)
        arguments += casesBesides(*test.metaObject(), {"silentNameServer"});
    return QTest::qExec(&test, arguments);
}
#include "tst_scannerhandover.moc"
