// The printer user interface stand-in: its arguments, what pause and resume change on the
// simulated network, the values its pages give, and its error codes.
#include "support/TestProgramFolder.h"

#include "platform/printui/PrintUi.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/Network.h"
#include "platform/simnet/WmiClass.h"

#include <QtTest>

using printui::PrintUiOutcome;

namespace {

// PRINTSRV shares "HP 4250, floor 2" as HP4250; SRV01 and SRV04 connect to it; SRV02 is
// silent; SRV05 refuses the workstation's logon.
const QByteArray kNetwork = R"({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": [
    {"name": "PRINTSRV", "domain": "LAB", "address": "127.0.10.5", "wmi": {"root\\cimv2": {
      "Win32_OperatingSystem": [{"Name": "w", "Caption": "Windows Server"}],
      "Win32_Printer": [
        {"Name": "HP 4250, floor 2", "DeviceID": "HP 4250, floor 2", "ShareName": "HP4250",
         "PortName": "IP_1", "DriverName": "HP 4250 PCL6", "Location": "Floor 2",
         "PrinterStatus": 4, "PrinterState": 1024, "Status": "OK", "ServerName": null},
        {"Name": "Plotter", "DeviceID": "Plotter", "PortName": "IP_2", "DriverName": "Plot",
         "PrinterStatus": 3, "Status": "OK"}]}}},
    {"name": "SRV01", "domain": "LAB", "address": "127.0.10.1", "wmi": {"root\\cimv2": {
      "Win32_Printer": [
        {"Name": "\\\\PRINTSRV\\HP 4250, floor 2", "PortName": "IP_1", "PrinterStatus": 4,
         "Status": "OK", "ServerName": "\\\\PRINTSRV"}]}}},
    {"name": "SRV04", "domain": "LAB", "address": "127.0.10.4", "wmi": {"root\\cimv2": {
      "Win32_Printer": [
        {"Name": "\\\\PRINTSRV\\HP4250", "PortName": "IP_1", "PrinterStatus": 4,
         "Status": "OK", "ServerName": "\\\\PRINTSRV", "ShareName": "HP4250"}]}}},
    {"name": "SRV02", "domain": "LAB", "address": "127.0.10.2", "answers": false},
    {"name": "SRV05", "domain": "LAB", "address": "127.0.10.6", "currentLogon": false}
  ]})";

const QString kEntry = QStringLiteral("printui.dll,PrintUIEntry");

} // namespace

