// Names from outside, end to end: what reverse lookups (the simulated network's own and the
// machine's resolver over a namespace's hosts file) and the directory listing give back goes
// through the scanner's rows, the target list, the inventory run, its logs and their pages.
// A name that would split a line is no name; one that is no single file-name component names
// no log; a page shows every name as text.
#include "platform/NetnsLab.h"
#include "ScannerFixture.h"
#include "inventory/InventoryTestBase.h"

#include "discovery/ChoiceWindows.h"
#include "discovery/DiscoveryChoice.h"
#include "inventory/FullInvSoft.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using discovery::IPScanner;
using inventory::FullInvSoft;

namespace {

// Set in the copy of this program that runs inside the namespace.
constexpr char kInLab[] = "VASTELIN_DISCOVERY_NAMES_IN_LAB";

const QString kLong = QString(300, QLatin1Char('L'));
const QString kLong200 = QString(200, QLatin1Char('M'));

// The computers that answer an inventory, each with one product, by the names the lookups
// and the listing give.
QStringList inventoried() {
    return {"SRV01", "SRV A", "SRV,B",       "<b>SRV&C<b>",   "..",    "SRV/D", kLong,
            "srv a", "srv,b", "<i>srv&c<i>", kLong.left(255), "srv/d", kLong200};
}

QByteArray network() {
    QJsonArray computers;
    for (const QString& name : inventoried()) {
        const QJsonObject product{{"Caption", "P1"},
                                  {"Version", "1"},
                                  {"Vendor", "V"},
                                  {"Description", "D"},
                                  {"InstallDate", "2011"}};
        computers.append(QJsonObject{
            {"name", name},
            {"domain", "LAB"},
            {"wmi",
             QJsonObject{{"root\\cimv2", QJsonObject{{"Win32_Product", QJsonArray{product}}}},
                         {"root\\default", QJsonObject{}}}}});
    }
    QJsonArray listed;
    for (const QString& name :
         {QStringLiteral("SRV01"), QStringLiteral("SRV A"), QStringLiteral("CTL\u0001E"),
          QStringLiteral("SRV,B"), QStringLiteral("<b>SRV&C<b>"), QStringLiteral("TAB\tF"),
          QStringLiteral(".."), QStringLiteral("SRV/D"), QStringLiteral("LS\u2028G"), kLong,
          QString(2000, 'X')})
        listed.append(QJsonObject{{"name", name}, {"class", "Computer"}});
    const QJsonObject reverse{{"127.0.9.21", "srv a.lab"},       {"127.0.9.22", "srv,b.lab"},
                              {"127.0.9.23", "<i>srv&c<i>.lab"}, {"127.0.9.24", ".."},
                              {"127.0.9.25", "ctl\u0007.lab"},   {"127.0.9.26", kLong + ".lab"},
                              {"127.0.9.27", "srv/d.lab"}};
    const QJsonObject root{
        {"workstation",
         QJsonObject{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}}},
        {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}}},
        {"computers", computers},
        {"directory", QJsonObject{{"LAB", listed}}},
        {"reverse", reverse}};
    return QJsonDocument(root).toJson();
}

QByteArray lines(const QStringList& names) {
    QByteArray out;
    for (const QString& n : names)
        out += n.toUtf8() + "\r\n";
    return out;
}

} // namespace

