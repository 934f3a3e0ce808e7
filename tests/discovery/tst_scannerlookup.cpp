// The sweep's name lookups beside a name server that answers nothing until the test has seen
// what it looks for: the console turns while each lookup waits, and a close during one ends the
// sweep at the address at hand. The tests run again inside a namespace of their own whose
// resolv.conf names the silent server.
#include "platform/NetnsLab.h"
#include "platform/SilentNameServer.h"
#include "ScannerFixture.h"

#include "ui/RunPump.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

using discovery::IPScanner;

namespace {

// Set in the copy of this program that runs inside the namespace.
constexpr char kInLab[] = "VASTELIN_SCANNER_LOOKUP_IN_LAB";

bool inLab() {
    return qEnvironmentVariableIsSet(kInLab);
}

// The machine's own resolver, asked uncached, telling whether a lookup is under way.
class WatchedLookup final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32 address) override {
        const Pending p(m_pending);
        return m_sockets.nameOf(address);
    }
    resolver::NameAnswer answerOf(quint32 address) override {
        const Pending p(m_pending);
        return m_sockets.answerOf(address);
    }
    std::optional<quint32> addressOf(const QString& name) override {
        const Pending p(m_pending);
        return m_sockets.addressOf(name);
    }
    bool pending() const { return m_pending > 0; }

private:
    struct Pending {
        explicit Pending(std::atomic<int>& n) : count(n) { ++count; }
        ~Pending() { --count; }
        std::atomic<int>& count;
    };
    resolver::SocketsLookup m_sockets;
    std::atomic<int> m_pending{0};
};

// Counts paints of a window's widgets.
class PaintCount final : public QObject {
public:
    std::function<bool()> counting;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && counting()) ++paints;
        return false;
    }
};

} // namespace

class TestScannerLookup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void besideASilentNameServer();
    void sweepTurnsWhileANameIsLookedUp_data();
    void sweepTurnsWhileANameIsLookedUp();
    void closeDuringALookup_data();
    void closeDuringALookup();

private:
    std::unique_ptr<ScannerFixture> m_fx;
    // Inside the namespace the machine's own resolver is asked, uncached.
    std::unique_ptr<WatchedLookup> m_lookups;
    std::unique_ptr<resolver::ScopedSystemLookup> m_machine;
};

void TestScannerLookup::init() {
    m_fx = std::make_unique<ScannerFixture>();
    m_lookups = std::make_unique<WatchedLookup>();
    m_machine = std::make_unique<resolver::ScopedSystemLookup>(*m_lookups);
}

void TestScannerLookup::cleanup() {
    m_machine.reset();
    m_lookups.reset();
    m_fx.reset();
    ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
}

// The cases below, run again inside a namespace whose only name server is silent.
void TestScannerLookup::besideASilentNameServer() {
    if (inLab()) QSKIP("the namespace's own copy runs the cases only");
    NetnsLab lab(QStringLiteral("lookup"));
    lab.start();
    useSilentNameServer(lab);
    REQUIRE_NETNS_LAB(lab);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInLab), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"),
                                       lab.client(), QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(240000));
    const QByteArray out = child.readAll();
    QVERIFY2(child.exitCode() == 0 && out.count("PASS   : TestScannerLookup::sweepTurns") == 2 &&
                 out.count("PASS   : TestScannerLookup::closeDuringALookup(") == 7,
             out.constData());
}

void TestScannerLookup::sweepTurnsWhileANameIsLookedUp_data() {
    QTest::addColumn<bool>("sql"); // "Update SQL Server": the decision names the computer first
    QTest::newRow("host name") << false;
    QTest::newRow("host name after the SQL decision's") << true;
}

// While the first responder's lookups wait on the name server, the event loop turns and the
// window paints (a paint at every turn here) and a key typed meanwhile reaches its box as keys
// do during a sweep: the server answers (a failure, as at the resolver's time limit) only at a
// turn that has seen all three while the lookup waits. The rows come out as before: in order,
// each without a name, each address asked once per lookup.
void TestScannerLookup::sweepTurnsWhileANameIsLookedUp() {
    if (!inLab()) QSKIP("runs inside the namespace besideASilentNameServer makes");
    QFETCH(bool, sql);
    const QStringList addresses{"127.0.61.1", "127.0.61.2"};
    ScriptedEcho echo;
    for (const QString& a : addresses)
        echo.answer(a);
    IPScanner* s = m_fx->open(QStringLiteral("FullInvDisk_IPbrowser"));
    QVERIFY(s);
    ScannerFixture::candidates(s, addresses);
    if (sql) s->CheckSQLUpdate->click();
    SilentNameServer server;
    QVERIFY(server.listening());
    QPointer<QLineEdit> box(s->ipEnd(1));
    server.onFirstQuery = [&] {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                if (box)
                    QCoreApplication::postEvent(
                        box, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7"));
            },
            Qt::QueuedConnection);
    };
    // A lookup of the first responder under way.
    const auto firstLookups = [&] { return m_lookups->pending() && echo.sent.size() == 1; };
    PaintCount paints;
    paints.counting = firstLookups;
    int turns = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, this, [&] {
        if (!firstLookups()) return;
        ++turns;
        if (paints.paints > 0 && box && box->text() == QLatin1String("7")) server.release();
    });
    turn.start(0);
    s->ProgressScan->installEventFilter(&paints);
    QString typed;
    echo.onEcho = [&](const QString&) {
        if (echo.sent.size() == 2) typed = s->ipEnd(1)->text();
    };
    ui::RunPump::setBudgetMs(0);

    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QVERIFY2(server.released(),
             qPrintable(QStringLiteral("%1 turns, %2 paints").arg(turns).arg(paints.paints)));
    QCOMPARE(typed, QStringLiteral("7"));
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 1), addresses);
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 4), QStringList(2, "No Hostname"));
    QCOMPARE(ScannerFixture::panel(s, 3), QStringLiteral("IP search completed"));
    const int lookups = sql ? 2 : 1;
    QCOMPARE(server.asked(),
             (QHash<QString, int>{{"127.0.61.1", lookups}, {"127.0.61.2", lookups}}));
    if (sql)
        QCOMPARE(m_fx->host()->calls,
                 (QStringList{"Connect_Computers 127.0.61.1", "Connect_Computers 127.0.61.2"}));
}

