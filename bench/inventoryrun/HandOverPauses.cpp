#include "HandOverPauses.h"

#include "InventoryBench.h"
#include "discovery/IPScanner.h"
#include "discovery/ScannerWindows.h"
#include "inventory/FullInvSoftReg.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace handoverbench {

namespace {

// As many rows as two thirds of a /23 sweep give; the lookups go out 64 at a time.
constexpr int kRows = 508;
// The C library's own wait is 5 s and 2 tries; 1 s keeps the benchmark short and shows the
// same thing.
constexpr char kResolvConf[] = "nameserver 127.0.0.1\noptions timeout:1 attempts:2\n";

// Reads lo's flags with SIOCGIFFLAGS, ORs in IFF_UP and writes them back. A new network namespace
// starts with lo down. The result is false when the socket or either ioctl fails, and the second
// ioctl is skipped when the first failed.
bool loopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq r{};
    // Copies at most IFNAMSIZ − 1 bytes, so the zero from r{} stays as the terminator.
    std::strncpy(r.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &r) == 0;
    r.ifr_flags |= IFF_UP;
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &r) == 0;
    ::close(fd);
    return ok;
}

// The file, written into dir, laid over /etc/<name> in this mount namespace.
bool layOver(const QTemporaryDir& dir, const char* name, const QByteArray& content) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    // A short write counts as failure, the same as an open error.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return false;
    f.close();
    const QByteArray target = QByteArray("/etc/") + name;
    // MS_BIND lays the file over /etc/<name>. The private propagation asked of unshare keeps the
    // mount inside the copy's namespace.
    return ::mount(QFile::encodeName(f.fileName()).constData(), target.constData(), nullptr,
                   MS_BIND, nullptr) == 0;
}

// Takes every query on 127.0.0.1:53 and reads none: nothing answers.
int silentNameServer() {
    // Returns the bound descriptor, which the caller closes, or -1. Queries pile up unread in the
    // socket, so each lookup waits out the timeout and tries that resolv.conf sets.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(53);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return fd;
    // The socket is closed when bind fails, so only a bound descriptor is ever handed out.
    if (fd >= 0) ::close(fd);
    return -1;
}

} // namespace

bool printFigure(int aimMs) {
    const char* what = "hand-over beside a silent name server";
    // Without root no namespace can be made. The skip returns true so it is not counted as a
    // failure.
    if (::geteuid() != 0) {
        std::printf("%s: skipped (a namespace of its own needs root)\n", what);
        return true;
    }
    // Flushes first because the copy writes to the same terminal; this keeps this process's
    // buffered lines ahead of the copy's.
    std::fflush(stdout);
    QProcess copy;
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs this same program with kChildArgument and the aim; pauses.cpp's main sends that
    // argument to runInNamespace.
    copy.start(QStringLiteral("unshare"),
               {QStringLiteral("--mount"), QStringLiteral("--net"), QStringLiteral("--propagation"),
                QStringLiteral("private"), QCoreApplication::applicationFilePath(),
                QString::fromLatin1(kChildArgument), QString::number(aimMs)});
    // A missing or unstartable unshare is reported as a skip, not a failure.
    if (!copy.waitForStarted()) {
        std::printf("%s: skipped (unshare: %s)\n", what, qPrintable(copy.errorString()));
        return true;
    }
    // After kill, it waits again so the killed copy is reaped before false is returned.
    if (!copy.waitForFinished(10 * 60 * 1000)) {
        copy.kill();
        copy.waitForFinished();
        std::printf("%s: did not end within 10 minutes\n", what);
        return false;
    }
    return copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
}

int runInNamespace(int argc, char** argv) {
    // argv[1] is the child argument and argv[2] the aim, defaulting to 100 ms; atoi gives 0 for a
    // non-number.
    const int aimMs = argc > 2 ? std::atoi(argv[2]) : 100;
    QTemporaryDir etc;
    if (!loopbackUp() || !etc.isValid() || !layOver(etc, "hosts", "127.0.0.1 localhost\n") ||
        !layOver(etc, "nsswitch.conf", "hosts: files dns\n") ||
        !layOver(etc, "resolv.conf", kResolvConf)) {
        std::printf("hand-over beside a silent name server: the namespace could not be set up\n");
        return 1;
    }
    // Port 53 is bound before the application starts, so no lookup can happen before the silent
    // server is in place.
    const int server = silentNameServer();
    if (server < 0) {
        std::printf("hand-over beside a silent name server: 127.0.0.1:53 could not be bound\n");
        return 1;
    }

    QApplication app(argc, argv);
    QTemporaryDir dir;
    invbench::makeProgramFolder(dir.path(), {QStringLiteral("SoftwareReg")});
    // Zero computers are loaded, so the simulated network offers nothing to the run.
    simnet::loadNetwork(invbench::network(0, {}));
    // The scanner factory is registered under this name before openByName asks for it.
    ui::Forms::registerWindow(QStringLiteral("FullInvSoftReg_IPbrowser"),
                              [] { return new discovery::FullInvSoftReg_IPbrowser; });
    auto* window = ui::Forms::open<inventory::FullInvSoftReg>();
    window->FullInvBScan = 1;
    auto* scanner = dynamic_cast<discovery::IPScanner*>(
        ui::Forms::openByName(QStringLiteral("FullInvSoftReg_IPbrowser")));
    // The responders as a sweep leaves them, every row ticked.
    for (int i = 0; i < kRows; ++i) {
        const QString address = QStringLiteral("127.0.%1.%2").arg(60 + i / 254).arg(1 + i % 254);
        scanner->lstGoodIP->setChecked(scanner->lstGoodIP->addItem(address), true);
    }
    // Pending events from filling the list are delivered before timing starts, so that work is not
    // counted.
    QCoreApplication::processEvents();

    invbench::EventGap gap;
    gap.start();
    QElapsedTimer clock;
    clock.start();
    scanner->SideMenuClick(2, 3); // "Inventory selected": names, the list, then the run
    // The time is read before the next processEvents, so it covers only the hand-over call itself.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents(); // the probe's last delivery ends the stretch
    const double longest = gap.longestMs();
    QFile list(files::programPath(QStringLiteral("\\Inventory\\SoftwareReg\\SelectedServer.txt")));
    // Each row is expected as one newline-ended line; a missing file counts as zero lines.
    const int lines = list.open(QIODevice::ReadOnly) ? int(list.readAll().count('\n')) : 0;
    std::printf("hand-over of %d rows beside a silent name server (resolv.conf \"%s\"): %.0f ms "
                "with the run, %d lines written, longest without an event-loop turn %.1f ms: %s\n",
                kRows, QByteArray(kResolvConf).replace('\n', ' ').trimmed().constData(), ms, lines,
                longest, longest <= aimMs ? "within the aim" : "OVER THE AIM");
    ui::Forms::unloadAll();
    ::close(server);
    return lines == kRows ? 0 : 1;
}

} // namespace handoverbench