class TestDiscoveryNames : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvSoft> m_w;
    // Outside the namespace the machine's resolver is never asked.
    NoSystemNames m_noNames;
    std::unique_ptr<resolver::ScopedSystemLookup> m_noLookups;

    IPScanner* openScanner() {
        m_fx->dialogs().modalScripts << [](QWidget* w) {
            auto* choice = qobject_cast<discovery::DiscoveryChoice*>(w);
            choice->ScanNetwork->click();
            choice->CmdClose->click();
        };
        m_w->cmdDiscovery()->click();
        return dynamic_cast<IPScanner*>(ui::Forms::findByName("FullInvSoft_IPBrowser"));
    }
    // Every found row ticked, each computer in a log of its own, "Inventory selected".
    void inventorySelected(IPScanner* s) {
        m_w->checkOneFile()->setChecked(false);
        s->xpSideMenuIPBrowser->clickItem(2, 1);
        s->xpSideMenuIPBrowser->clickItem(2, 3);
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
    }
    // "server product" of every row: the product, or "No_access" for a computer that could
    // not be inventoried.
    QStringList servers() const {
        QStringList out;
        for (const QStringList& r : m_fx->rows("Software"))
            out << r.value(3) + ' ' + r.value(4);
        return out;
    }
    QStringList logs() const {
        QStringList names = QDir(m_fx->folder().file("Inventory/Software"))
                                .entryList({"*.log"}, QDir::Files, QDir::Name);
        return names;
    }
    // The logs of these computers, and the day's no-access log when one could not be reached.
    static QStringList logNames(const QStringList& servers, bool noAccess) {
        QStringList out;
        for (const QString& s : servers)
            out << s + "-12112011Softwares.log";
        if (noAccess) out << "12112011-InvSoftwares.log";
        out.sort();
        return out;
    }
    // Every target got its rows under its name, stored whole: its product where the computer
    // answered by that name, "No_access" where it did not (an address). `logged` name a log
    // of their own.
    void checkInventory(const QStringList& targets, const QStringList& logged) {
        QCOMPARE(m_fx->folder().readFile("Inventory/Software/SelectedServer.txt"), lines(targets));
        QStringList rows;
        bool noAccess = false;
        for (const QString& t : targets) {
            const bool known = inventoried().contains(t);
            rows << t + (known ? " P1" : " No_Access");
            noAccess = noAccess || !known;
        }
        QCOMPARE(servers(), rows);
        QCOMPARE(logs(), logNames(logged, noAccess));
    }

private slots:
    void initTestCase() {
        discovery::registerChoiceDialogs();
        ui::Forms::registerWindow("FullInvSoft_IPBrowser",
                                  [] { return new discovery::FullInvSoft_IPBrowser; });
    }
    void init() {
        if (!qEnvironmentVariableIsSet(kInLab))
            m_noLookups = std::make_unique<resolver::ScopedSystemLookup>(m_noNames);
        m_fx = std::make_unique<InventoryTestBase>(QStringLiteral("Software"));
        m_fx->setNetwork(network());
        m_w = ui::Forms::open<FullInvSoft>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() {
        m_fx.reset();
        m_noLookups.reset();
    }

    void directoryNames();
    void reverseLookupNames_data();
    void reverseLookupNames();
    void pageOfAComputer_data();
    void pageOfAComputer();
};

void TestDiscoveryNames::directoryNames() {
    IPScanner* s = openScanner();
    QVERIFY(s);
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    // Names holding a control character or a line separator, or too long for a line of the
    // target list, are left out; the others are listed as they are.
    const QStringList listed{"SRV01", "SRV A", "SRV,B", "<b>SRV&C<b>", "..", "SRV/D", kLong};
    QCOMPARE(ScannerFixture::column(s->lstPing, 1), listed);
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 1), listed);
    QCOMPARE(m_fx->folder().readFile("Inventory/Software/SelectedServer.txt"), lines(listed));

    inventorySelected(s);
    // ".." and "SRV/D" name no file; a name too long for one gets none either.
    checkInventory(listed, {"SRV01", "SRV A", "SRV,B", "<b>SRV&C<b>"});
}

void TestDiscoveryNames::reverseLookupNames_data() {
    QTest::addColumn<bool>("hostsFile");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("hostNames"); // the rows' Host_name
    QTest::addColumn<QStringList>("targets");   // SelectedServer.txt
    QTest::addColumn<QStringList>("logged");    // those with a log of their own

    const QString none = QStringLiteral("No Hostname");
    QTest::newRow("network's names")
        << false << QStringList{"127.0.9.21", "127.0.9.22", "127.0.9.23", "127.0.9.24",
                                "127.0.9.25", "127.0.9.26", "127.0.9.27"}
        << QStringList{"srv a", "srv,b", "<i>srv&c<i>", none, none, kLong.left(255), "srv/d"}
        << QStringList{"srv a",      "srv,b",         "<i>srv&c<i>", "127.0.9.24",
                       "127.0.9.25", kLong.left(255), "srv/d"}
        << QStringList{"srv a", "srv,b", "<i>srv&c<i>", "127.0.9.24", "127.0.9.25"};
    QTest::newRow("hosts file")
        << true << QStringList{"192.0.2.22", "192.0.2.23", "192.0.2.24",
                               "192.0.2.25", "192.0.2.26", "192.0.2.27"}
        << QStringList{"srv,b", "<i>srv&c<i>", none, none, kLong200, "srv/d"}
        << QStringList{"srv,b", "<i>srv&c<i>", "192.0.2.24", "192.0.2.25", kLong200, "srv/d"}
        << QStringList{"srv,b", "<i>srv&c<i>", "192.0.2.24", "192.0.2.25", kLong200};
}

