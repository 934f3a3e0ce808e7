// Methods of the WMI stand-in: return codes, the change in the model, what is recorded.
#include "PlatformFixture.h"

#include "platform/wmi/Locator.h"
#include "platform/wmi/WmiError.h"

#include <QtTest>

#include <functional>

namespace {

// Fetches the object again by path on every call and reads one property, so it shows the model as
// it is now rather than any copy a test already holds.
QVariant read(const wmi::Services& s, const QString& path, const QString& property) {
    return s.Get(path).property(property);
}

// Resolves the name through the shared network and returns a reference, so tests can inspect that
// computer's records (method calls, log, shutdown flags) directly.
simnet::Computer& computer(const char* name) {
    return *simnet::network().resolveServer(QString::fromLatin1(name));
}

} // namespace

class TestWmiMethods : public QObject {
    Q_OBJECT

private slots:
    // One fixture serves the whole run; init() resets it before each test.
    void initTestCase() { m_fixture = std::make_unique<PlatformFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    // Resetting first and then connecting gives each test a model untouched by earlier tests and a
    // new connection to SRV01, which m_srv holds.
    void init() {
        m_fixture->fresh();
        m_srv = wmi::Locator().ConnectServer(QStringLiteral("SRV01"));
    }

    // Each row names a service and a method with its arguments, then the expected return value and
    // the State and StartMode a fresh read must show afterwards. When the return is not 0, the
    // state is left as it was: starting the running Spooler returns 10 and it stays Running.
    void serviceMethods_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<qint64>("returnValue");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("startMode");
        QTest::newRow("stop running") << "Spooler"
                                      << "StopService" << QVariantList{} << qint64(0) << "Stopped"
                                      << "Auto";
        QTest::newRow("start running")
            << "Spooler"
            << "StartService" << QVariantList{} << qint64(10) << "Running"
            << "Auto";
        QTest::newRow("start stopped") << "it's"
                                       << "StartService" << QVariantList{} << qint64(0) << "Running"
                                       << "Manual";
        QTest::newRow("stop stopped") << "it's"
                                      << "StopService" << QVariantList{} << qint64(5) << "Stopped"
                                      << "Manual";
        QTest::newRow("start disabled")
            << "Alerter"
            << "StartService" << QVariantList{} << qint64(14) << "Stopped"
            << "Disabled";
        QTest::newRow("stop refused by the service")
            << "RpcSs"
            << "StopService" << QVariantList{} << qint64(5) << "Running"
            << "Auto";
        QTest::newRow("start paused") << "O'Brien"
                                      << "StartService" << QVariantList{} << qint64(10) << "Paused"
                                      << "Auto";
        QTest::newRow("stop paused") << "O'Brien"
                                     << "StopService" << QVariantList{} << qint64(0) << "Stopped"
                                     << "Auto";
        // Mode names are given in lower case and come back in the stored form: "manual" reads as
        // Manual and "automatic" as Auto.
        QTest::newRow("manual") << "Spooler"
                                << "ChangeStartMode" << QVariantList{"manual"} << qint64(0)
                                << "Running"
                                << "Manual";
        QTest::newRow("automatic")
            << "Alerter"
            << "ChangeStartMode" << QVariantList{"automatic"} << qint64(0) << "Stopped"
            << "Auto";
        QTest::newRow("disabled") << "Spooler"
                                  << "ChangeStartMode" << QVariantList{"disabled"} << qint64(0)
                                  << "Running"
                                  << "Disabled";
        // An unknown mode, a missing one, or the driver-only "Boot" all return 21 and leave
        // Spooler on Auto.
        QTest::newRow("unknown mode")
            << "Spooler"
            << "ChangeStartMode" << QVariantList{"sometimes"} << qint64(21) << "Running"
            << "Auto";
        QTest::newRow("no mode") << "Spooler"
                                 << "ChangeStartMode" << QVariantList{} << qint64(21) << "Running"
                                 << "Auto";
        QTest::newRow("driver mode for a service")
            << "Spooler"
            << "ChangeStartMode" << QVariantList{"Boot"} << qint64(21) << "Running"
            << "Auto";
    }