void TestScannerLookup::closeDuringALookup_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("sql");
    QTest::addColumn<bool>("held"); // another window's run holds the close until it ends
    // The sweep started by a mouse click on the side menu, from the event loop: the click's
    // handler is on the stack while the lookup waits.
    QTest::addColumn<bool>("clicked");
    QTest::newRow("Close") << "Close" << false << false << false;
    QTest::newRow("window manager") << "window" << false << false << false;
    QTest::newRow("Close during the SQL decision's lookup") << "Close" << true << false << false;
    QTest::newRow("window manager, held by a run") << "window" << false << true << false;
    QTest::newRow("quitting, held by a run") << "quit" << false << true << false;
    QTest::newRow("Close, sweep clicked") << "Close" << false << false << true;
    QTest::newRow("window manager, sweep clicked") << "window" << false << false << true;
}

// A close given while the first responder's name is looked up ends the sweep there: nothing
// further is pinged or asked, and the window closes (or, with the close held by another run,
// keeps the rows so far and closes when that run ends).
void TestScannerLookup::closeDuringALookup() {
    if (!inLab()) QSKIP("runs inside the namespace besideASilentNameServer makes");
    QFETCH(QString, how);
    QFETCH(bool, sql);
    QFETCH(bool, held);
    QFETCH(bool, clicked);
    const QStringList addresses{"127.0.61.1", "127.0.61.2", "127.0.61.3"};
    ScriptedEcho echo;
    for (const QString& a : addresses)
        echo.answer(a);
    const QString name = QStringLiteral("FullInvDisk_IPbrowser");
    IPScanner* s = m_fx->open(name);
    QVERIFY(s);
    ScannerFixture::candidates(s, addresses);
    if (sql) s->CheckSQLUpdate->click();
    QPointer<IPScanner> scanner(s);
    SilentNameServer server;
    QVERIFY(server.listening());
    server.onFirstQuery = [&] {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                if (!scanner) return;
                if (how == QLatin1String("Close"))
                    QTest::mouseClick(scanner->CmdClose, Qt::LeftButton);
                if (how == QLatin1String("window")) scanner->close();
                // As the console's main window holds its close during a run.
                if (how == QLatin1String("quit")) ui::RunPump::holdClose(m_fx->mainWindow());
            },
            Qt::QueuedConnection);
    };
    std::optional<ui::RunPump> otherRun;
    if (held) otherRun.emplace(m_fx->host(), ui::RunPump::Input::Taken);
    // The console turns on from the close until the lookup under way comes back: the server
    // answers at a turn after the close, the lookup still waiting.
    QTimer turn;
    connect(&turn, &QTimer::timeout, this, [&] {
        const bool closed = !scanner || !scanner->isLoaded() || ui::RunPump::closeHeld(scanner);
        if (closed && m_lookups->pending()) server.release();
    });
    turn.start(0);

    if (clicked) {
        // The window closed during the click stays until the click's handler has returned:
        // its item's own release handler runs last.
        bool keptThroughTheClick = false;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            QTest::mouseClick(s->xpSideMenuIPBrowser->itemWidget(1, 4), Qt::LeftButton);
            keptThroughTheClick = scanner && !scanner->isLoaded() && scanner->isHidden();
            loop.quit();
        });
        loop.exec();
        QVERIFY(keptThroughTheClick);
        QTRY_VERIFY(!scanner);
    } else {
        s->xpSideMenuIPBrowser->clickItem(1, 4);
    }
    turn.stop();
    QVERIFY(server.released());
    QCOMPARE(echo.sent, QStringList{"127.0.61.1"});
    QCOMPARE(server.asked(), (QHash<QString, int>{{"127.0.61.1", 1}}));
    QVERIFY(!m_fx->mainWindow()->xpSideMenu1->isHidden());
    if (!held) {
        QVERIFY(!ui::Forms::findByName(name));
        QVERIFY(m_fx->host()->calls.isEmpty());
        return;
    }
    QVERIFY(scanner && scanner->isLoaded() && !scanner->isBusy());
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 1), QStringList{"127.0.61.1"});
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 4), QStringList{"No Hostname"});
    QVERIFY(ScannerFixture::panel(s, 3) != QLatin1String("IP search completed"));
    otherRun.reset();
    if (how == QLatin1String("window")) QVERIFY(!ui::Forms::findByName(name));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestScannerLookup test;
    QStringList arguments = app.arguments();
    // Run whole outside the namespace (as ctest runs it): the cases run in the copy inside the
    // namespace only, and are not shown skipping here.
    if (!inLab() && arguments.size() == 1)
        arguments += casesBesides(*test.metaObject(),
                                  {"sweepTurnsWhileANameIsLookedUp", "closeDuringALookup"});
    return QTest::qExec(&test, arguments);
}
#include "tst_scannerlookup.moc"
