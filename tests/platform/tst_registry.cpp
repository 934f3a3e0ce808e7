// The remote registry over the simulated network, and StdRegProv's view of the same tree:
// return codes, value types, the string reader's value and status, the bounded handle table.
#include "PlatformFixture.h"

#include "platform/registry/RemoteRegistry.h"
#include "platform/wmi/Locator.h"
#include "platform/wmi/WmiError.h"
#include "support/TestProgramFolder.h"

#include <QSet>
#include <QtTest>

using namespace registry;

namespace {

// LAB\helpdesk's password here is "Help-1".
const char* const network = R"({
  "workstation": { "name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin" },
  "domains": [ { "name": "LAB" } ],
  "computers": [
    { "name": "ADMIN01", "domain": "LAB", "address": "127.0.10.10",
      "registry": { "HKLM": { "SOFTWARE\\Local": { "values": {
        "Where": { "type": "REG_SZ", "data": "here" } } } } } },
    { "name": "SRV01", "domain": "LAB", "address": "127.0.10.1",
      "accounts": [ { "user": "LAB\\helpdesk",
                      "sha256": "0e2cea662ae00ffc385d06e5b37205da0944f7b86357e96b1d27967f1acb6973" } ],
      "wmi": { "root\\default": {} },
      "registry": { "HKLM": {
        "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion": { "values": {
          "CurrentVersion": { "type": "REG_SZ", "data": "5.2" },
          "SystemRoot": { "type": "REG_EXPAND_SZ", "data": "%SystemDrive%\\WINDOWS" },
          "InstallDate": { "type": "REG_DWORD", "data": 1136214245 },
          "Flags": { "type": "REG_DWORD", "data": -1 },
          "Cut": { "type": "REG_SZ", "data": "abc\u0000def" },
          "Empty": { "type": "REG_SZ", "data": "" },
          "Cafe": { "type": "REG_SZ", "data": "Caf\u00e9 \u2615 \u20ac" },
          "Paths": { "type": "REG_MULTI_SZ", "data": ["C:\\A", "D:\\B"] },
          "Blob": { "type": "REG_BINARY", "data": [1, 2, 255] },
          "Big": { "type": "REG_QWORD", "data": "5000000000" } } },
        "SOFTWARE\\Secret": { "deny": ["LAB\\admin"],
          "values": { "Key": { "type": "REG_SZ", "data": "hidden" } } },
        "SOFTWARE\\Secret\\Open": { "values": { "Key": { "type": "REG_SZ", "data": "shown" } } },
        "SOFTWARE\\Staff": { "deny": ["lab\\HELPDESK"] },
        "SOFTWARE\\\u0416\u0443\u0440\u043d\u0430\u043b": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\b": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\A_B": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zeta": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ab": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{90110409-6000}": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\abc": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\0": {},
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Deep\\Only\\Child": {},
        "SOFTWARE\\Empty": {}
      } } },
    { "name": "OFF01", "domain": "LAB", "address": "127.0.10.2", "answers": false },
    { "name": "NOLOGON01", "domain": "LAB", "address": "127.0.10.3", "currentLogon": false,
      "accounts": [ { "user": "LAB\\helpdesk",
                      "sha256": "0e2cea662ae00ffc385d06e5b37205da0944f7b86357e96b1d27967f1acb6973" } ],
      "wmi": { "root\\default": {} },
      "registry": { "HKLM": { "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\One": {} } } },
    { "name": "FLAKY01", "domain": "LAB", "address": "127.0.10.4",
      "wmi": { "root\\default": {} },
      "faults": [ { "at": "connect", "class": "registry", "after": 2 } ] },
    { "name": "GUARDED01", "domain": "LAB", "address": "127.0.10.5",
      "faults": [ { "at": "connect", "class": "Registry", "error": 5 } ] }
  ],
  "reverse": { "127.0.10.1": "srv01.lab.example" }
})";

// Kept in the spelling used in the network, while uninstallKey uses different case and a trailing
// backslash. Lookups must ignore both differences for the tests to pass.
const QString versionKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
const QString uninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

// Any nonzero code becomes a 0 handle, so tests that need the exact code call RegConnectRegistry
// directly.
HKEY connectHklm(const QString& machine) {
    HKEY root = 0;
    if (RegConnectRegistry(machine, HKEY_LOCAL_MACHINE, root) != 0) return 0;
    return root;
}

