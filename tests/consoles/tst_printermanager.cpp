// The printer console: the word tables in the list and the log, the printer user interface's
// arguments and effects, the log and its page.
#include "AdminConsoleFixture.h"

#include "consoles/PrinterManagerNow.h"
#include "consoles/PrinterValuesWindow.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/WmiClass.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QtTest>

using consoles::PrinterManagerNow;
using consoles::PrinterValuesWindow;

namespace {

// Builds one Win32_Printer instance as JSON text, with the name in Name, DeviceID and Caption and
// a fixed port, driver and location. Backslashes in the name are doubled so \\PRINTSRV\Queue A
// stays valid JSON. states supplies the remaining fields verbatim.
QString printer(const QString& name, const QString& states) {
    return QStringLiteral(R"({"Name": "%1", "DeviceID": "%1", "Caption": "%1",
        "PortName": "IP_10.0.0.1", "DriverName": "Laser 4 PCL", "Location": "Room 2", %2})")
        .arg(QString(name).replace(QLatin1String("\\"), QLatin1String("\\\\")), states);
}

// A local printer whose name holds a comma and blanks. In the log the comma becomes "/" and each
// blank "_", giving Laser/_room_2.
const QString kLocal = printer(QStringLiteral("Laser, room 2"),
                               QStringLiteral(R"("DetectedErrorState": 2, "PrinterStatus": 3,
                                   "Status": "OK", "ServerName": null)"));
// A connection on SRV01 to Queue A on PRINTSRV. It lists with the server's name under Server_Name,
// and its PrinterStatus 4 shows as Printing.
const QString kConnection = printer(QStringLiteral("\\\\PRINTSRV\\Queue A"),
                                    QStringLiteral(R"("DetectedErrorState": 2, "PrinterStatus": 4,
                                        "Status": "OK", "ServerName": "\\\\PRINTSRV")"));
// The print server holding "Queue A".
const QString kPrintServer = QStringLiteral(
    R"({"name": "PRINTSRV", "domain": "LAB", "address": "127.0.10.5",
        "wmi": {"root\\cimv2": {"Win32_Printer": [)") +
    printer(QStringLiteral("Queue A"), QStringLiteral(R"("ShareName": "QUEUEA",
        "DetectedErrorState": 2, "PrinterStatus": 4, "Status": "OK", "ServerName": null)")) +
    QStringLiteral("]}}}");

// Wraps printer objects in a Win32_Printer class, the class SRV01 answers with in these tests. An
// empty list gives the class with no instances.
QString printers(const QStringList& items) {
    return QStringLiteral(R"({"Win32_Printer": [%1]})").arg(items.join(QStringLiteral(",")));
}

// The first argument of every printer user interface command, naming the entry rundll32 runs.
const QString kEntry = QStringLiteral("printui.dll,PrintUIEntry");

} // namespace

// init opens the console on a fixture holding both printers. Connecting to SRV01 lists them and
// writes the log file that log() reads.
class TestPrinterManager : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminConsoleFixture> m_fx;
    QPointer<PrinterManagerNow> m_w;

    QString panel(int i) { return AdminConsoleFixture::panel(m_w, i); }
    int rowOf(const QString& name) { return AdminConsoleFixture::rowOf(m_w->list(), name); }
    void menu(const char* item) { AdminConsoleFixture::menu(m_w, item); }
    // The latest command on the simulated network as program followed by arguments, or empty when
    // none ran. Tests compare it against "rundll32" plus the expected arguments.
    QStringList lastCommand() {
        const auto& log = simnet::network().commandLog();
        if (log.isEmpty())
            return {};
        return QStringList{log.last().program} + log.last().arguments;
    }
    // Reads the listing log that connecting writes for SRV01 under Inventory/Printer.
    QByteArray log() { return m_fx->folder().readFile("Inventory/Printer/SRV01-12112011Printers.log"); }

private slots:
    void init() {
        m_fx = std::make_unique<AdminConsoleFixture>(printers({kLocal, kConnection}), kPrintServer);
        m_w = ui::Forms::open<PrinterManagerNow>();
    }
    void cleanup() { m_fx.reset(); }

    // Each row gives one printer's state fields and what the list and the log must show. The list
    // keeps blanks inside words, while the log joins them with underscores. A ServerName that is
    // null or absent lists as Local_Printer.
    void words_data() {
        QTest::addColumn<QString>("states");
        QTest::addColumn<QStringList>("listed"); // Error_State, Printer_State, Status, Server_Name
        QTest::addColumn<QString>("logged");
        QTest::newRow("idle, ok, no server")
            << R"("DetectedErrorState": 2, "PrinterStatus": 3, "Status": "OK")"
            << QStringList{"No Error", "Idle", "OK", "Local_Printer"} << "No_Error Idle OK Local_Printer";
        // DetectedErrorState 12 lies past the last word (11 is Output Bin Full), and PrinterStatus
        // 0 has none either, so both list as No Info.
        QTest::newRow("out of table, Unknown, null server")
            << R"("DetectedErrorState": 12, "PrinterStatus": 0, "Status": "Unknown", "ServerName": null)"
            << QStringList{"No Info", "No Info", "Unknown", "Local_Printer"}
            << "No_Info No_Info Unknow Local_Printer";
        // Zero codes list as Unknown. Lower-case "ok" is not matched as a status word and lists as
        // No Info.
        QTest::newRow("zero, lower-case ok, empty server")
            << R"("DetectedErrorState": 0, "PrinterStatus": 2, "Status": "ok", "ServerName": "")"
            << QStringList{"Unknown", "Unknown", "No Info", "Local_Printer"}
            << "Unknown Unknown No_info No_info";
        QTest::newRow("last words, set server")
            << R"("DetectedErrorState": 11, "PrinterStatus": 7, "Status": "Pred Fail", "ServerName": "\\\\PRINTSRV")"
            << QStringList{"Output Bin Full", "Offline", "Pred Fail", "\\\\PRINTSRV"}
            << "Output_Bin_Full Offline Pred_Fail \\\\PRINTSRV";
        QTest::newRow("blanks inside words")
            << R"("DetectedErrorState": 10, "PrinterStatus": 6, "Status": "Lost Comm", "ServerName": null)"
            << QStringList{"Service Requested", "Stopped Printing", "Lost Comm", "Local_Printer"}
            << "Service_Requested Stopped_Printing Lost_Comm Local_Printer";
        QTest::newRow("all null")
            << R"("DetectedErrorState": null, "PrinterStatus": null, "Status": null, "ServerName": null)"
            << QStringList{"No Info", "No Info", "No Info", "Local_Printer"}
            << "No_Info No_Info No_info Local_Printer";
        // Codes given as strings still map: "7" lists as Door Open and "5" as Warmup.
        QTest::newRow("numbers given as text")
            << R"("DetectedErrorState": "7", "PrinterStatus": "5", "Status": "NonRecover")"
            << QStringList{"Door Open", "Warmup", "NonRecover", "Local_Printer"}
            << "Door_Open Warmup NonRecover Local_Printer";
    }
    // The network is replaced with the one printer before connecting, so row 1 and the only log
    // line belong to it. The row reads name, port, then the four state words.
    void words() {
        QFETCH(QString, states);
        QFETCH(QStringList, listed);
        QFETCH(QString, logged);
        m_fx->setNetwork(printers({printer("Laser, room 2", states)}));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(AdminConsoleFixture::row(m_w->list(), 1),
                 QStringList({"Laser, room 2", "IP_10.0.0.1"}) + listed);
        QCOMPARE(QString::fromUtf8(log()), "12/11/2011 14:05:09 LAB SRV01 Laser/_room_2 IP_10.0.0.1 " +
                                               logged + "\r\n");
        QCOMPARE(panel(3), QStringLiteral("Printer listing done"));
    }

    // Two printers give two log lines in list order. The export reads the log picked in the file
    // dialog, offered with the *Printers.log filter. It writes an .htm page of the same base name
    // beside it, with one table row per log line.
    void logAndPageOfTwoPrinters() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(log(), QByteArray("12/11/2011 14:05:09 LAB SRV01 Laser/_room_2 IP_10.0.0.1 No_Error Idle OK "
                                   "Local_Printer\r\n"
                                   "12/11/2011 14:05:09 LAB SRV01 \\\\PRINTSRV\\Queue_A IP_10.0.0.1 No_Error "
                                   "Printing OK \\\\PRINTSRV\r\n"));
        m_fx->dialogs().fileAnswers << m_fx->folder().file("Inventory/Printer/SRV01-12112011Printers.log");
        menu("ExportToHtm");
        QCOMPARE(m_fx->dialogs().asked.first().request.fileName, QStringLiteral("*Printers.log"));
        QCOMPARE(m_fx->folder().readFile("Inventory/Printer/SRV01-12112011Printers.htm"),
                 m_fx->expectedPage("printers",
                                    {"Date", "Time", "Domain", "Server", "Printer_Name", "Printer_Port",
                                     "Error_State", "Printer_State", "Status", "Server_Name"},
                                    false, "SRV01-12112011Printers",
                                    {{"12/11/2011", "14:05:09", "LAB", "SRV01", "Laser/_room_2", "IP_10.0.0.1",
                                      "No_Error", "Idle", "OK", "Local_Printer"},
                                     {"12/11/2011", "14:05:09", "LAB", "SRV01", "\\\\PRINTSRV\\Queue_A",
                                      "IP_10.0.0.1", "No_Error", "Printing", "OK", "\\\\PRINTSRV"}}));
    }

    // Each menu item maps to a mode: /p for properties, /Xg for settings, /Xs with a status verb
    // for pause and resume, and /s /t1 with the server alone for server properties. A local
    // printer is named through \\SRV01\, while a connection's name is already a full path and
    // passes as it stands. The expected verb is Pause for a local printer but pause for a
    // connection.
    void printerUiArguments_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QStringList>("arguments");
        const QString local = QStringLiteral("\\\\SRV01\\Laser, room 2");
        const QString remote = QStringLiteral("\\\\PRINTSRV\\Queue A");
        QTest::newRow("properties, local") << "PrinterProperties" << "Laser, room 2"
                                           << QStringList{kEntry, "/p", "/n", local};
        QTest::newRow("properties, \\\\") << "PrinterProperties" << remote
                                          << QStringList{kEntry, "/p", "/n", remote};
        QTest::newRow("setting, local") << "PrinterSetting" << "Laser, room 2"
                                        << QStringList{kEntry, "/Xg", "/n", local};
        QTest::newRow("setting, \\\\") << "PrinterSetting" << remote << QStringList{kEntry, "/Xg", "/n", remote};
        QTest::newRow("pause, local") << "PausePrinterSetting" << "Laser, room 2"
                                      << QStringList{kEntry, "/Xs", "/n", local, "status", "Pause"};
        QTest::newRow("pause, \\\\") << "PausePrinterSetting" << remote
                                     << QStringList{kEntry, "/Xs", "/n", remote, "status", "pause"};
        QTest::newRow("resume, local") << "StartPrinterSetting" << "Laser, room 2"
                                       << QStringList{kEntry, "/Xs", "/n", local, "status", "Resume"};
        QTest::newRow("resume, \\\\") << "StartPrinterSetting" << remote
                                      << QStringList{kEntry, "/Xs", "/n", remote, "status", "Resume"};
        QTest::newRow("server properties") << "ServerProperties" << ""
                                           << QStringList{kEntry, "/s", "/t1", "/n", "\\\\SRV01"};
    }
    void printerUiArguments() {
        QFETCH(QString, item);
        QFETCH(QString, printer);
        QFETCH(QStringList, arguments);
        // The server properties row selects no printer, since that command takes only the server.
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // An edited box after connecting does not retarget the action.
        m_w->panel()->comboServer()->setText(QStringLiteral("SRV03"));
        if (!printer.isEmpty())
            m_w->list()->setSelected(rowOf(printer), true);
        menu(item.toLatin1().constData());
        QCOMPARE(lastCommand(), QStringList{"rundll32"} + arguments);
        // The command must also succeed on the simulated network.
        QCOMPARE(simnet::network().commandLog().last().exitCode, 0);
    }

    void pauseAndResumeShowInTheNextListing() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // Reads the Printer_State and Status columns, indexes 3 and 4 of a row laid out as name,
        // port, Error_State, Printer_State, Status, Server_Name.
        const auto states = [this](const QString& name) {
            return AdminConsoleFixture::row(m_w->list(), rowOf(name)).mid(3, 2);
        };
        m_w->list()->setSelected(rowOf("Laser, room 2"), true);
        // Pausing changes the simulated printer but not the list. Only a refresh shows Other and
        // Degraded, and the connection's row is left as it was.
        m_w->PausePrinterSetting();
        QCOMPARE(states("Laser, room 2"), QStringList({"Idle", "OK"})); // nothing learnt yet
        menu("refresh");
        QCOMPARE(states("Laser, room 2"), QStringList({"Other", "Degraded"}));
        QCOMPARE(states("\\\\PRINTSRV\\Queue A"), QStringList({"Printing", "OK"}));

        m_w->list()->setSelected(rowOf("Laser, room 2"), true);
        m_w->StartPrinterSetting();
        m_w->Refresh_Load();
        QCOMPARE(states("Laser, room 2"), QStringList({"Idle", "OK"}));

        // A connection's queue lives on its print server: both show the pause.
        m_w->list()->setSelected(rowOf("\\\\PRINTSRV\\Queue A"), true);
        // Pausing the connection changes the queue on PRINTSRV itself. The check reads the first
        // Win32_Printer instance of that server directly.
        m_w->PausePrinterSetting();
        m_w->Refresh_Load();
        QCOMPARE(states("\\\\PRINTSRV\\Queue A"), QStringList({"Other", "Degraded"}));
        const simnet::Instance& queue =
            simnet::network().resolveServer("PRINTSRV")->findClass("", u"Win32_Printer")->at(0);
        QCOMPARE(queue.find(u"Status")->toString(), QStringLiteral("Degraded"));
    }

    // Printer and server properties each open a PrinterValuesWindow child, in call order, without
    // any dialog. The server page counts only SRV01's own printer, so 1 of the 2 listed.
    void pagesOpenWindowsOfTheirValues() {
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        m_w->list()->setSelected(rowOf("Laser, room 2"), true);
        m_w->DisplayPrinterProperties();
        m_w->DisplayServerProperties();
        const auto windows = m_w->findChildren<PrinterValuesWindow*>();
        QCOMPARE(windows.size(), 2);
        QCOMPARE(windows[0]->windowTitle(), QStringLiteral("\\\\SRV01\\Laser, room 2 Properties"));
        QCOMPARE(windows[0]->valueOf("Port"), QStringLiteral("IP_10.0.0.1"));
        QCOMPARE(windows[0]->valueOf("Model"), QStringLiteral("Laser 4 PCL"));
        QCOMPARE(windows[1]->valueOf("Server"), QStringLiteral("\\\\SRV01"));
        QCOMPARE(windows[1]->valueOf("Printers"), QStringLiteral("1")); // connections are not its own
        QVERIFY(m_fx->dialogs().asked.isEmpty());
    }

    void actionFailures() {
        // Not connected: panel 1 says so and nothing runs.
        m_w->DisplayServerProperties();
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QVERIFY(simnet::network().commandLog().isEmpty());

        // No row selected: the failure's code in the progress label, nothing runs.
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        // Both the selection and the current index are cleared, so no row counts as chosen.
        m_w->list()->clearSelection();
        m_w->list()->setCurrentIndex(QModelIndex());
        m_w->DisplayPrinterProperties();
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("91"));
        QVERIFY(simnet::network().commandLog().isEmpty());

        // The printer UI's own error when the print server cannot be reached.
        simnet::network().resolveServer("PRINTSRV")->info().answers = false;
        m_w->list()->setSelected(rowOf("\\\\PRINTSRV\\Queue A"), true);
        // The OK answer is queued for the message box the printer user interface raises when
        // PRINTSRV does not answer. The command still runs once, exits with 1722, and opens no
        // window.
        m_fx->dialogs().msgBoxAnswers << ui::Vb::OK;
        m_w->DisplayPrinterSetting();
        QCOMPARE(simnet::network().commandLog().size(), 1);
        QCOMPARE(simnet::network().commandLog().last().exitCode, 1722);
        QCOMPARE(m_fx->dialogs().messages().size(), 1);
        QVERIFY(m_fx->dialogs().messages().first().contains("The RPC server is unavailable."));
        QVERIFY(m_w->findChildren<PrinterValuesWindow*>().isEmpty());
    }

    void failedConnectionShowsTheCode() {
        AdminConsoleFixture::connectTo(m_w, "SRV02");
        // 0x800706BA does not fit a positive qint32, so the label shows it as a negative decimal.
        QCOMPARE(m_w->panel()->progressLabel()->text(), QString::number(qint32(0x800706BA)));
        QCOMPARE(panel(1), QStringLiteral("Unable to connect"));
    }

    void emptyAndMissingClass() {
        // No printer: an empty log and "done".
        m_fx->setNetwork(printers({}));
        AdminConsoleFixture::connectTo(m_w, "SRV01");
        QCOMPARE(m_w->list()->count(), 0);
        QCOMPARE(panel(3), QStringLiteral("Printer listing done"));
        QVERIFY(QFile::exists(m_fx->folder().file("Inventory/Printer/SRV01-12112011Printers.log")));
        QCOMPARE(log(), QByteArray());

        // No class at all: the failure stays, never "done".
        AdminConsoleFixture::connectTo(m_w, "SRV03");
        QCOMPARE(panel(3), QStringLiteral(" Empty or Missing Class"));
        QCOMPARE(panel(2), QString());
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("End enumerating..."));
    }

    // A refresh before any connect stops at Start enumerating, marks panel 1 Disconnected and
    // writes no file under Inventory/Printer.
    void refreshWhileDisconnected() {
        m_w->Refresh_Load();
        QCOMPARE(m_w->panel()->progressLabel()->text(), QStringLiteral("Start enumerating..."));
        QCOMPARE(panel(1), QStringLiteral("Disconnected"));
        QVERIFY(QDir(m_fx->folder().file("Inventory/Printer")).entryList(QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TestPrinterManager)
#include "tst_printermanager.moc"
