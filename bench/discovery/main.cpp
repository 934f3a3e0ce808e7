// The IP range scanner's figures, one run per process so that a timer outside can set each
// beside its anchor (fping over the same range):
//
//   bench_discovery sweep copy|full N   ping sweep of N loopback addresses from 127.0.9.1
//                                       (254: to 127.0.9.254, 1016: to 127.0.12.254)
//   bench_discovery handover N [MS]     a sweep of N addresses, then "Inventory selected"
//                                       with every row ticked; the machine's resolver stood
//                                       in for by one whose every lookup fails after MS ms
//                                       (default 20); after MS, "cold" forgets the sweep's
//                                       answers before the hand-over, "uncached" keeps none
//   bench_discovery generate            generation of 10.0.0.1 to 10.0.2.254 on the real timer
//
// The copy profile's lookups ask the machine nothing (as fping without -d); the full profile's
// go to the machine's resolver (as fping -d): run both inside named-range.sh so that resolver
// answers from a hosts file naming the range and nothing is asked of a name server. Each run
// prints its own figures: the time, the longest stretch without an event-loop turn, and the
// event-loop turns that painted.
#include "discovery/ScannerWindows.h"
#include "inventory/FullInvSoftReg.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ProgramFolder.h"
#include "platform/icmp/IcmpEcho.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// No name lookup leaves the process: the system half of the resolver answers nothing.
class NoNames final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32) override { return std::nullopt; }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
};

// A name server that knows none of the addresses and takes its time to say so.
class SlowNoNames final : public resolver::SystemLookup {
public:
    explicit SlowNoNames(int ms) : m_ms(ms) {}
    std::optional<QString> nameOf(quint32) override {
        ++asked;
        std::this_thread::sleep_for(std::chrono::milliseconds(m_ms));
        return std::nullopt;
    }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
    std::atomic<int> asked{0};

private:
    int m_ms;
};

// Times between event-loop turns while it watches.
struct PumpWatch {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int pumps = 0;
    bool watching = false;
    void start() {
        clock.start();
        last = 0;
        longest = 0;
        pumps = 0;
        watching = true;
    }
    void pumped() {
        if (!watching) return;
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++pumps;
    }
    void stop() {
        pumped();
        watching = false;
    }
};

// Notes when the name server's last answer came: names asked ahead come on several threads.
class Watched final : public resolver::SystemLookup {
public:
    explicit Watched(resolver::SystemLookup& inner) : m_inner(inner) {}
    std::optional<QString> nameOf(quint32 address) override { return answerOf(address).name; }
    resolver::NameAnswer answerOf(quint32 address) override {
        auto answer = m_inner.answerOf(address);
        const qint64 now = clock.nsecsElapsed();
        qint64 last = lastAnswer.load();
        while (now > last && !lastAnswer.compare_exchange_weak(last, now)) {
        }
        return answer;
    }
    std::optional<quint32> addressOf(const QString& name) override {
        return m_inner.addressOf(name);
    }
    QElapsedTimer clock;
    std::atomic<qint64> lastAnswer{0};

private:
    resolver::SystemLookup& m_inner;
};

// Counts the paints of a window's widgets.
class PaintCount final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

QString lastAddress(int count) {
    // 254 addresses per third part, .0 and .255 left out.
    const int last = count - 1;
    return QStringLiteral("127.0.%1.%2").arg(9 + last / 254).arg(1 + last % 254);
}

void typeRange(discovery::IPScanner* s, const QString& first, const QString& last) {
    const QStringList start = first.split(QLatin1Char('.'));
    const QStringList end = last.split(QLatin1Char('.'));
    for (int i = 1; i <= 4; ++i) {
        s->ipStart(i)->setText(start[i - 1]);
        s->ipEnd(i)->setText(end[i - 1]);
    }
}

// Generates the range (the walk's timer driven here) and ticks every address.
void prepareRange(discovery::IPScanner* s, int count) {
    s->Timer1->setInterval(24 * 3600 * 1000);
    typeRange(s, QStringLiteral("127.0.9.1"), lastAddress(count));
    s->SideMenuClick(1, 1);
    while (s->Timer1->isActive())
        s->Timer1_Timer();
    s->SideMenuClick(1, 2);
}

template <class W> int sweep(int count, PumpWatch& watch) {
    auto* s = ui::Forms::open<W>();
    prepareRange(s, count);
    PaintCount paints;
    s->ListLog->viewport()->installEventFilter(&paints);
    watch.start();
    s->SideMenuClick(1, 4);
    watch.stop();
    std::printf("sweep %d addresses: %.1f ms, longest gap %.2f ms, %d responders, %d log lines, "
                "%d timer turns, %d log paints\n",
                count, watch.clock.nsecsElapsed() / 1e6, watch.longest / 1e6,
                s->lstGoodIP->count(), s->ListLog->count(), watch.pumps - 1, paints.paints);
    ui::Forms::unload(s);
    return 0;
}