    void serviceMethods() {
        QFETCH(QString, service);
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(qint64, returnValue);
        QFETCH(QString, state);
        QFETCH(QString, startMode);
        // The path is built from the name rather than written by hand, because names such as it's
        // and O'Brien contain apostrophes.
        const QString path =
            wmi::instancePath(QStringLiteral("Win32_Service"), QStringLiteral("Name"), service);
        const wmi::Object before = m_srv.Get(path);
        // The call is made on the object read before the change, and its result must match the
        // row's return value.
        QCOMPARE(before.call(method, args), returnValue);
        // A fresh query sees the change.
        const wmi::Object after =
            m_srv
                .ExecQuery(
                    QStringLiteral("Select * From Win32_Service Where Name = \"%1\"").arg(service))
                .ItemIndex(0);
        QCOMPARE(after.property(QStringLiteral("State")).toString(), state);
        QCOMPARE(after.property(QStringLiteral("StartMode")).toString(), startMode);
        // Exactly one record is expected even for rows that fail, such as return 5 or 21, so
        // attempts of these methods are recorded whatever they return. The connection was opened
        // with only a server name, yet the call is still attributed to LAB\admin.
        const auto calls = computer("SRV01").methodCalls(u"Win32_Service", method);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().returnValue, returnValue);
        QCOMPARE(calls.first().caller, QStringLiteral("LAB\\admin"));
    }

    // AcceptStop and AcceptPause follow the state: a service started here can be stopped
    // again, and one that never takes a stop keeps refusing it once running.
    void acceptedControlsFollowTheState() {
        // Stopped in the file, so it says AcceptStop false.
        step("it's", "StopService", 5, "Stopped", false);
        // Once started, it's runs with AcceptStop true, so the next stop succeeds. PauseService
        // then returns 5 and leaves it Running with AcceptPause false.
        step("it's", "StartService", 0, "Running", true);
        step("it's", "StopService", 0, "Stopped", false);
        step("it's", "StartService", 0, "Running", true);
        step("it's", "PauseService", 5, "Running", true);

        // A paused service that takes pause takes it again after a stop and a start.
        step("O'Brien", "StopService", 0, "Stopped", false, false);
        step("O'Brien", "StartService", 0, "Running", true, true);
        step("O'Brien", "PauseService", 0, "Paused", true, true);

        // The flag is set on the row found by Name. It takes effect only at the next start: the
        // stop that follows still returns 0, because it's was running with AcceptStop true. After
        // the restart, AcceptStop is false and the stop is refused with 5.
        simnet::WmiClass& services = *computer("SRV01").services();
        services.detach(services.indexOf({QStringLiteral("Name")}, {QStringLiteral("it's")}))
            .setMeta(QStringLiteral("acceptStopWhenRunning"), false);
        step("it's", "StopService", 0, "Stopped", false);
        step("it's", "StartService", 0, "Running", false);
        step("it's", "StopService", 5, "Running", false);
    }

    // An object is a snapshot. After a stop through it, its own State still reads Running, while a
    // fresh read shows Stopped.
    void objectsReadBeforeKeepTheirCopy() {
        const wmi::Object spooler = m_srv.Get(QStringLiteral("Win32_Service='Spooler'"));
        QCOMPARE(spooler.call(QStringLiteral("StopService")), qint64(0));
        QCOMPARE(spooler.property(QStringLiteral("State")), QVariant("Running"));
        QCOMPARE(read(m_srv, "Win32_Service='Spooler'", "State"), QVariant("Stopped"));
        // The old copy still names the service: acting on it reaches the current one.
        QCOMPARE(spooler.call(QStringLiteral("StartService")), qint64(0));
        QCOMPARE(read(m_srv, "Win32_Service='Spooler'", "State"), QVariant("Running"));
    }

    void methodFaultRefusesWithoutChange() {
        // ExecMethod on SRV02 with explicit credentials reports the refusal through the
        // ReturnValue of the output object, which is 2. Nothing changes, so Spooler is still
        // Running.
        const wmi::Services s = wmi::Locator().ConnectServer("SRV02", {}, "LAB\\admin", "secret");
        const wmi::Object out =
            s.ExecMethod(QStringLiteral("Win32_Service='Spooler'"), QStringLiteral("StopService"));
        QCOMPARE(out.property(QStringLiteral("ReturnValue")), QVariant(2));
        QCOMPARE(read(s, "Win32_Service='Spooler'", "State"), QVariant("Running"));
    }

    // Shutting down or powering off, forced or not, leaves the computer silent for the rest of
    // the run, to new connections and to the one that asked; log-off and restart do not.
    void shutdownFlagsAreRecordedAndAct_data() {
        // Each forced row carries its plain flag plus 4, as the row names pair them: log off 0 and
        // 4, shut down 1 and 5, restart 2 and 6, power off 8 and 12.
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("answersAfter");
        const QString shutDown = QStringLiteral("Win32ShutDown");
        QTest::newRow("log off") << shutDown << 0 << true;
        QTest::newRow("forced log off") << shutDown << 4 << true;
        QTest::newRow("shut down") << shutDown << 1 << false;
        QTest::newRow("forced shut down") << shutDown << 5 << false;
        QTest::newRow("restart") << shutDown << 2 << true;
        QTest::newRow("forced restart") << shutDown << 6 << true;
        QTest::newRow("power off") << shutDown << 8 << false;
        QTest::newRow("forced power off") << shutDown << 12 << false;
        // The tracker rows call the other method, which takes the flags as its fourth argument.
        QTest::newRow("tracker, power off") << "Win32ShutdownTracker" << 8 << false;
        QTest::newRow("tracker, restart") << "Win32ShutdownTracker" << 2 << true;
    }

    void shutdownFlagsAreRecordedAndAct() {
        QFETCH(QString, method);
        QFETCH(int, flags);
        QFETCH(bool, answersAfter);
        const wmi::ObjectSet os =
            m_srv.ExecQuery(QStringLiteral("Select * From Win32_OperatingSystem"), "WQL", 0);
        // Win32ShutDown takes the flags alone. Win32ShutdownTracker takes four arguments: 0, a
        // null string, 0 and then the flags.
        const QVariantList args = method == QLatin1String("Win32ShutDown")
                                      ? QVariantList{flags}
                                      : QVariantList{0, QString(), 0, flags};
        QCOMPARE(os.ItemIndex(0).call(method, args), qint64(0));
        // The flags are recorded exactly as given, whatever their effect.
        QCOMPARE(computer("SRV01").lastShutdownFlags(), std::optional<qint64>(flags));

        // errorOf gives 0 when the call raises nothing, as the ADMIN01 check below relies on. A
        // silent computer gives RpcServerUnavailable instead.
        const qint64 silent = answersAfter ? 0 : qint64(wmi::RpcServerUnavailable);
        QCOMPARE(errorOf([] { wmi::Locator().ConnectServer(QStringLiteral("SRV01")); }), silent);
        // The connection and the operating-system object were obtained before the shutdown, and
        // both are silenced along with new connections.
        QCOMPARE(errorOf([this] { m_srv.ExecQuery("Select * From Win32_Service", "WQL", 0); }),
                 silent);
        QCOMPARE(errorOf([this] { m_srv.Get(QStringLiteral("Win32_Service='Spooler'")); }), silent);
        QCOMPARE(errorOf([&] { os.ItemIndex(0).call(method, args); }), silent);
        // The other computers are not concerned.
        QCOMPARE(errorOf([] { wmi::Locator().ConnectServer(QStringLiteral("ADMIN01")); }),
                 qint64(0));
    }

    // A null flags argument raises InvalidParameter rather than returning a code, and no flags are
    // recorded, so lastShutdownFlags stays empty.
    void shutdownWithoutFlagsIsRefused() {
        const wmi::Object os =
            m_srv.ExecQuery(QStringLiteral("Select * From Win32_OperatingSystem")).ItemIndex(0);
        QCOMPARE(errorOf([&] { os.call(QStringLiteral("Win32ShutDown"), {QVariant()}); }),
                 qint64(wmi::InvalidParameter));
        QCOMPARE(computer("SRV01").lastShutdownFlags(), std::nullopt);
    }

    // GetOwner returns its results through the out map as Domain and User.
    void processOwner() {
        QVariantMap out;
        QCOMPARE(m_srv.Get("Win32_Process.Handle=1234").call("GetOwner", {}, &out), qint64(0));
        QCOMPARE(out.value("Domain"), QVariant("LAB"));
        QCOMPARE(out.value("User"), QVariant("admin"));
        // The map is cleared so that the failed call below cannot pass on the User left over from
        // the first call.
        out.clear();
        // Handle 0 returns 2 and fills in no User.
        QCOMPARE(m_srv.Get("Win32_Process.Handle=0").call("GetOwner", {}, &out), qint64(2));
        QVERIFY(!out.contains("User"));
    }

    // Reads are not kept; changes are, the latest methodLogLimit of them.
    void methodLogKeepsChangesWithinItsLimit() {
        QVariantMap out;
        // A successful GetOwner is only a read and leaves the log empty.
        QCOMPARE(m_srv.Get("Win32_Process.Handle=1234").call("GetOwner", {}, &out), qint64(0));
        QVERIFY(computer("SRV01").methodLog().isEmpty());

        const wmi::Object spooler = m_srv.Get(QStringLiteral("Win32_Service='Spooler'"));
        // The loop makes limit + 5 calls, stopping on even i and starting on odd i. Spooler starts
        // Running, so every call changes its state. With a limit of 8, calls 0 to 12 run and calls
        // 5 to 12 are kept: the first kept is call 5, a StartService, and the last is call 12, a
        // StopService. The last-call check holds only for an even limit.
        const qsizetype limit = simnet::Computer::methodLogLimit;
        for (qsizetype i = 0; i < limit + 5; ++i)
            spooler.call(i % 2 ? QStringLiteral("StartService") : QStringLiteral("StopService"));
        const auto& log = computer("SRV01").methodLog();
        QCOMPARE(log.size(), limit);
        QCOMPARE(log.last().method, QStringLiteral("StopService"));   // the call limit + 4
        QCOMPARE(log.first().method, QStringLiteral("StartService")); // the call 5
    }

    void terminate() {
        // Handle 4 refuses with 2. Handle 1234 is terminated and can no longer be fetched, which
        // leaves 2 processes.
        QCOMPARE(m_srv.Get("Win32_Process.Handle=4").call("Terminate"), qint64(2));
        QCOMPARE(m_srv.Get("Win32_Process.Handle=1234").call("Terminate"), qint64(0));
        QCOMPARE(errorOf([&] { m_srv.Get("Win32_Process.Handle=1234"); }), qint64(wmi::NotFound));
        QCOMPARE(m_srv.InstancesOf("Win32_Process").Count(), 2);
    }

    // Each row gives a command line, the expected return value and the ExecutablePath the new
    // process must show. A bare name is resolved into system32 with .exe added. An unquoted path
    // with blanks resolves to the whole path, and a quoted path is split off from its arguments.
    void createProcess_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<qint64>("returnValue");
        QTest::addColumn<QVariant>("executablePath");
        QTest::newRow("bare name of a running program")
            << "notepad" << qint64(0) << QVariant("C:\\WINDOWS\\system32\\notepad.exe");
        QTest::newRow("with arguments") << "notepad.exe C:\\x.txt" << qint64(0)
                                        << QVariant("C:\\WINDOWS\\system32\\notepad.exe");
        QTest::newRow("full path with blanks, unquoted")
            << "C:\\Program Files\\My Program\\MyExe" << qint64(0)
            << QVariant("C:\\Program Files\\My Program\\MyExe.exe");
        QTest::newRow("quoted path")
            << "\"C:\\Program Files\\My Program\\MyExe.exe\" /quiet" << qint64(0)
            << QVariant("C:\\Program Files\\My Program\\MyExe.exe");
        QTest::newRow("unknown program") << "calc" << qint64(9) << QVariant();
        QTest::newRow("empty") << "" << qint64(21) << QVariant();
    }

    void createProcess() {
        QFETCH(QString, commandLine);
        QFETCH(qint64, returnValue);
        QFETCH(QVariant, executablePath);
        QVariantMap out;
        // Fetching the bare class name gives the class object, on which the static Create is
        // called with the command line and two nulls.
        const wmi::Object cls = m_srv.Get(QStringLiteral("Win32_Process"));
        QVERIFY(cls.isClass());
        QCOMPARE(cls.call(QStringLiteral("Create"), {commandLine, QVariant(), QVariant()}, &out),
                 returnValue);
        const auto calls = computer("SRV01").methodCalls(u"Win32_Process", u"Create");
        QCOMPARE(calls.size(), 1);
        // The attempt is recorded with its CommandLine input even when it fails.
        QCOMPARE(calls.first().in.value("CommandLine").toString(), commandLine);
        // A failure gives no ProcessId and leaves the three processes the model starts with.
        if (returnValue != 0) {
            QVERIFY(!out.value("ProcessId").isValid());
            QCOMPARE(m_srv.InstancesOf("Win32_Process").Count(), 3);
            return;
        }
        const int pid = out.value("ProcessId").toInt();
        // The new process must get an id above 1234, the handle of the process used elsewhere in
        // these tests.
        QVERIFY(pid > 1234);
        const wmi::Object created =
            m_srv.Get(wmi::instancePath("Win32_Process", "Handle", QString::number(pid)));
        QCOMPARE(created.property("ExecutablePath"), executablePath);
        QCOMPARE(created.property("CommandLine").toString(), commandLine);
        // The new process is owned by the connection's user, admin.
        QVariantMap owner;
        QCOMPARE(created.call("GetOwner", {}, &owner), qint64(0));
        QCOMPARE(owner.value("User"), QVariant("admin"));
    }

    void shareCreate_data() {
        QTest::addColumn<QVariantList>("args"); // Path, Name, Type, MaximumAllowed, Description
        QTest::addColumn<qint64>("returnValue");
        const QVariant null;
        // Four shares exist beforehand; Public is among them, so "public" clashes whatever the
        // case.
        QTest::newRow("disk share")
            << QVariantList{"C:\\Data", "Data", 0, null, "Team data"} << qint64(0);
        // Both hidden rows pass a type with the same 32 bits: once as a signed int, once as an
        // unsigned value held in a qlonglong. Both must be accepted.
        QTest::newRow("hidden disk share")
            << QVariantList{"C:\\Hidden", "Hidden$", int(-2147483648LL), null, null} << qint64(0);
        QTest::newRow("unsigned hidden type")
            << QVariantList{"C:\\Hidden", "Hidden2$", qlonglong(2147483648LL), 5, null}
            << qint64(0);
        QTest::newRow("printer share")
            << QVariantList{"HP LaserJet, 2nd floor", "Laser2", 1, null, null} << qint64(0);
        QTest::newRow("duplicate, any case")
            << QVariantList{"C:\\Data", "public", 0, null, null} << qint64(22);
        QTest::newRow("bad name") << QVariantList{"C:\\Data", "Bad/Name", 0, null, null}
                                  << qint64(9);
        QTest::newRow("empty name") << QVariantList{"C:\\Data", "", 0, null, null} << qint64(9);
        QTest::newRow("no path") << QVariantList{"", "Empty", 0, null, null} << qint64(21);
        QTest::newRow("no type") << QVariantList{"C:\\Data", "NoType", null, null, null}
                                 << qint64(21);
        QTest::newRow("unknown type")
            << QVariantList{"C:\\Data", "Odd", 7, null, null} << qint64(21);
        QTest::newRow("bad maximum")
            << QVariantList{"C:\\Data", "Limited", 0, -1, null} << qint64(21);
        QTest::newRow("network path")
            << QVariantList{"\\\\other\\x", "Redir", 0, null, null} << qint64(23);
        QTest::newRow("missing drive")
            << QVariantList{"Z:\\Data", "Zed", 0, null, null} << qint64(24);
        QTest::newRow("relative path") << QVariantList{"Data", "Rel", 0, null, null} << qint64(24);
        QTest::newRow("missing printer")
            << QVariantList{"No such printer", "Laser3", 1, null, null} << qint64(25);
    }

    void shareCreate() {
        QFETCH(QVariantList, args);
        QFETCH(qint64, returnValue);
        const wmi::Object cls = m_srv.Get(QStringLiteral("Win32_Share"));
        // The two nulls fill the arguments that follow Description.
        QCOMPARE(cls.call(QStringLiteral("Create"), args + QVariantList{QVariant(), QVariant()}),
                 returnValue);
        // Success adds a fifth share; any failure must leave the original four.
        const int expected = returnValue == 0 ? 5 : 4;
        QCOMPARE(
            m_srv.ExecQuery(QStringLiteral("Select Name,Description,Path,Type From Win32_Share"))
                .Count(),
            expected);
        if (returnValue == 0) {
            const wmi::Object share = m_srv.Get(wmi::instancePath("Win32_Share", "Name", args[1]));
            QCOMPARE(share.property("Path"), args[0]);
            // Type reads back as the low 32 bits taken as an int: 2147483648 & 0xFFFFFFFF is
            // 2147483648, which as an int is -2147483648, the same value the signed row passed.
            QCOMPARE(share.property("Type"),
                     QVariant(int(qint64(args[2].toLongLong()) & 0xFFFFFFFF)));
            QCOMPARE(share.property("Description"), args[4]);
        }
    }

    void shareDelete() {
        // The quoted key form of the path is accepted as well.
        const wmi::Object share = m_srv.Get(QStringLiteral("Win32_Share=\"Public\""));
        QCOMPARE(share.call(QStringLiteral("Delete")), qint64(0));
        QCOMPARE(errorOf([&] { m_srv.Get(QStringLiteral("Win32_Share=\"Public\"")); }),
                 qint64(wmi::NotFound));
        // Deleting again acts on nothing that exists.
        QCOMPARE(errorOf([&] { share.call(QStringLiteral("Delete")); }), qint64(wmi::NotFound));
    }

    void methodCallErrors() {
        const wmi::Object spooler = m_srv.Get(QStringLiteral("Win32_Service='Spooler'"));
        // An unknown method raises InvalidMethod.
        QCOMPARE(errorOf([&] { spooler.call(QStringLiteral("Explode")); }),
                 qint64(wmi::InvalidMethod));
        // An instance method called on the class object raises InvalidMethodParameters, and so do
        // too many arguments to ChangeStartMode.
        QCOMPARE(errorOf([&] { m_srv.Get("Win32_Service").call("StartService"); }),
                 qint64(wmi::InvalidMethodParameters));
        QCOMPARE(errorOf([&] {
                     spooler.call(QStringLiteral("ChangeStartMode"), {"a", "b"});
                 }),
                 qint64(wmi::InvalidMethodParameters));
    }