// The ping sweep names each responder by its reverse lookup; the hand-over writes the short
// names, the address where the lookup gave no usable name.
void TestDiscoveryNames::reverseLookupNames() {
    QFETCH(bool, hostsFile);
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, hostNames);
    QFETCH(QStringList, targets);
    QFETCH(QStringList, logged);

    const bool inLab = qEnvironmentVariableIsSet(kInLab);
    if (hostsFile && !inLab) {
        // This test again, inside a namespace whose /etc/hosts is the one written here.
        NetnsLab lab(QStringLiteral("names"));
        lab.start();
        const QByteArray hosts = "127.0.0.1 localhost\n"
                                 "192.0.2.22 srv,b.lab\n"
                                 "192.0.2.23 <i>srv&c<i>.lab\n"
                                 "192.0.2.24 ..\n"
                                 "192.0.2.25 ctl\x01.lab\n"
                                 "192.0.2.26 " +
                                 kLong200.toLatin1() +
                                 ".lab\n"
                                 "192.0.2.27 srv/d.lab\n";
        if (lab.problem().isEmpty() &&
            (!lab.writeEtcFile(lab.client(), "hosts", hosts) ||
             !lab.writeEtcFile(lab.client(), "resolv.conf", "nameserver 127.0.0.1\n") ||
             !lab.writeEtcFile(lab.client(), "nsswitch.conf", "hosts: files\n")))
            lab.setProblem(QStringLiteral("the namespace's /etc/netns files cannot be written"));
        REQUIRE_NETNS_LAB(lab);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kInLab), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"),
                                           lab.client(), QCoreApplication::applicationFilePath(),
                                           QStringLiteral("reverseLookupNames:hosts file")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitCode() == 0 &&
                     out.contains("PASS   : TestDiscoveryNames::reverseLookupNames(hosts file)"),
                 out.constData());
        return;
    }
    if (inLab && !hostsFile) QSKIP("inside the namespace only the hosts file is asked");

    // Names come from the network's own table, or inside the namespace from its hosts file.
    ScriptedEcho echo;
    for (const QString& a : addresses)
        echo.answer(a);
    IPScanner* s = openScanner();
    QVERIFY(s);
    ScannerFixture::candidates(s, addresses);
    s->xpSideMenuIPBrowser->clickItem(1, 4);
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 1), addresses);
    QCOMPARE(ScannerFixture::column(s->lstGoodIP, 4), hostNames);

    inventorySelected(s);
    checkInventory(targets, logged);
}

// The page of a computer's log: its name, in the title and in its cell, is text, and it stays
// one cell under "Server" (a blank is written as "_" in the log's computer field, a comma as
// "/").
void TestDiscoveryNames::pageOfAComputer_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cell");
    QTest::newRow("markup") << "<b>SRV&C<b>"
                            << "&lt;b&gt;SRV&amp;C&lt;b&gt;-12112011Softwares"
                            << "&lt;b&gt;SRV&amp;C&lt;b&gt;";
    QTest::newRow("comma") << "SRV,B"
                           << "SRV,B-12112011Softwares"
                           << "SRV/B";
    QTest::newRow("blank") << "SRV A"
                           << "SRV A-12112011Softwares"
                           << "SRV_A";
}

void TestDiscoveryNames::pageOfAComputer() {
    QFETCH(QString, server);
    QFETCH(QString, title);
    QFETCH(QString, cell);
    IPScanner* s = openScanner();
    QVERIFY(s);
    s->xpSideMenuIPBrowser->clickItem(1, 6);
    inventorySelected(s);
    const QString base = server + "-12112011Softwares";
    m_fx->dialogs().fileAnswers << m_fx->folder().file("Inventory/Software/" + base + ".log");
    m_w->cmdExportIE()->click();
    const QString page = QString::fromUtf8(m_fx->kindFile(base + ".htm"));
    QVERIFY(page.contains("File: " + title + "<td"));
    QStringList cells;
    static const QRegularExpression td(QStringLiteral("<td valign=top>(.*)</td>"));
    for (auto m = td.globalMatch(page); m.hasNext();)
        cells << m.next().captured(1);
    QCOMPARE(cells, (QStringList{"12/11/2011", "14:05:09", "LAB", cell, "P1", "1", "V", "2011",
                                 " Empty "}));
}

QTEST_MAIN(TestDiscoveryNames)
#include "tst_discoverynames.moc"
