/*
 * Builds and removes the tests' namespace network by running the ip command, and offers helpers
 * that work inside it. start() first removes whatever is left under the same names, then adds the
 * client namespace; if that fails, namespaces are taken as refused. Otherwise build() adds the
 * router, the veth pair, the addresses, the routes and the sysctl values in order, stopping at the
 * first failure with its reason in problem(). Sysctl values are written from inside the namespace,
 * entered on the calling thread through InNamespace. casesBesides lists QtTest test functions from
 * the meta-object.
 */
#include "NetnsLab.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {

// Per-namespace files live in /etc/netns/<name>; tearDown removes these folders.
const QString etcNetns = QStringLiteral("/etc/netns/");

} // namespace

NetnsLab::NetnsLab(const QString& tag)
    : m_prefix(QStringLiteral(VASTELIN_NETNS_PREFIX "-") + tag) {}

NetnsLab::~NetnsLab() {
    tearDown();
}

bool NetnsLab::ip(const QStringList& arguments, QString* why) {
    QProcess p;
    p.start(QStringLiteral("ip"), arguments);
    // After 30 s the process is killed and reaped, and why gets QProcess's error text.
    if (!p.waitForFinished(30000)) {
        if (why) *why = QStringLiteral("ip %1: %2").arg(arguments.join(u' '), p.errorString());
        p.kill();
        p.waitForFinished();
        return false;
    }
    // A crash or a nonzero exit fails, with why holding the trimmed standard error.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    if (why)
        *why = QStringLiteral("ip %1: %2")
                   .arg(arguments.join(u' '),
                        QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return false;
}

bool NetnsLab::namespacesRequired() {
    // Only the exact value 1 demands namespaces; an unset or non-numeric variable reads as 0.
    return qEnvironmentVariableIntValue("VASTELIN_REQUIRE_NETNS") == 1;
}

void NetnsLab::start() {
    // A missing command is a machine set up wrongly, not one that refuses namespaces.
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty()) {
        m_problem = QStringLiteral("the ip command (Debian's iproute2) is missing");
        return;
    }
    tearDown(); // what an earlier run of this build may have left
    QString why;
    // Adding the client is the probe: a failure here sets m_refused, so skipped() may skip instead
    // of failing.
    if (!ip({QStringLiteral("netns"), QStringLiteral("add"), client()}, &why)) {
        m_refused = true;
        m_problem = QStringLiteral("network namespaces are refused here (%1)").arg(why);
    } else if (!build(why)) {
        m_problem = QStringLiteral("the namespace network could not be built: ") + why;
    }
}

bool NetnsLab::build(QString& why) {
    const QString c = client();
    const QString r = router();
    // Prefixes "-n <ns>" so that the command acts inside that namespace.
    auto in = [](const QString& ns, QStringList args) {
        return QStringList{QStringLiteral("-n"), ns} + args;
    };
    // The order matters: the router namespace must exist before the veth peer is placed in it, and
    // the default route needs the gateway's subnet, which exists only once vc0 has its address and
    // is up.
    const QList<QStringList> steps = {
        {"netns", "add", r},
        {"link", "add", "vc0", "netns", c, "type", "veth", "peer", "name", "vr0", "netns", r},
        in(c, {"link", "set", "lo", "up"}),
        in(r, {"link", "set", "lo", "up"}),
        in(c, {"addr", "add", "192.0.2.2/24", "dev", "vc0"}),
        in(r, {"addr", "add", "192.0.2.1/24", "dev", "vr0"}),
        in(c, {"link", "set", "vc0", "up"}),
        in(r, {"link", "set", "vr0", "up"}),
        in(c, {"route", "add", "default", "via", "192.0.2.1"}),
        in(r, {"route", "add", "unreachable", "198.51.100.0/26"}),
        in(r, {"route", "add", "prohibit", "198.51.100.64/26"}),
        in(r, {"route", "add", "blackhole", "198.51.100.128/26"}),
    };
    for (const QStringList& step : steps) {
        // The first failing step stops the build, and why keeps its error.
        if (!ip(step, &why)) return false;
    }
    // The router forwards and answers every error at once (no rate limit between test rows);
    // the client's unprivileged ICMP sockets are open to root's group.
    const QList<std::tuple<QString, QString, QString>> settings = {
        {r, "net/ipv4/ip_forward", "1"},
        {r, "net/ipv4/icmp_ratelimit", "0"},
        {c, "net/ipv4/icmp_ratelimit", "0"},
        {c, "net/ipv4/ping_group_range", "0 2147483647"},
    };
    for (const auto& [ns, key, value] : settings) {
        if (!writeSysctl(ns, key, value)) {
            why = QStringLiteral("cannot set %1 in %2").arg(key, ns);
            return false;
        }
    }
    return true;
}

void NetnsLab::tearDown() {
    // Failures are ignored, so tearDown also serves before a run, when the namespaces may not
    // exist.
    for (const QString& ns : {client(), router()}) {
        QProcess p;
        p.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), ns});
        p.waitForFinished(30000);
        QDir(etcNetns + ns).removeRecursively();
    }
}

bool NetnsLab::writeSysctl(const QString& ns, const QString& key, const QString& value) {
    // Moves this thread into the namespace until the function returns; false if that cannot be
    // done.
    InNamespace inside(ns);
    if (!inside.entered()) return false;
    // /proc/sys/net shows the namespace of the thread that opens it.
    QFile f(QStringLiteral("/proc/sys/") + key);
    // The value is written with a trailing newline; true once any bytes are written.
    return f.open(QIODevice::WriteOnly) && f.write(value.toLatin1() + '\n') > 0;
}

bool NetnsLab::writeEtcFile(const QString& ns, const QString& name, const QByteArray& content) {
    if (!QDir().mkpath(etcNetns + ns)) return false;
    QFile f(etcNetns + ns + u'/' + name);
    // The folder is created if needed, the file replaced, and true returned only when every byte
    // was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QStringList casesBesides(const QMetaObject& test, const QList<QByteArray>& left) {
    // What QtTest takes for a test function.
    const QList<QByteArray> fixture{"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QStringList cases;
    for (int i = 0; i < test.methodCount(); ++i) {
        const QMetaMethod m = test.method(i);
        const QByteArray name = m.name();
        // Keeps private, parameterless void slots, leaving out the _data functions, the fixture
        // functions and the names in left.
        if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private ||
            m.parameterCount() != 0 || m.returnType() != QMetaType::Void || name.isEmpty() ||
            name.endsWith("_data") || fixture.contains(name) || left.contains(name))
            continue;
        cases << QString::fromLatin1(name);
    }
    return cases;
}

InNamespace::InNamespace(const QString& ns) {
    // The thread's current namespace is opened first, as the way back for the destructor.
    m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target =
        ::open(QByteArray("/run/netns/" + ns.toLocal8Bit()).constData(), O_RDONLY | O_CLOEXEC);
    // The move happens only when both files opened; the target descriptor is not needed
    // afterwards.
    if (m_home >= 0 && target >= 0) m_entered = ::setns(target, CLONE_NEWNET) == 0;
    if (target >= 0) ::close(target);
}

InNamespace::~InNamespace() {
    // Returns to the first namespace only if the move happened, then closes its descriptor.
    if (m_entered) ::setns(m_home, CLONE_NEWNET);
    if (m_home >= 0) ::close(m_home);
}
