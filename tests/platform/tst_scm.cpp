// The service control manager calls and the sc stand-in over the simulated services.
#include "PlatformFixture.h"

#include "platform/scm/ScCommand.h"
#include "platform/scm/ServiceControlManager.h"
#include "platform/wmi/Locator.h"

#include <QtTest>

using namespace scm;

namespace {

// Entries to allocate for a listing, as the service tools size their buffer.
quint32 entriesFor(quint32 bytesNeeded) {
    // Rounds bytes/36 + 1 to the nearest whole entry; for 200 bytes, 200/36 + 1 = 6.56 rounds to 7
    // entries. Multiplied back by 36, the buffer is always between 18 and 54 bytes larger than the
    // size asked for.
    return quint32(qRound(double(bytesNeeded) / 36 + 1));
}

// Keeps the listing's order, so a comparison with an expected list checks order as well as
// membership.
QStringList names(const QList<EnumServiceStatus>& list) {
    QStringList n;
    for (const auto& e : list)
        n.append(e.serviceName);
    return n;
}

// Opens the manager with only the connect right and the service for reading, then closes the
// service before its manager. If either open fails, the status stays as constructed; the scCommand
// rows that expect 0u rely on this.
ServiceStatus statusOf(const QString& server, const QString& service) {
    const SC_HANDLE m = OpenSCManager(server, SC_MANAGER_CONNECT);
    const SC_HANDLE s = OpenService(m, service, GENERIC_READ);
    ServiceStatus st;
    QueryServiceStatus(s, &st);
    CloseServiceHandle(s);
    CloseServiceHandle(m);
    return st;
}

quint32 stateOf(const QString& server, const QString& service) {
    return statusOf(server, service).currentState;
}

} // namespace

