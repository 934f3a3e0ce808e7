// The registry software inventory: each uninstall subkey's cells by what the remote registry
// answers (plain, missing, other-typed and empty values, a denied or missing subkey, a
// connection refused after a good subkey), the marker row of an empty key, the
// no-information row of a key that cannot be enumerated, and a run's rows and logs.
#include "InventoryTestBase.h"

#include "inventory/FullInvSoftReg.h"
#include "support/FakeDiscoveryDialog.h"

#include <QLabel>
#include <QtTest>

using inventory::FullInvSoftReg;
using invtest::logLines;

namespace {

// Doubled backslashes, because the path is placed in JSON text, where each pair stands for one
// backslash.
const QString kUninstall =
    QStringLiteral("Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall");

// The text is placed as written, so it must hold no quote or backslash to keep the JSON valid.
QString sz(const QString& text) {
    return QStringLiteral(R"({"type": "REG_SZ", "data": "%1"})").arg(text);
}

// A subkey of the uninstall key: its values as "Name": {...} pairs, and the accounts denied.
QString subkey(const QString& name, const QStringList& values, const QString& deny = {}) {
    // The raw-string backslash pair is one backslash in JSON, joining the uninstall path and the
    // subkey name; a deny list is added only when an account is given.
    return QStringLiteral(R"("%1\\%2": {"values": {%3}%4})")
        .arg(kUninstall, name, values.join(QLatin1Char(',')),
             deny.isEmpty() ? QString() : QStringLiteral(R"(, "deny": ["%1"])").arg(deny));
}

QString computer(const QString& name, const QStringList& keys, const QString& faults = {}) {
    // The computer has the fixture's accounts, an empty root\default namespace and the given keys
    // under HKLM.
    return QStringLiteral(R"({"name": "%1", "domain": "LAB", "accounts": %2,
      "wmi": {"root\\default": {}}, "registry": {"HKLM": {%3}}, "faults": [%4]})")
        .arg(name, InventoryTestBase::accounts(), keys.join(QLatin1Char(',')), faults);
}

// The registry connection is refused with error 5 after one subkey has been read.
const QString kRefusedAfterOne =
    QStringLiteral(R"({"class": "registry", "at": "connect", "after": 1, "error": 5})");
// The same refusal with no error code; cellsOfASubkey expects blank cells for the subkey that
// follows.
const QString kUnreachableAfterOne =
    QStringLiteral(R"({"class": "registry", "at": "connect", "after": 1})");

// SRV01 the cell cases; SRV02 does not answer; SRV03's key has no subkey; SRV04 has no key;
// SRV05's provider fails; SRV06 and SRV07 refuse the registry after their first subkey.
QByteArray fixtureNetwork() {
    // A is read in full and B carries only a display name; both are used by SRV06 and SRV07.
    const QStringList twoKeys{
        subkey("A", {"\"DisplayName\": " + sz("First"), "\"DisplayVersion\": " + sz("1"),
                     "\"Publisher\": " + sz("P")}),
        subkey("B", {"\"DisplayName\": " + sz("Second")})};
    return InventoryTestBase::network({
        computer(
            "SRV01",
            {subkey("AcmeReport",
                    {"\"DisplayName\": " + sz("Report Tools, Standard 2"),
                     "\"DisplayVersion\": " + sz("2.1"), "\"Publisher\": " + sz("Acme Soft, Inc."),
                     "\"InstallDate\": " + sz("20111201")}),
             subkey("NoDisplay", {"\"DisplayVersion\": " + sz("1.0")}),
             subkey("Numbers", {R"("DisplayName": {"type": "REG_DWORD", "data": 5})",
                                R"("DisplayVersion": {"type": "REG_EXPAND_SZ", "data": "%v%"})",
                                "\"Publisher\": " + sz("")}),
             subkey("Denied", {"\"DisplayName\": " + sz("Secret")}, "LAB\\\\admin"),
             subkey(QString::fromUtf8("Ünï日本"), {"\"DisplayName\": " + sz("Lost")}),
             subkey("0", {"\"DisplayName\": " + sz("Zero")})}),
        InventoryTestBase::unreachable("SRV02"),
        computer("SRV03", {QStringLiteral(R"("%1": {})").arg(kUninstall)}),
        computer("SRV04", {}),
        computer("SRV05", {subkey("A", {})},
                 R"({"class": "StdRegProv", "at": "method", "method": "EnumKey",
                     "error": -2147217407, "description": "Provider failure"})"),
        computer("SRV06", twoKeys, kRefusedAfterOne),
        computer("SRV07", twoKeys, kUnreachableAfterOne),
    });
}

// The stored placeholders for the four value columns, used whenever a subkey yields no value.
QStringList missing() {
    return {"No_Display_Name", "No_Display_Version", "No_Publisher", "No_Install_Date"};
}

} // namespace

class TestRegistryCollector : public QObject {
    Q_OBJECT

    std::unique_ptr<InventoryTestBase> m_fx;
    QPointer<FullInvSoftReg> m_w;

