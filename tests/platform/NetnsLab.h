#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A small network of namespaces the tests make for themselves, so their traffic never leaves
// the machine: a client and a router joined by a veth pair. Names are unique per build folder
// and tag; a CTest cleanup fixture removes whatever a crashed test left.
//
//   client 192.0.2.2/24 (default via the router)  <->  router 192.0.2.1/24, routes:
//     198.51.100.0/26 unreachable, .64/26 prohibit, .128/26 blackhole, the rest none
// Its kernel answers a client's packets for these routes with at most five errors in a burst
// (then one a second), whatever the ICMP rate limit says: a fresh lab per test program.
class NetnsLab {
public:
    explicit NetnsLab(const QString& tag);
    ~NetnsLab();
    NetnsLab(const NetnsLab&) = delete;
    NetnsLab& operator=(const NetnsLab&) = delete;

    // Builds the network; problem() then says why it cannot be used.
    void start();
    const QString& problem() const { return m_problem; }
    void setProblem(const QString& why) { m_problem = why; }
    // Whether the network is missing only because namespaces are refused here and the run does
    // not demand them (VASTELIN_REQUIRE_NETNS=1): its tests skip instead of failing.
    bool skipped() const { return m_refused && !namespacesRequired(); }
    // Removes the namespaces and their /etc/netns folders.
    void tearDown();

    QString client() const { return m_prefix + QStringLiteral("-c"); }
    QString router() const { return m_prefix + QStringLiteral("-r"); }

    // Writes /proc/sys/<key> ("net/ipv4/ip_forward") inside a namespace.
    bool writeSysctl(const QString& ns, const QString& key, const QString& value);
    // Files that `ip netns exec` lays over /etc inside the namespace (hosts, resolv.conf).
    bool writeEtcFile(const QString& ns, const QString& name, const QByteArray& content);

    // Runs `ip` with the arguments; false with `why` holding its error output.
    static bool ip(const QStringList& arguments, QString* why = nullptr);
    static bool namespacesRequired();

private:
    bool build(QString& why);

    QString m_prefix;
    QString m_problem;
    bool m_refused = false;
};

class QMetaObject;

// The cases of a test object (QtTest's test functions) but those named: for a program whose
// copy inside a namespace runs some of its cases, so that outside they are left out of a run
// instead of skipping in it.
QStringList casesBesides(const QMetaObject& test, const QList<QByteArray>& left);

// Ends a test that needs the lab when it cannot be used: a skip where namespaces are refused,
// a failure otherwise.
#define REQUIRE_NETNS_LAB(lab)                                                                     \
    do {                                                                                           \
        if (!(lab).problem().isEmpty()) {                                                          \
            if ((lab).skipped()) QSKIP(qPrintable((lab).problem()));                               \
            QFAIL(qPrintable((lab).problem()));                                                    \
        }                                                                                          \
    } while (false)

// Moves the calling thread into a namespace's network for the object's life; sockets made
// meanwhile stay in it.
class InNamespace {
public:
    explicit InNamespace(const QString& ns);
    ~InNamespace();
    InNamespace(const InNamespace&) = delete;
    InNamespace& operator=(const InNamespace&) = delete;

    bool entered() const { return m_entered; }

private:
    int m_home = -1;
    bool m_entered = false;
};
