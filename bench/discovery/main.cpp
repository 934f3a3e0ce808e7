// The IP range scanner's figures: a ping sweep of 127.0.9.1-254 with each profile beside
// fping over the same range, and the generation of 10.0.0.1 to 10.0.2.254 on the real timer.
// For each: the time it takes and the longest stretch without event processing.
#include "discovery/ScannerWindows.h"
#include "platform/files/ProgramFolder.h"
#include "platform/icmp/IcmpEcho.h"
#include "platform/resolver/SystemLookup.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// No name lookup leaves the machine: the system half of the resolver answers nothing.
class NoNames final : public resolver::SystemLookup {
public:
    std::optional<QString> nameOf(quint32) override { return std::nullopt; }
    std::optional<quint32> addressOf(const QString&) override { return std::nullopt; }
};

// Times between event pumps while it watches.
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

void typeRange(discovery::IPScanner* s, const QStringList& start, const QStringList& end) {
    for (int i = 1; i <= 4; ++i) {
        s->ipStart(i)->setText(start[i - 1]);
        s->ipEnd(i)->setText(end[i - 1]);
    }
}

template <class W> void sweep(const char* label, PumpWatch& watch) {
    auto* s = ui::Forms::open<W>();
    s->Timer1->setInterval(24 * 3600 * 1000);
    typeRange(s, {"127", "0", "9", "1"}, {"127", "0", "9", "254"});
    s->SideMenuClick(1, 1);
    while (s->Timer1->isActive())
        s->Timer1_Timer();
    s->SideMenuClick(1, 2);
    watch.start();
    s->SideMenuClick(1, 4);
    watch.stop();
    std::printf("%-28s %9.1f %15.2f %9d %6d\n", label, watch.clock.nsecsElapsed() / 1e6,
                watch.longest / 1e6, s->lstGoodIP->count(), watch.pumps - 1);
    ui::Forms::unload(s);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    simnet::loadNetwork(R"({"workstation": {"name": "ADMIN01", "domain": "LAB",
                            "logon": "LAB\\admin"}, "domains": [{"name": "LAB"}]})");
    NoNames noNames;
    resolver::ScopedSystemLookup lookup(noNames);

    PumpWatch watch;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&] { watch.pumped(); });

    const icmp::EchoResult probe =
        icmp::SendEcho(QStringLiteral("127.0.0.1"), "ping", icmp::IpOptionInformation{}, 278, 500);
    std::printf("loopback echo: %s\n\n", probe.replies ? "answers" : "no ICMP socket (not root?)");

    std::printf("ping sweep of 127.0.9.1-254\n");
    std::printf("%-28s %9s %15s %9s %6s\n", "", "total ms", "longest gap ms", "responders",
                "pumps");
    sweep<discovery::FullInvDisk_IPbrowser>("full (\"ping\", 128 ms)", watch);
    sweep<discovery::FullInvUser_IPbrowser>("copy (24 bytes, 200 ms)", watch);

    QProcess fping;
    QElapsedTimer clock;
    clock.start();
    fping.start(QStringLiteral("fping"),
                {QStringLiteral("-C1"), QStringLiteral("-t200"), QStringLiteral("-q"),
                 QStringLiteral("-g"), QStringLiteral("127.0.9.1"), QStringLiteral("127.0.9.254")});
    if (!fping.waitForStarted(5000)) {
        std::printf("%-28s not installed (Debian package fping)\n", "fping -C1 -t200 -g");
    } else {
        fping.waitForFinished(60000);
        std::printf("%-28s %9.1f\n", "fping -C1 -t200 -g", clock.nsecsElapsed() / 1e6);
    }

    std::printf("\ngeneration of 10.0.0.1 to 10.0.2.254, one address per 1 ms tick\n");
    auto* s = ui::Forms::open<discovery::FullInvRSOP_IPbrowser>();
    typeRange(s, {"10", "0", "0", "1"}, {"10", "0", "2", "254"});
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
    std::printf("%9.1f ms total, %d rows, longest gap %.2f ms, \"%s\"\n",
                watch.clock.nsecsElapsed() / 1e6, s->lstPing->count(), watch.longest / 1e6,
                qPrintable(s->BarStatus->panelText(3)));
    ui::Forms::unloadAll();
    return 0;
}