    // List rows run from 1 to count; 0 means the name was not listed, which cellsOfASubkey
    // rejects.
    int listRowOf(const QString& name) {
        for (int i = 1; i <= m_w->list()->count(); ++i)
            if (m_w->list()->text(i) == name) return i;
        return 0;
    }

private slots:
    void init() {
        m_fx = std::make_unique<InventoryTestBase>("SoftwareReg");
        m_fx->setNetwork(fixtureNetwork());
        m_w = ui::Forms::open<FullInvSoftReg>();
        m_w->panel()->comboDomaine()->setText("LAB");
    }
    void cleanup() { m_fx.reset(); }

    void cellsOfASubkey_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("stored");
        // Shown as read; stored with "_" for blanks and "/" for commas, so "Acme Soft, Inc."
        // becomes "Acme_Soft/_Inc.".
        QTest::newRow("REG_SZ values, blanks and commas")
            << "SRV01"
            << "AcmeReport"
            << QStringList{"AcmeReport", "Report Tools, Standard 2", "2.1", "Acme Soft, Inc.",
                           "20111201"}
            << QStringList{"AcmeReport", "Report_Tools/_Standard_2", "2.1", "Acme_Soft/_Inc.",
                           "20111201"};
        QTest::newRow("no DisplayName")
            << "SRV01"
            << "NoDisplay"
            << QStringList{"NoDisplay", "No Display Name", "1.0", "No Publisher", "No Install Date"}
            << QStringList{"NoDisplay", "No_Display_Name", "1.0", "No_Publisher",
                           "No_Install_Date"};
        // A DWORD name, an expand-string version and an empty publisher all show blank but are
        // stored as placeholders; the missing install date shows its placeholder.
        QTest::newRow("REG_DWORD, REG_EXPAND_SZ, empty")
            << "SRV01"
            << "Numbers" << QStringList{"Numbers", "", "", "", "No Install Date"}
            << QStringList{"Numbers"} + missing();
        // A denied subkey shows the rights text in all four cells, yet is stored with the ordinary
        // placeholders.
        QTest::newRow("denied") << "SRV01"
                                << "Denied"
                                << QStringList{"Denied", "No Sufficient Rights",
                                               "No Sufficient Rights", "No Sufficient Rights",
                                               "No Sufficient Rights"}
                                << QStringList{"Denied"} + missing();
        const QString lost = QString::fromUtf8("Ünï日本");
        // A name that the code page cannot carry leaves the subkey unopened: blank cells, stored
        // placeholders.
        QTest::newRow("key missing (name lost in the code page)")
            << "SRV01" << lost << QStringList{lost, "", "", "", ""}
            << QStringList{lost} + missing();
        QTest::newRow("subkey named 0")
            << "SRV01"
            << "0"
            << QStringList{"0", "Zero", "No Display Version", "No Publisher", "No Install Date"}
            << QStringList{"0", "Zero", "No_Display_Version", "No_Publisher", "No_Install_Date"};
        QTest::newRow("good subkey before a refusal")
            << "SRV06"
            << "A" << QStringList{"A", "First", "1", "P", "No Install Date"}
            << QStringList{"A", "First", "1", "P", "No_Install_Date"};
        // After the refusal, B shows the rights text just as a denied subkey does.
        QTest::newRow("connection refused (5) after a good subkey")
            << "SRV06"
            << "B"
            << QStringList{"B", "No Sufficient Rights", "No Sufficient Rights",
                           "No Sufficient Rights", "No Sufficient Rights"}
            << QStringList{"B"} + missing();
        QTest::newRow("computer gone (53) after a good subkey")
            << "SRV07"
            << "B" << QStringList{"B", "", "", "", ""} << QStringList{"B"} + missing();
    }
    void cellsOfASubkey() {
        QFETCH(QString, server);
        QFETCH(QString, name);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, stored);
        InventoryTestBase::inventory(m_w, server);
        // The subkey is found by its listed name rather than by its position.
        const int item = listRowOf(name);
        QVERIFY(item > 0);
        QCOMPARE(InventoryTestBase::listRow(m_w->list(), item), cells);
        QList<QStringList> rows;
        // Keeps only the table rows whose cell 4 holds the subkey's name, so the other subkeys of
        // the run are ignored.
        for (const QStringList& r : m_fx->rows("SoftwareReg"))
            if (r.value(4) == stored.first()) rows << r;
        QCOMPARE(rows, QList<QStringList>{InventoryTestBase::row(server, stored)});
        // The run-wide log must hold this subkey's line among the others.
        QVERIFY(m_fx->kindFile("GlobalSoftRegs.log").contains(logLines(server, {stored})));
    }

    // The provider's order (names without regard to case), one row per subkey, the bar at the
    // number of subkeys, and no blank at the end of a log line.
    void aComputersSubkeysInOrder() {
        InventoryTestBase::inventory(m_w, "SRV01");
        QStringList names;
        for (int i = 1; i <= m_w->list()->count(); ++i)
            names << m_w->list()->text(i);
        // Names follow the provider's order regardless of case, with "0" first and the non-ASCII
        // name last.
        QCOMPARE(names, (QStringList{"0", "AcmeReport", "Denied", "NoDisplay", "Numbers",
                                     QString::fromUtf8("Ünï日本")}));
        QCOMPARE(m_fx->rows("SoftwareReg").size(), 6);
        // The bar's maximum and its value both equal the six subkeys.
        QCOMPARE(m_w->progressBar()->maximum(), 6);
        QCOMPARE(m_w->progressBar()->value(), 6);
        QVERIFY(m_fx->kindFile("GlobalSoftRegs.log")
                    .startsWith(logLines("SRV01", {{"0", "Zero", "No_Display_Version",
                                                    "No_Publisher", "No_Install_Date"}})));
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
    }

    void runOverTheFixtureNetwork() {
        // The leftover row is absent from the expected rows, which shows the run empties the table
        // first.
        m_fx->exec("INSERT INTO SoftwareReg (Server) VALUES ('OLD')");
        // Per-computer logs, so each computer's log can be checked alone.
        m_w->checkOneFile()->setChecked(false);
        auto* browser = InventoryTestBase::browserListing<fakes::FullInvSoftReg_Browser>(
            {"SRV02", "SRV03", "SRV04", "SRV05"});
        // Recording starts before the run, so every status text shown during it is captured.
        const auto activity = InventoryTestBase::recordStatus(m_w);
        browser->inventorySelected();

        // Five cells for a key that cannot be enumerated: the name column and the four values.
        const QStringList noInfo(5, "No_Software_Info");
        // The marker for a key without subkeys fills the name column and stores placeholders for
        // the values.
        const QStringList marker = QStringList{"No_Sub_key"} + missing();
        QCOMPARE(m_fx->rows("SoftwareReg"),
                 (QList<QStringList>{InventoryTestBase::row("SRV02", QStringList(5, "No_Access")),
                                     InventoryTestBase::row("SRV03", marker),
                                     InventoryTestBase::row("SRV04", noInfo),
                                     InventoryTestBase::row("SRV05", noInfo)}));
        QCOMPARE(m_fx->kindFile("SRV02-12112011SoftRegs.log"),
                 logLines("SRV02", {QStringList(5, "No_Access")}));
        QCOMPARE(m_fx->kindFile("SRV03-12112011SoftRegs.log"), logLines("SRV03", {marker}));
        QCOMPARE(m_fx->kindFile("SRV04-12112011SoftRegs.log"), logLines("SRV04", {noInfo}));
        // Only the computer that did not answer goes into the no-access log, and its line ends in
        // CRLF with no blank before it.
        QCOMPARE(m_fx->kindFile("12112011-InvSoftRegs.log"),
                 QByteArray("12/11/2011 14:05:09 LAB SRV02 No_Access No_Access No_Access No_Access "
                            "No_Access\r\n"));
        // Only the empty key was enumerated to its end.
        QCOMPARE(InventoryTestBase::shown(activity.get()).count("Completed"), 1);
        // The label is left with the provider failure description of SRV05, the last computer.
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("Provider failure"));
        QCOMPARE(InventoryTestBase::panel(m_w, 3), QStringLiteral("Inventory completed"));
    }

    void emptyKeyGivesTheMarkerRow() {
        InventoryTestBase::inventory(m_w, "SRV03");
        // An empty key lists one marker row in its shown form.
        const QList<QStringList> marker{{"No Subkey Found", "No Display Name", "No Display Version",
                                         "No Publisher", "No Install Date"}};
        QCOMPARE(InventoryTestBase::listRows(m_w->list()), marker);
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("End enumerating..."));
    }

    void keyThatCannotBeEnumeratedIsNoInformation() {
        InventoryTestBase::inventory(m_w, "SRV04");
        QCOMPARE(m_w->list()->count(), 0);
        // With no uninstall key, enumeration reports error 2, nothing is listed, and one
        // no-information row is stored.
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("EnumKey returned 2"));
        QCOMPARE(m_fx->rows("SoftwareReg"), QList<QStringList>{InventoryTestBase::row(
                                                "SRV04", QStringList(5, "No_Software_Info"))});
    }

    void unreachableClearsPanel4() {
        InventoryTestBase::inventory(m_w, "SRV02");
        // A computer that does not answer leaves panel 4 empty, and the label shows the RPC error.
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 1), QStringLiteral("Disconnected"));
        QCOMPARE(m_w->progressLabel()->text(), QStringLiteral("The RPC server is unavailable."));
        // An empty server box afterwards sets panel 4 again.
        InventoryTestBase::inventory(m_w, QString());
        QCOMPARE(InventoryTestBase::panel(m_w, 4), QStringLiteral("No server selected..."));
    }
};

QTEST_MAIN(TestRegistryCollector)
#include "tst_registrycollector.moc"