// init loads kNetwork before every test, so each test starts from the same printer states whatever
// an earlier pause changed.
class TestPrintUi : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;

    // One property of a printer, by index in the computer's Win32_Printer class, as text.
    // "<absent>" marks a property the instance does not have, which keeps an unset PrinterState
    // apart from any real value.
    static QString value(const QString& computer, int printer, const char* property) {
        const simnet::Instance& p = simnet::network().resolveServer(computer)->findClass(
            "", u"Win32_Printer")->at(printer);
        const QVariant* v = p.find(QString::fromLatin1(property));
        return v ? v->toString() : QStringLiteral("<absent>");
    }
    // PrinterStatus, Status and PrinterState in that order; for example {"4", "OK", "1024"} for
    // the running shared queue.
    static QStringList states(const QString& computer, int printer) {
        return {value(computer, printer, "PrinterStatus"), value(computer, printer, "Status"),
                value(computer, printer, "PrinterState")};
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        simnet::loadNetwork(kNetwork);
    }
    void cleanup() {
        m_folder.reset();
        simnet::reloadNetwork();
    }

    // Pausing the queue by its printer name sets PrinterStatus 1 and Degraded on the queue and on
    // both connections: SRV01 names it by printer name, SRV04 by share name. PrinterState becomes
    // 1 on the queue only, and Plotter is untouched.
    void pauseReachesTheQueueAndItsConnections() {
        const QStringList running{"4", "OK", "1024"};
        // Paused through one connection: the queue and every connection to it.
        auto o = printui::run({kEntry, "/Xs", "/n", "\\\\SRV01\\\\PRINTSRV\\HP 4250, floor 2", "status", "Pause"});
        QCOMPARE(o.exitCode, 1801); // a connection is named by its own path, not through SRV01
        o = printui::run({kEntry, "/Xs", "/n", "\\\\PRINTSRV\\HP 4250, floor 2", "status", "pause"});
        QCOMPARE(o.kind, PrintUiOutcome::Kind::StatusSet);
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(states("PRINTSRV", 0), QStringList({"1", "Degraded", "1"}));
        QCOMPARE(states("SRV01", 0), QStringList({"1", "Degraded", "<absent>"}));
        QCOMPARE(states("SRV04", 0), QStringList({"1", "Degraded", "<absent>"}));
        QCOMPARE(states("PRINTSRV", 1), QStringList({"3", "OK", "<absent>"})); // another queue

        // Pausing twice keeps what resuming gives back.
        printui::run({kEntry, "/Xs", "/n", "\\\\PRINTSRV\\HP4250", "status", "PAUSE"});
        // A second pause through the share name, then one resume, must bring back the queue's 4,
        // OK and 1024. The connections return to 4 and OK and never gain a PrinterState.
        o = printui::run({kEntry, "/Xs", "/n", "\\\\PRINTSRV\\HP4250", "status", "Resume"});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(states("PRINTSRV", 0), running);
        QCOMPARE(states("SRV01", 0), QStringList({"4", "OK", "<absent>"}));
        QCOMPARE(states("SRV04", 0), QStringList({"4", "OK", "<absent>"}));
    }

    // Each mode returns a kind, a title and name/value pairs. Settings for the paused Plotter
    // report Paused Yes. The server page counts both queues and joins their ports with ", ".
    void pagesGiveTheValues() {
        auto o = printui::run({kEntry, "/p", "/n", "\\\\PRINTSRV\\HP 4250, floor 2"});
        QCOMPARE(o.kind, PrintUiOutcome::Kind::PrinterProperties);
        QCOMPARE(o.title, QStringLiteral("\\\\PRINTSRV\\HP 4250, floor 2 Properties"));
        QVERIFY(o.values.contains({"Location", "Floor 2"}));
        QVERIFY(o.values.contains({"Share name", "HP4250"}));

        printui::run({kEntry, "/Xs", "/n", "\\\\PRINTSRV\\Plotter", "status", "Pause"});
        o = printui::run({kEntry, "/Xg", "/n", "\\\\PRINTSRV\\Plotter"});
        QCOMPARE(o.kind, PrintUiOutcome::Kind::PrinterSettings);
        QVERIFY(o.values.contains({"DriverName", "Plot"}));
        QVERIFY(o.values.contains({"Paused", "Yes"}));

        o = printui::run({kEntry, "/s", "/t1", "/n", "\\\\PRINTSRV"});
        QCOMPARE(o.kind, PrintUiOutcome::Kind::ServerProperties);
        QVERIFY(o.values.contains({"Operating system", "Windows Server"}));
        QVERIFY(o.values.contains({"Printers", "2"}));
        QVERIFY(o.values.contains({"Ports", "IP_1, IP_2"}));
    }

    // Malformed arguments give 87: another entry, no /n, two modes, or an unknown verb. A printer
    // not found on a reachable server gives 1801, an empty name included. A silent or unknown
    // computer gives 1722, and SRV05 refusing the logon gives 5.
    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("another entry") << QStringList{"shell32.dll,Control_RunDLL", "/p", "/n", "\\\\PRINTSRV\\Plotter"} << 87;
        QTest::newRow("no printer named") << QStringList{kEntry, "/p"} << 87;
        QTest::newRow("two modes") << QStringList{kEntry, "/p", "/Xg", "/n", "\\\\PRINTSRV\\Plotter"} << 87;
        QTest::newRow("unknown status verb") << QStringList{kEntry, "/Xs", "/n", "\\\\PRINTSRV\\Plotter", "status", "Purge"} << 87;
        QTest::newRow("unknown printer") << QStringList{kEntry, "/p", "/n", "\\\\PRINTSRV\\Nothing"} << 1801;
        QTest::newRow("server without printer") << QStringList{kEntry, "/p", "/n", "\\\\PRINTSRV\\"} << 1801;
        QTest::newRow("silent computer") << QStringList{kEntry, "/p", "/n", "\\\\SRV02\\Any"} << 1722;
        QTest::newRow("unknown computer") << QStringList{kEntry, "/s", "/t1", "/n", "\\\\NOWHERE"} << 1722;
        QTest::newRow("logon refused") << QStringList{kEntry, "/s", "/t1", "/n", "\\\\SRV05"} << 5;
    }
    // Every failure returns kind Failed with non-empty error text. It still logs exactly one
    // rundll32 command, holding the arguments as given and the same exit code.
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        const PrintUiOutcome o = printui::run(arguments);
        QCOMPARE(o.kind, PrintUiOutcome::Kind::Failed);
        QCOMPARE(o.exitCode, code);
        QVERIFY(!o.errorText.isEmpty());
        const auto& log = simnet::network().commandLog();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().program, QStringLiteral("rundll32"));
        QCOMPARE(log.first().arguments, arguments);
        QCOMPARE(log.first().exitCode, code);
    }
};

QTEST_MAIN(TestPrintUi)
#include "tst_printui.moc"