// Runs the service control manager calls and the sc command against one simulated network. The
// fixture is built once, and fresh() runs before every test, because tests stop, start, add and
// power off services in place.
class TestScm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<PlatformFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->fresh(); }

    // An empty server name means the local computer. An unknown computer gives the same error as
    // one that does not answer.
    void openManager_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<quint32>("error");
        QTest::newRow("computer") << "SRV01" << ERROR_SUCCESS;
        QTest::newRow("empty is local") << "" << ERROR_SUCCESS;
        QTest::newRow("silent") << "OLD01" << RPC_S_SERVER_UNAVAILABLE;
        QTest::newRow("unknown") << "NOPE" << RPC_S_SERVER_UNAVAILABLE;
        QTest::newRow("logon refused") << "SRV02" << ERROR_ACCESS_DENIED;
    }

    // The last error is read right after the call. A handle is non-zero exactly when that error is
    // ERROR_SUCCESS, and only such a handle is closed.
    void openManager() {
        QFETCH(QString, server);
        QFETCH(quint32, error);
        const SC_HANDLE h = OpenSCManager(server, SC_MANAGER_ENUMERATE_SERVICE);
        QCOMPARE(GetLastError(), error);
        QCOMPARE(h != 0, error == ERROR_SUCCESS);
        if (h) QVERIFY(CloseServiceHandle(h));
    }

    // SERVICE_WIN32 leaves out drivers. The active filter still lists O'Brien, which openService
    // shows as paused.
    void enumerateInTwoCalls_data() {
        QTest::addColumn<quint32>("state");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all Win32 services, no drivers")
            << SERVICE_STATE_ALL << QStringList{"Spooler", "Alerter", "it's", "O'Brien", "RpcSs"};
        QTest::newRow("active: paused ones too")
            << SERVICE_ACTIVE << QStringList{"Spooler", "O'Brien", "RpcSs"};
    }

    // The first call, with no buffer, must fail with ERROR_MORE_DATA and report the size it needs.
    // The loop below rebuilds that size from the simulated services: for Spooler it adds 36 + (7 +
    // 1) + ("Print Spooler" 13 + 1) = 58 bytes.
    void enumerateInTwoCalls() {
        QFETCH(quint32, state);
        QFETCH(QStringList, expected);
        const SC_HANDLE h = OpenSCManager(QStringLiteral("SRV01"), SC_MANAGER_ENUMERATE_SERVICE);
        quint32 needed = 0, returned = 0, resume = 0;
        QVERIFY(
            !EnumServicesStatus(h, SERVICE_WIN32, state, nullptr, 0, &needed, &returned, &resume));
        QCOMPARE(GetLastError(), ERROR_MORE_DATA);
        // 36 bytes an entry and both names with their NULs, as the ANSI buffer holds them.
        const simnet::WmiClass& all = *simnet::network().resolveServer("SRV01")->services();
        quint32 bytes = 0;
        for (const QString& n : expected) {
            const QString display =
                all.at(all.indexOf({"Name"}, {n})).find(u"DisplayName")->toString();
            bytes += 36 + quint32(n.size() + 1 + display.size() + 1);
        }
        QCOMPARE(needed, bytes);
        QList<EnumServiceStatus> list;
        // Set back to 0 so the second call lists from the first entry, not from where the failed
        // call left off.
        resume = 0;
        QVERIFY(EnumServicesStatus(h, SERVICE_WIN32, state, &list, entriesFor(needed) * 36, &needed,
                                   &returned, &resume));
        QCOMPARE(returned, quint32(expected.size()));
        QCOMPARE(names(list), expected);
        QCOMPARE(list.first().displayName, QStringLiteral("Print Spooler"));
        QCOMPARE(list.first().status.currentState, SERVICE_RUNNING);
        CloseServiceHandle(h);
    }

    // needed and returned start at 1, so the check proves the call writes 0. An empty match is a
    // success, not ERROR_MORE_DATA.
    void enumerateWithNothingInTheFilter() {
        // The local computer's only service runs: asking for stopped ones finds none.
        const SC_HANDLE h = OpenSCManager(QString(), SC_MANAGER_ENUMERATE_SERVICE);
        quint32 needed = 1, returned = 1, resume = 0;
        QVERIFY(EnumServicesStatus(h, SERVICE_WIN32, SERVICE_INACTIVE, nullptr, 0, &needed,
                                   &returned, &resume));
        QCOMPARE(GetLastError(), ERROR_SUCCESS);
        QCOMPARE(returned, 0u);
        CloseServiceHandle(h);
    }

    // The size is measured before the new service exists. Its entry needs 36 bytes plus both names
    // with their NULs, more than the at most 54 spare bytes entriesFor leaves. The second call
    // must therefore fail again and fill nothing.
    void servicesAddedBetweenTheCallsNeedMore() {
        const SC_HANDLE h = OpenSCManager(QStringLiteral("SRV01"), SC_MANAGER_ENUMERATE_SERVICE);
        quint32 needed = 0, returned = 0, resume = 0;
        EnumServicesStatus(h, SERVICE_WIN32, SERVICE_STATE_ALL, nullptr, 0, &needed, &returned,
                           &resume);
        simnet::Instance added;
        added.set("Name", QStringLiteral("NewOne"));
        added.set("DisplayName", QStringLiteral("A service installed meanwhile, with a long name"));
        added.set("State", QStringLiteral("Stopped"));
        simnet::network().resolveServer("SRV01")->services()->append(added);
        QList<EnumServiceStatus> list;
        QVERIFY(!EnumServicesStatus(h, SERVICE_WIN32, SERVICE_STATE_ALL, &list,
                                    entriesFor(needed) * 36, &needed, &returned, &resume));
        QCOMPARE(GetLastError(), ERROR_MORE_DATA);
        QVERIFY(list.isEmpty());
        CloseServiceHandle(h);
    }

    // The connect right alone allows opening services, as openService shows, but not listing them.
    void managerWithoutEnumerateRightCannotList() {
        const SC_HANDLE h = OpenSCManager(QStringLiteral("SRV01"), SC_MANAGER_CONNECT);
        quint32 needed = 0, returned = 0, resume = 0;
        QVERIFY(!EnumServicesStatus(h, SERVICE_WIN32, SERVICE_STATE_ALL, nullptr, 0, &needed,
                                    &returned, &resume));
        QCOMPARE(GetLastError(), ERROR_ACCESS_DENIED);
        CloseServiceHandle(h);
    }

    // The lookup ignores case, but a leading blank makes a different, unknown name. An empty name
    // is a separate error.
    void openService_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("error");
        QTest::addColumn<quint32>("state");
        QTest::newRow("running") << "Spooler" << ERROR_SUCCESS << SERVICE_RUNNING;
        QTest::newRow("any case") << "spooler" << ERROR_SUCCESS << SERVICE_RUNNING;
        QTest::newRow("stopped") << "Alerter" << ERROR_SUCCESS << SERVICE_STOPPED;
        QTest::newRow("paused") << "O'Brien" << ERROR_SUCCESS << SERVICE_PAUSED;
        QTest::newRow("blanks are part of the name")
            << " Spooler" << ERROR_SERVICE_DOES_NOT_EXIST << 0u;
        QTest::newRow("unknown") << "Nope" << ERROR_SERVICE_DOES_NOT_EXIST << 0u;
        QTest::newRow("empty") << "" << ERROR_INVALID_NAME << 0u;
    }

    // The error is compared before QueryServiceStatus, which overwrites it. When the open fails,
    // querying the failed handle must fail with ERROR_INVALID_HANDLE.
    void openService() {
        QFETCH(QString, name);
        QFETCH(quint32, error);
        QFETCH(quint32, state);
        const SC_HANDLE m = OpenSCManager(QStringLiteral("SRV01"), SC_MANAGER_CONNECT);
        const SC_HANDLE s = OpenService(m, name, GENERIC_READ);
        QCOMPARE(GetLastError(), error);
        ServiceStatus st;
        QCOMPARE(QueryServiceStatus(s, &st), error == ERROR_SUCCESS);
        if (error == ERROR_SUCCESS)
            QCOMPARE(st.currentState, state);
        else
            QCOMPARE(GetLastError(), ERROR_INVALID_HANDLE);
        CloseServiceHandle(s);
        CloseServiceHandle(m);
    }

    // A manager that failed to open yields a null service handle. The error is then
    // ERROR_INVALID_HANDLE, not the manager's network error.
    void openServiceOnAFailedManager() {
        const SC_HANDLE m = OpenSCManager(QStringLiteral("OLD01"), SC_MANAGER_CONNECT);
        QCOMPARE(OpenService(m, QStringLiteral("Spooler"), GENERIC_READ), SC_HANDLE(0));
        QCOMPARE(GetLastError(), ERROR_INVALID_HANDLE);
    }

    // The config is returned only once the buffer holds the full reported size; one byte less
    // still fails.
    void configInTwoCalls() {
        const SC_HANDLE m = OpenSCManager(QStringLiteral("SRV01"), SC_MANAGER_CONNECT);
        const SC_HANDLE s = OpenService(m, QStringLiteral("Spooler"), GENERIC_READ);
        quint32 needed = 0;
        QVERIFY(!QueryServiceConfig(s, nullptr, 0, &needed));
        QCOMPARE(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
        QVERIFY(needed > 36);
        ServiceConfig c;
        QVERIFY(!QueryServiceConfig(s, &c, needed - 1, &needed));
        QVERIFY(QueryServiceConfig(s, &c, needed, &needed));
        QCOMPARE(c.displayName, QStringLiteral("Print Spooler"));
        QCOMPARE(c.startType, 2u); // automatic
        QCOMPARE(c.serviceType, SERVICE_WIN32_OWN_PROCESS);
        QCOMPARE(c.binaryPathName, QStringLiteral("C:\\WINDOWS\\system32\\spoolsv.exe"));
        QCOMPARE(c.serviceStartName, QStringLiteral("LocalSystem"));
        QVERIFY(CloseServiceHandle(s));
        // The handle is already closed, so a second close must fail.
        QVERIFY(!CloseServiceHandle(s));
        QCOMPARE(GetLastError(), ERROR_INVALID_HANDLE);
        CloseServiceHandle(m);
    }

    // Each exit code is compared both with what runSc returns and with the exit code recorded in
    // the command log. A stateAfter of 0u marks rows where the service status cannot be read
    // afterwards.
    void scCommand_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<quint32>("stateAfter");
        QTest::newRow("stop") << "SRV01"
                              << "stop"
                              << "Spooler" << 0 << SERVICE_STOPPED;
        QTest::newRow("UNC server") << "\\\\SRV01"
                                    << "stop"
                                    << "Spooler" << 0 << SERVICE_STOPPED;
        QTest::newRow("start running") << "SRV01"
                                       << "start"
                                       << "Spooler" << 1056 << SERVICE_RUNNING;
        QTest::newRow("start an apostrophe") << "SRV01"
                                             << "start"
                                             << "it's" << 0 << SERVICE_RUNNING;
        QTest::newRow("stop stopped") << "SRV01"
                                      << "stop"
                                      << "it's" << 1062 << SERVICE_STOPPED;
        QTest::newRow("start disabled") << "SRV01"
                                        << "start"
                                        << "Alerter" << 1058 << SERVICE_STOPPED;
        QTest::newRow("stop refused") << "SRV01"
                                      << "stop"
                                      << "RpcSs" << 1061 << SERVICE_RUNNING;
        QTest::newRow("name not trimmed") << "SRV01"
                                          << "start"
                                          << " Spooler" << 1060 << 0u;
        QTest::newRow("local") << ""
                               << "stop"
                               << "Spooler" << 0 << SERVICE_STOPPED;
        QTest::newRow("silent computer") << "OLD01"
                                         << "start"
                                         << "Spooler" << 1722 << 0u;
        QTest::newRow("logon refused") << "SRV02"
                                       << "stop"
                                       << "Spooler" << 5 << 0u;
        QTest::newRow("unknown verb") << "SRV01"
                                      << "pause"
                                      << "Spooler" << 1639 << SERVICE_RUNNING;
    }

    // A server given as "\\\\SRV01" is read back as "SRV01" by dropping its first two characters.
    // The log's last record must hold exactly three arguments, with the service name third and
    // unchanged.
    void scCommand() {
        QFETCH(QString, server);
        QFETCH(QString, verb);
        QFETCH(QString, service);
        QFETCH(int, exitCode);
        QFETCH(quint32, stateAfter);
        QCOMPARE(runSc(server, verb, service), exitCode);
        QCOMPARE(stateOf(server.startsWith("\\") ? server.mid(2) : server, service), stateAfter);
        const simnet::CommandRecord run = simnet::network().commandLog().last();
        QCOMPARE(run.program, QStringLiteral("sc.exe"));
        QCOMPARE(run.arguments.size(), 3);
        QCOMPARE(run.arguments.at(2), service);
        QCOMPARE(run.exitCode, exitCode);
    }

    // A service sc started can be stopped by sc again; the manager and WMI see each step.
    void scStopsWhatItStarted() {
        const QString name = QStringLiteral("it's"); // stopped, AcceptStop false in the file
        const wmi::Services w = wmi::Locator().ConnectServer(QStringLiteral("SRV01"));
        const QString path = wmi::instancePath("Win32_Service", "Name", name);
        // Two rounds show that a service sc stopped can be started again. controlsAccepted is 0x1
        // while the service runs and 0 once it stops, matching WMI's AcceptStop each time.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(runSc(QStringLiteral("SRV01"), QStringLiteral("start"), name), 0);
            QCOMPARE(statusOf(QStringLiteral("SRV01"), name).currentState, SERVICE_RUNNING);
            QCOMPARE(statusOf(QStringLiteral("SRV01"), name).controlsAccepted, 0x1u);
            QCOMPARE(w.Get(path).property("AcceptStop"), QVariant(true));
            QCOMPARE(runSc(QStringLiteral("SRV01"), QStringLiteral("stop"), name), 0);
            QCOMPARE(statusOf(QStringLiteral("SRV01"), name).currentState, SERVICE_STOPPED);
            QCOMPARE(statusOf(QStringLiteral("SRV01"), name).controlsAccepted, 0u);
            QCOMPARE(w.Get(path).property("AcceptStop"), QVariant(false));
        }
        // The loop ends with the service stopped, so one more stop is refused.
        QCOMPARE(runSc(QStringLiteral("SRV01"), QStringLiteral("stop"), name), 1062);
    }

    // After a power-off through WMI the computer is silent to the manager and to sc as well.
    void poweredOffComputerIsSilent_data() {
        // The flags go to Win32ShutDown unchanged. Only the restart row leaves the computer
        // answering.
        QTest::addColumn<int>("flags");
        QTest::addColumn<quint32>("error");
        QTest::newRow("power off") << 8 << RPC_S_SERVER_UNAVAILABLE;
        QTest::newRow("forced shut down") << 5 << RPC_S_SERVER_UNAVAILABLE;
        QTest::newRow("restart") << 2 << ERROR_SUCCESS;
    }

    void poweredOffComputerIsSilent() {
        QFETCH(int, flags);
        QFETCH(quint32, error);
        const wmi::Services w = wmi::Locator().ConnectServer(QStringLiteral("SRV01"));
        const wmi::Object os =
            w.ExecQuery(QStringLiteral("Select * From Win32_OperatingSystem")).ItemIndex(0);
        // Win32ShutDown returns 0 in every row. The rows differ only in what the manager and sc
        // see afterwards.
        QCOMPARE(os.call(QStringLiteral("Win32ShutDown"), {flags}), qint64(0));
        const SC_HANDLE h = OpenSCManager(QStringLiteral("SRV01"), SC_MANAGER_CONNECT);
        QCOMPARE(GetLastError(), error);
        QCOMPARE(h != 0, error == ERROR_SUCCESS);
        // Called even when h is 0.
        CloseServiceHandle(h);
        // When the computer is silent, sc exits with the same error value the manager reported.
        QCOMPARE(runSc(QStringLiteral("SRV01"), QStringLiteral("stop"), QStringLiteral("Spooler")),
                 error == ERROR_SUCCESS ? 0 : int(error));
    }

    // The name holds quotes, a semicolon and a wildcard. The log must show it as one third
    // argument after the server, which gains its "\\\\" prefix.
    void scTakesAnyNameAsOneArgument() {
        const QString odd = QStringLiteral("My \"odd\" svc; del *.*");
        simnet::Instance s;
        s.set("Name", odd);
        s.set("DisplayName", QStringLiteral("Odd"));
        s.set("State", QStringLiteral("Stopped"));
        s.set("StartMode", QStringLiteral("Manual"));
        simnet::network().resolveServer("SRV01")->services()->append(s);
        QCOMPARE(runSc(QStringLiteral("SRV01"), QStringLiteral("start"), odd), 0);
        QCOMPARE(simnet::network().commandLog().last().arguments,
                 QStringList({"\\\\SRV01", "start", odd}));
        // The one list of services: the manager and WMI see the start.
        QCOMPARE(stateOf(QStringLiteral("SRV01"), odd), SERVICE_RUNNING);
        const wmi::Services w = wmi::Locator().ConnectServer(QStringLiteral("SRV01"));
        QCOMPARE(w.Get(wmi::instancePath("Win32_Service", "Name", odd)).property("State"),
                 QVariant("Running"));
    }

private:
    std::unique_ptr<PlatformFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestScm)
#include "tst_scm.moc"