int handover(int count, int failMs, const QString& how, PumpWatch& watch) {
    const bool uncached = how == QLatin1String("uncached");
    db::SchemaInstaller::createDatabase(
        files::programPath(QStringLiteral("\\Inventory\\Inventory.sqlite")), QString());
    SlowNoNames slow(failMs);
    resolver::CachedLookup cached(slow); // as the machine's own resolver is kept
    Watched watched(uncached ? static_cast<resolver::SystemLookup&>(slow) : cached);
    resolver::ScopedSystemLookup lookup(watched);

    auto* window = ui::Forms::open<inventory::FullInvSoftReg>();
    window->FullInvBScan = 1;
    // As the window's "Discover" opens its scanner: by name.
    ui::Forms::registerWindow(QStringLiteral("FullInvSoftReg_IPbrowser"),
                              [] { return new discovery::FullInvSoftReg_IPbrowser; });
    auto* s = dynamic_cast<discovery::IPScanner*>(
        ui::Forms::openByName(QStringLiteral("FullInvSoftReg_IPbrowser")));
    prepareRange(s, count);
    QElapsedTimer clock;
    clock.start();
    s->SideMenuClick(1, 4);
    const double sweepMs = clock.nsecsElapsed() / 1e6;
    s->SideMenuClick(2, 1); // "Select all found"
    if (how == QLatin1String("cold")) cached.forget();
    const int askedBySweep = slow.asked;
    QPointer<discovery::IPScanner> scanner(s);
    watch.start();
    watched.clock.start();
    s->SideMenuClick(2, 3); // "Inventory selected": the list is written, then the run
    watch.stop();
    QFile list(files::programPath(QStringLiteral("\\Inventory\\SoftwareReg\\SelectedServer.txt")));
    list.open(QIODevice::ReadOnly);
    const int lines = int(list.readAll().count('\n'));
    std::printf("sweep of %d: %.1f ms, %d lookups of %d ms\n", count, sweepMs, askedBySweep,
                failMs);
    std::printf("hand-over of %d rows: %.1f ms to the name server's last answer (%d lookups "
                "asked of it); %d lines written; with the run %.1f ms, longest gap %.2f ms\n",
                count, watched.lastAnswer / 1e6, slow.asked - askedBySweep, lines,
                watch.clock.nsecsElapsed() / 1e6, watch.longest / 1e6);
    ui::Forms::unloadAll();
    return 0;
}

int generate(PumpWatch& watch) {
    auto* s = ui::Forms::open<discovery::FullInvRSOP_IPbrowser>();
    typeRange(s, QStringLiteral("10.0.0.1"), QStringLiteral("10.0.2.254"));
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (!s->Timer1->isActive()) loop.quit();
    });
    watch.start();
    s->SideMenuClick(1, 1);
    check.start(5);
    loop.exec();
    watch.stop();
    std::printf("generation: %.1f ms, %d rows, longest gap %.2f ms, \"%s\"\n",
                watch.clock.nsecsElapsed() / 1e6, s->lstPing->count(), watch.longest / 1e6,
                qPrintable(s->BarStatus->panelText(3)));
    ui::Forms::unloadAll();
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: bench_discovery sweep copy|full N | handover N [MS] | generate\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("Inventory/SoftwareReg"));
    simnet::loadNetwork(R"({"workstation": {"name": "ADMIN01", "domain": "LAB",
                            "logon": "LAB\\admin"}, "domains": [{"name": "LAB"}]})");

    const icmp::EchoResult probe =
        icmp::SendEcho(QStringLiteral("127.0.0.1"), "ping", icmp::IpOptionInformation{}, 278, 500);
    if (!probe.replies) std::printf("loopback does not answer echoes (no ICMP socket?)\n");

    // A 1 ms timer fires at every event-loop turn that comes after at least 1 ms, whatever
    // events that turn lets through.
    PumpWatch watch;
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] { watch.pumped(); });
    turns.start();

    const int count = args.value(args.size() > 2 && args[0] == QLatin1String("sweep") ? 2 : 1)
                          .toInt();
    if (args[0] == QLatin1String("sweep") && args.size() == 3 && count >= 1 && count <= 254 * 50) {
        if (args[1] == QLatin1String("full")) return sweep<discovery::FullInvDisk_IPbrowser>(count, watch);
        if (args[1] != QLatin1String("copy")) return usage();
        NoNames noNames;
        resolver::ScopedSystemLookup lookup(noNames);
        return sweep<discovery::FullInvUser_IPbrowser>(count, watch);
    }
    if (args[0] == QLatin1String("handover") && count >= 1 && count <= 254 * 50)
        return handover(count, args.size() > 2 ? args[2].toInt() : 20,
                        args.value(3), watch);
    if (args[0] == QLatin1String("generate")) return generate(watch);
    return usage();
}