private:
    // Calls the method on the service and checks what a fresh read of it shows.
    void step(const char* service, const char* method, qint64 returnValue, const char* state,
              bool acceptStop, bool acceptPause = false) {
        // The guard runs on every return, including the early return of a failed QCOMPARE, and
        // names the step that went wrong.
        const auto where = qScopeGuard([&] {
            if (QTest::currentTestFailed()) qWarning("at %s of %s", method, service);
        });
        const QString path = wmi::instancePath(QStringLiteral("Win32_Service"),
                                               QStringLiteral("Name"), QString::fromUtf8(service));
        QCOMPARE(m_srv.Get(path).call(QString::fromLatin1(method)), returnValue);
        // The object is read again instead of reusing the one the call went through, since objects
        // keep the state they were read with.
        const wmi::Object now = m_srv.Get(path);
        QCOMPARE(now.property(QStringLiteral("State")), QVariant(state));
        QCOMPARE(now.property(QStringLiteral("AcceptStop")), QVariant(acceptStop));
        // AcceptPause is compared only where the object has it. Without pause support the expected
        // value defaults to false.
        if (now.hasProperty(QStringLiteral("AcceptPause")))
            QCOMPARE(now.property(QStringLiteral("AcceptPause")), QVariant(acceptPause));
    }

    std::unique_ptr<PlatformFixture> m_fixture;
    // Reassigned in init() before every test, after the fixture is reset.
    wmi::Services m_srv;
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestWmiMethods)
#include "tst_wmimethods.moc"