// The hive is passed as a QVariant, so callers can give the scripting-style negative int or the
// unsigned 64-bit spelling of the same key.
wmi::Object enumKey(const wmi::Services& s, const QVariant& hive, const QString& subKey) {
    return s.ExecMethod(
        QStringLiteral("StdRegProv"), QStringLiteral("EnumKey"),
        {{QStringLiteral("hDefKey"), hive}, {QStringLiteral("sSubKeyName"), subKey}});
}

} // namespace

// init reloads the network before every test, and cleanup checks that the key-handle table is back
// to the size it had at that point.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void init() {
        simnet::loadNetwork(network);
        // The baseline is measured, not assumed to be zero, so cleanup checks only that each test
        // balanced its own opens and closes.
        m_openAtStart = openKeyCount();
    }
    void cleanup() {
        // Whatever a test opened it closed again.
        QCOMPARE(openKeyCount(), m_openAtStart);
    }

    // A machine can be named in any case, with a leading "\\", by address, or by the name listed
    // under "reverse"; an empty name means the workstation. An unknown machine and one that does
    // not answer both give ERROR_BAD_NETPATH. NOLOGON01 refuses the workstation's own logon.
    // GUARDED01's fault returns its listed error 5, ERROR_ACCESS_DENIED, although its class is
    // spelled "Registry".
    void connectCodes_data() {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<HKEY>("hive");
        QTest::addColumn<long>("code");
        QTest::newRow("by name") << "srv01" << HKEY_LOCAL_MACHINE << 0L;
        QTest::newRow("with backslashes") << "\\\\SRV01" << HKEY_LOCAL_MACHINE << 0L;
        QTest::newRow("by address") << "127.0.10.1" << HKEY_LOCAL_MACHINE << 0L;
        QTest::newRow("by reverse name") << "srv01.lab.example" << HKEY_LOCAL_MACHINE << 0L;
        QTest::newRow("this computer") << "" << HKEY_LOCAL_MACHINE << 0L;
        QTest::newRow("users hive") << "SRV01" << HKEY_USERS << 0L;
        QTest::newRow("current user of another computer")
            << "SRV01" << HKEY_CURRENT_USER << ERROR_INVALID_HANDLE;
        QTest::newRow("not a predefined key") << "SRV01" << HKEY(0x1234) << ERROR_INVALID_HANDLE;
        QTest::newRow("does not answer") << "OFF01" << HKEY_LOCAL_MACHINE << ERROR_BAD_NETPATH;
        QTest::newRow("unknown") << "NOPE" << HKEY_LOCAL_MACHINE << ERROR_BAD_NETPATH;
        QTest::newRow("refuses the own logon")
            << "NOLOGON01" << HKEY_LOCAL_MACHINE << ERROR_ACCESS_DENIED;
        QTest::newRow("registry fault with its error")
            << "GUARDED01" << HKEY_LOCAL_MACHINE << ERROR_ACCESS_DENIED;
    }
    void connectCodes() {
        QFETCH(QString, machine);
        QFETCH(HKEY, hive);
        QFETCH(long, code);
        // The handle starts nonzero so the check below catches a failure that leaves it untouched;
        // every failure must write 0.
        HKEY root = 0x77;
        QCOMPARE(RegConnectRegistry(machine, hive, root), code);
        QCOMPARE(root != 0, code == 0);
        if (root) QCOMPARE(RegCloseKey(root), 0L);
    }

    // The registry's own connections fail after two; WMI on the same computer is not touched.
    void registryFaultAfterGoodConnections() {
        // FLAKY01's fault has no error of its own, so the third and fourth connections give
        // ERROR_BAD_NETPATH.
        QList<long> codes;
        for (int i = 0; i < 4; ++i) {
            HKEY root = 0;
            codes.append(RegConnectRegistry(QStringLiteral("FLAKY01"), HKEY_LOCAL_MACHINE, root));
            if (root) RegCloseKey(root);
        }
        QCOMPARE(codes, (QList<long>{0, 0, ERROR_BAD_NETPATH, ERROR_BAD_NETPATH}));
        // The fault's class is registry, so a WMI connection to the same computer still succeeds
        // after the registry connections failed.
        QCOMPARE(wmi::Locator().ConnectServer("FLAKY01", "root\\default").computerName(),
                 QStringLiteral("FLAKY01"));
        // A fresh network counts afresh.
        simnet::loadNetwork(network);
        const HKEY root = connectHklm(QStringLiteral("FLAKY01"));
        QVERIFY(root != 0);
        RegCloseKey(root);
    }

    // Key names ignore case and a trailing backslash. A key exists if a deeper key is listed below
    // it, and an empty path opens the hive itself. A deny list applies only to its own key, not to
    // keys below it, and only to the accounts it names.
    void openCodes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<long>("code");
        QTest::newRow("key of the file") << versionKey << 0L;
        QTest::newRow("other case, trailing backslash")
            << "software\\MICROSOFT\\windows nt\\currentversion\\" << 0L;
        QTest::newRow("implied by a deeper key") << "SOFTWARE\\Microsoft" << 0L;
        QTest::newRow("the hive itself") << "" << 0L;
        QTest::newRow("missing") << "SOFTWARE\\Nothing" << ERROR_FILE_NOT_FOUND;
        QTest::newRow("denied to the workstation logon")
            << "SOFTWARE\\Secret" << ERROR_ACCESS_DENIED;
        QTest::newRow("below a denied key") << "SOFTWARE\\Secret\\Open" << 0L;
        QTest::newRow("denied to someone else") << "SOFTWARE\\Staff" << 0L;
        // The ANSI entry point turns the name into "?" marks: no such key.
        QTest::newRow("name outside the code page")
            << QStringLiteral("SOFTWARE\\\u0416\u0443\u0440\u043d\u0430\u043b")
            << ERROR_FILE_NOT_FOUND;
    }
    void openCodes() {
        QFETCH(QString, path);
        QFETCH(long, code);
        const HKEY root = connectHklm(QStringLiteral("SRV01"));
        QVERIFY(root != 0);
        // Starts nonzero for the same reason as in connectCodes: a failed open must write 0.
        HKEY key = 0x77;
        QCOMPARE(RegOpenKey(root, path, key), code);
        QCOMPARE(key != 0, code == 0);
        if (key) QCOMPARE(RegCloseKey(key), 0L);
        QCOMPARE(RegCloseKey(root), 0L);
    }

    // A relative path opens below an already open key, and value names ignore case. After a handle
    // is closed, closing it again or opening through it gives ERROR_INVALID_HANDLE.
    void openBelowAnOpenKey() {
        const HKEY root = connectHklm(QStringLiteral("SRV01"));
        HKEY software = 0;
        HKEY nt = 0;
        QCOMPARE(RegOpenKey(root, QStringLiteral("SOFTWARE"), software), 0L);
        QCOMPARE(RegOpenKey(software, QStringLiteral("Microsoft\\Windows NT\\CurrentVersion"), nt),
                 0L);
        int type = 0;
        QVariant data;
        QCOMPARE(RegQueryValueEx(nt, QStringLiteral("currentversion"), type, data), 0L);
        QCOMPARE(data, QVariant(QStringLiteral("5.2")));
        // Closing the child leaves the parent usable.
        QCOMPARE(RegCloseKey(nt), 0L);
        QCOMPARE(RegOpenKey(software, QStringLiteral("Secret\\Open"), nt), 0L);
        for (HKEY k : {nt, software, root})
            QCOMPARE(RegCloseKey(k), 0L);
        QCOMPARE(RegCloseKey(root), ERROR_INVALID_HANDLE);
        QCOMPARE(RegOpenKey(root, QStringLiteral("SOFTWARE"), nt), ERROR_INVALID_HANDLE);
    }

    // A predefined key is this workstation's own registry.
    void predefinedKeyIsTheWorkstation() {
        // The predefined HKLM reads ADMIN01's tree, which holds "Where". Closing a predefined key
        // returns 0.
        const RegistryString r =
            ReadRegistryString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Local"), "Where");
        QCOMPARE(r.value, QVariant(QStringLiteral("here")));
        QCOMPARE(RegCloseKey(HKEY_LOCAL_MACHINE), 0L);
    }

    // REG_EXPAND_SZ comes back unexpanded. A DWORD written as -1 reads as 0xFFFFFFFF. REG_SZ keeps
    // an embedded NUL. Characters outside the ANSI code page become "?", so in "Cafe" the cup
    // turns into "?" while é and € survive. REG_QWORD, given as a JSON string, reads as quint64.
    void valueTypes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<long>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("data");
        QTest::newRow("REG_SZ") << "CurrentVersion" << 0L << REG_SZ << QVariant("5.2");
        QTest::newRow("REG_EXPAND_SZ, not expanded")
            << "SystemRoot" << 0L << REG_EXPAND_SZ << QVariant("%SystemDrive%\\WINDOWS");
        QTest::newRow("REG_DWORD")
            << "InstallDate" << 0L << REG_DWORD << QVariant::fromValue(quint32(1136214245));
        QTest::newRow("REG_DWORD written signed")
            << "Flags" << 0L << REG_DWORD << QVariant::fromValue(quint32(0xFFFFFFFF));
        QTest::newRow("REG_SZ keeps its NUL")
            << "Cut" << 0L << REG_SZ << QVariant(QStringLiteral("abc") + QChar(0) + "def");
        QTest::newRow("text outside the code page")
            << "Cafe" << 0L << REG_SZ << QVariant(QStringLiteral("Caf\u00e9 ? \u20ac"));
        QTest::newRow("REG_MULTI_SZ")
            << "Paths" << 0L << REG_MULTI_SZ << QVariant(QStringList{"C:\\A", "D:\\B"});
        QTest::newRow("REG_BINARY")
            << "Blob" << 0L << REG_BINARY << QVariant(QByteArray::fromHex("0102ff"));
        QTest::newRow("REG_QWORD")
            << "Big" << 0L << REG_QWORD << QVariant::fromValue(quint64(5000000000));
        // A missing value must report REG_NONE and an invalid QVariant along with the error.
        QTest::newRow("missing") << "Nothing" << ERROR_FILE_NOT_FOUND << REG_NONE << QVariant();
    }
    void valueTypes() {
        QFETCH(QString, name);
        QFETCH(long, code);
        QFETCH(int, type);
        QFETCH(QVariant, data);
        const HKEY root = connectHklm(QStringLiteral("SRV01"));
        HKEY key = 0;
        QCOMPARE(RegOpenKey(root, versionKey, key), 0L);
        // gotType starts at -1, so a missing value has to write REG_NONE actively.
        int gotType = -1;
        QVariant got;
        QCOMPARE(RegQueryValueEx(key, name, gotType, got), code);
        QCOMPARE(gotType, type);
        // The type is compared separately because QVariant equality can match values of different
        // numeric types, such as quint32 and int.
        QCOMPARE(got.typeId(), data.typeId());
        QCOMPARE(got, data);
        RegCloseKey(key);
        RegCloseKey(root);
    }

    // The reader returns text only for REG_SZ and cuts it at the first NUL, so "abc\0def" gives
    // "abc". Other value types leave no value but status 0. A missing key, a missing value or a
    // denied key gives status 1.
    void readRegistryString_data() {
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("status");
        const QString key = versionKey + QLatin1Char('\\');
        QTest::newRow("REG_SZ") << key << "CurrentVersion" << QVariant("5.2") << 0;
        QTest::newRow("empty REG_SZ") << key << "Empty" << QVariant(QString("")) << 0;
        QTest::newRow("text up to its NUL") << key << "Cut" << QVariant("abc") << 0;
        QTest::newRow("missing value") << key << "Nothing" << QVariant() << 1;
        QTest::newRow("REG_DWORD: not read, no failure") << key << "InstallDate" << QVariant() << 0;
        QTest::newRow("REG_EXPAND_SZ: not read, no failure")
            << key << "SystemRoot" << QVariant() << 0;
        QTest::newRow("missing key") << "SOFTWARE\\Nothing\\"
                                     << "Key" << QVariant() << 1;
        QTest::newRow("denied key") << "SOFTWARE\\Secret\\"
                                    << "Key" << QVariant() << 1;
    }
    void readRegistryString() {
        QFETCH(QString, subKey);
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(int, status);
        const HKEY root = connectHklm(QStringLiteral("SRV01"));
        const RegistryString r = ReadRegistryString(root, subKey, name);
        // Checked apart from the value so that an empty string, which is valid, is told apart from
        // no value at all.
        QCOMPARE(r.value.isValid(), value.isValid());
        QCOMPARE(r.value, value);
        QCOMPARE(r.status, status);
        // The subkey is closed again; the given key is left open.
        QCOMPARE(openKeyCount(), m_openAtStart + 1);
        QCOMPARE(RegCloseKey(root), 0L);
    }

    // Names come back sorted by their upper-case forms. "0" sorts first; "A_B" follows "ABC"
    // because "_" sorts after "C". "{" sorts after every letter. Only direct children appear, so
    // "Deep" is listed once, implied by Deep\Only\Child.
    void enumKeySortsWithoutRegardToCase() {
        const wmi::Services s = wmi::Locator().ConnectServer("SRV01", "root\\default");
        QVERIFY(s.Get(QStringLiteral("StdRegProv")).isClass());
        // hDefKey as scripting passes &H80000002: a negative 32-bit number.
        const wmi::Object out = enumKey(s, int(HKEY_LOCAL_MACHINE), uninstallKey);
        QCOMPARE(out.property("ReturnValue").toInt(), 0);
        // Upper-cased order: "_" sorts after the letters, "{" after "_".
        QCOMPARE(out.property("sNames").toStringList(),
                 (QStringList{"0", "ab", "abc", "A_B", "b", "Deep", "Zeta", "{90110409-6000}"}));
        // The unsigned spelling and a path without the backslash name the same key.
        QCOMPARE(enumKey(s, qint64(0x80000002u), uninstallKey.chopped(1))
                     .property("sNames")
                     .toStringList()
                     .size(),
                 8);
    }

    // ReturnValue is 2 for a missing key and 5 for a denied one. Deny lists are checked against
    // the connection's user, which is the workstation logon when no user is typed. "lab\HELPDESK"
    // matches "LAB\helpdesk" without regard to case, and also a typed "helpdesk" without a domain.
    // A key without subkeys returns 0 with sNames left null, not empty.
    void enumKeyReturnValues_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<int>("returnValue");
        QTest::addColumn<bool>("names");
        QTest::newRow("missing key") << ""
                                     << "SOFTWARE\\Nothing\\" << 2 << false;
        QTest::newRow("denied to the caller") << ""
                                              << "SOFTWARE\\Secret" << 5 << false;
        QTest::newRow("denied to another account") << "LAB\\helpdesk"
                                                   << "SOFTWARE\\Secret" << 0 << true;
        QTest::newRow("denied to the typed user") << "LAB\\helpdesk"
                                                  << "SOFTWARE\\Staff" << 5 << false;
        QTest::newRow("typed user without domain") << "helpdesk"
                                                   << "SOFTWARE\\Staff" << 5 << false;
        QTest::newRow("key without subkeys: Null") << ""
                                                   << "SOFTWARE\\Empty" << 0 << false;
    }
    void enumKeyReturnValues() {
        QFETCH(QString, user);
        QFETCH(QString, subKey);
        QFETCH(int, returnValue);
        QFETCH(bool, names);
        const wmi::Services s = wmi::Locator().ConnectServer(
            "SRV01", "root\\default", user, user.isEmpty() ? QString() : QStringLiteral("Help-1"));
        const wmi::Object out = enumKey(s, int(HKEY_LOCAL_MACHINE), subKey);
        QCOMPARE(out.property("ReturnValue").toInt(), returnValue);
        QCOMPARE(out.isNullProperty("sNames"), !names);
    }

    // WMI takes typed credentials where the remote registry has only the own logon.
    void enumKeyWorksWhereTheRegistryIsRefused() {
        // The remote registry uses only the workstation's own logon, which NOLOGON01 refuses,
        // while WMI accepts the typed helpdesk account.
        HKEY root = 0;
        QCOMPARE(RegConnectRegistry("NOLOGON01", HKEY_LOCAL_MACHINE, root), ERROR_ACCESS_DENIED);
        const wmi::Services s =
            wmi::Locator().ConnectServer("NOLOGON01", "root\\default", "LAB\\helpdesk", "Help-1");
        const wmi::Object out = enumKey(s, int(HKEY_LOCAL_MACHINE), uninstallKey);
        QCOMPARE(out.property("ReturnValue").toInt(), 0);
        QCOMPARE(out.property("sNames").toStringList(), QStringList{"One"});
    }

    // hDefKey is left out, and the rows still find versionKey, so the lookup lands in HKLM. Asking
    // for a REG_DWORD as a string gives the type-mismatch code, not a converted value.
    void getStringValue_data() {
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("returnValue");
        QTest::addColumn<QString>("value");
        QTest::newRow("REG_SZ") << versionKey << "CurrentVersion" << 0 << "5.2";
        QTest::newRow("missing value") << versionKey << "Nothing" << 2 << "";
        QTest::newRow("missing key") << "SOFTWARE\\Nothing"
                                     << "Key" << 2 << "";
        QTest::newRow("denied key") << "SOFTWARE\\Secret"
                                    << "Key" << 5 << "";
        QTest::newRow("REG_DWORD: type mismatch")
            << versionKey << "InstallDate" << int(0x80041005) << "";
    }
    void getStringValue() {
        QFETCH(QString, subKey);
        QFETCH(QString, name);
        QFETCH(int, returnValue);
        QFETCH(QString, value);
        const wmi::Services s = wmi::Locator().ConnectServer("SRV01", "root\\default");
        const wmi::Object out = s.ExecMethod(
            QStringLiteral("StdRegProv"), QStringLiteral("GetStringValue"),
            {{QStringLiteral("sSubKeyName"), subKey}, {QStringLiteral("sValueName"), name}});
        QCOMPARE(out.property("ReturnValue").toInt(), returnValue);
        // sValue is null on every failure, and set only when ReturnValue is 0.
        QCOMPARE(out.isNullProperty("sValue"), returnValue != 0);
        if (returnValue == 0) QCOMPARE(out.property("sValue").toString(), value);
    }

    // A caller that never closes is refused past the bound; closing makes room again.
    void handleTableIsBounded() {
        // The loop also stops after one more than maxOpenKeys successes, so it cannot run on
        // without end. The count check then shows the table holds exactly maxOpenKeys handles.
        QList<HKEY> open;
        HKEY h = 0;
        while (open.size() <= maxOpenKeys &&
               RegConnectRegistry(QStringLiteral("SRV01"), HKEY_LOCAL_MACHINE, h) == 0)
            open.append(h);
        QCOMPARE(openKeyCount(), qsizetype(maxOpenKeys));
        QCOMPARE(RegConnectRegistry(QStringLiteral("SRV01"), HKEY_LOCAL_MACHINE, h),
                 ERROR_NO_SYSTEM_RESOURCES);
        // A refused connection writes 0 to the handle.
        QCOMPARE(h, 0);
        QCOMPARE(RegOpenKey(open.first(), versionKey, h), ERROR_NO_SYSTEM_RESOURCES);
        // The reader needs a handle of its own too: no value, and a failed status.
        QCOMPARE(ReadRegistryString(open.first(), versionKey, "CurrentVersion").status, 1);
        // Freeing one slot lets the reader open and close its subkey handle, and then a RegOpenKey
        // succeeds.
        QCOMPARE(RegCloseKey(open.takeLast()), 0L);
        QCOMPARE(ReadRegistryString(open.first(), versionKey, "CurrentVersion").value,
                 QVariant("5.2"));
        QCOMPARE(RegOpenKey(open.first(), versionKey, h), 0L);
        open.append(h);
        // Handles are distinct while open.
        QCOMPARE(QSet<HKEY>(open.begin(), open.end()).size(), open.size());
        for (HKEY k : std::as_const(open))
            QCOMPARE(RegCloseKey(k), 0L);
        // Every handle is now closed, so the first one is rejected.
        QCOMPARE(RegCloseKey(open.first()), ERROR_INVALID_HANDLE);
    }

    // An open key keeps the network it was opened on, as WMI connections do.
    void openKeyOutlivesAReload() {
        // The key reads SRV01 from the network it was opened on, while a fresh connection to SRV01
        // looks it up in the new network, which has no SRV01, and fails.
        const HKEY root = connectHklm(QStringLiteral("SRV01"));
        simnet::loadNetwork(R"({"workstation":{"name":"OTHER"}})");
        QCOMPARE(ReadRegistryString(root, versionKey, "CurrentVersion").value, QVariant("5.2"));
        QCOMPARE(connectHklm(QStringLiteral("SRV01")), 0);
        RegCloseKey(root);
    }

    // The shipped demo holds what the software inventories show (the README lists it).
    void demoNetworkCoversTheInventoryCases() {
        // Checks the demo network.json from the source program folder. ADMIN01 has 300 uninstall
        // subkeys and 300 Win32_Product instances. PRINT01 returns 0 with null sNames. SQL01 can
        // be enumerated through WMI with typed credentials but refuses a registry connection.
        QFile f(sourceProgramDir() + QStringLiteral("/network.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        simnet::loadNetwork(f.readAll());
        const auto subkeys = [](const char* computer, const char* user = "",
                                const char* password = "") {
            const wmi::Services s =
                wmi::Locator().ConnectServer(computer, "root\\default", user, password);
            return enumKey(s, int(HKEY_LOCAL_MACHINE), uninstallKey);
        };
        const auto products = [](const char* computer) {
            return wmi::Locator().ConnectServer(computer).InstancesOf("Win32_Product");
        };
        QCOMPARE(subkeys("ADMIN01").property("sNames").toList().size(), 300);
        QCOMPARE(products("ADMIN01").Count(), 300);
        QCOMPARE(subkeys("PRINT01").property("ReturnValue").toInt(), 0);
        QVERIFY(subkeys("PRINT01").isNullProperty("sNames"));
        QCOMPARE(subkeys("SQL01", "LAB\\admin", "Lab-Admin1").property("sNames").toList().size(),
                 4);
        QCOMPARE(connectHklm(QStringLiteral("SQL01")), 0);

        const QStringList dc = subkeys("DC01").property("sNames").toStringList();
        QVERIFY(dc.contains("0") && dc.contains("AddressBook") && dc.contains("SecurityAudit"));
        const HKEY root = connectHklm(QStringLiteral("DC01"));
        const auto read = [&](const QString& sub, const char* name) {
            return ReadRegistryString(root, uninstallKey + sub + QLatin1Char('\\'), name);
        };
        QCOMPARE(read("ReportTools2", "DisplayName").value, QVariant("Report Tools, Standard 2"));
        QCOMPARE(read("0", "Publisher").value, QVariant("Acme Soft, Inc."));
        // Status 1 means the reader found no DisplayName string. For SecurityAudit the open below
        // shows that the key is denied.
        QCOMPARE(read("AddressBook", "DisplayName").status, 1);
        QCOMPARE(read("SecurityAudit", "DisplayName").status, 1);
        HKEY denied = 0;
        QCOMPARE(RegOpenKey(root, uninstallKey + "SecurityAudit", denied), ERROR_ACCESS_DENIED);
        // Each pair counts one subkey whose value has the given type; for REG_SZ the value must
        // also be empty. DC01 must hold exactly three such cases across all its subkeys.
        const QList<std::pair<const char*, int>> typed = {
            {"InstallDate", REG_DWORD}, {"DisplayName", REG_EXPAND_SZ}, {"DisplayVersion", REG_SZ}};
        int found = 0;
        for (const QString& sub : dc) {
            HKEY key = 0;
            // Subkeys that cannot be opened, such as the denied SecurityAudit, are skipped.
            if (RegOpenKey(root, uninstallKey + sub, key) != 0) continue;
            for (const auto& [name, type] : typed) {
                int got = 0;
                QVariant data;
                if (RegQueryValueEx(key, name, got, data) == 0 && got == type &&
                    (type != REG_SZ || data.toString().isEmpty()))
                    ++found;
            }
            RegCloseKey(key);
        }
        QCOMPARE(found, 3); // a REG_DWORD date, a REG_EXPAND_SZ name, an empty version
        RegCloseKey(root);

        // DC01's products must include at least one with a null Caption and at least one with the
        // vendor string read from uninstall entry "0".
        bool nullCaption = false;
        bool vendor = false;
        for (const wmi::Object& p : products("DC01")) {
            nullCaption = nullCaption || p.isNullProperty("Caption");
            vendor = vendor || p.property("Vendor").toString() == "Acme Soft, Inc.";
        }
        QVERIFY(nullCaption && vendor);
    }

private:
    // Open-key count recorded by init, compared again by cleanup and by readRegistryString.
    qsizetype m_openAtStart = 0;
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
