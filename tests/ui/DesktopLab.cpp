/*
 * Runs a virtual X server and a window manager as child processes, then drives windows through
 * xdotool and wmctrl. spawn() forks children that die with the test process. start() reads the
 * display number Xvfb picks and exports DISPLAY, so it must run before the application opens a
 * display. The tool helpers give up after 20 seconds.
 */
#include "DesktopLab.h"

#include <QProcess>
#include <QTest>
#include <QStandardPaths>
#include <QWidget>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kToolTimeoutMs = 20000;

// Starts the program with its output thrown away; it ends with the test process, even one
// that crashes. `keepFd` stays open in it.
pid_t spawn(const QStringList& arguments, int keepFd = -1) {
    // The arguments are converted before fork, so the child does no allocation before execvp; args
    // owns the bytes that argv points into.
    QList<QByteArray> args;
    for (const QString& a : arguments)
        args << a.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the test process died before prctl took effect, the parent has already changed and the
    // death signal would never come, so the child exits instead.
    if (::getppid() != parent) ::_exit(1);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // Among the descriptors below 256, only keepFd survives besides the three standard ones, which
    // now point to /dev/null.
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) ::close(fd);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    // This makes a second stop() do nothing.
    pid = -1;
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(kToolTimeoutMs)) {
        // A tool that hangs is killed and reaped, and counts as a failure.
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

DesktopLab::~DesktopLab() {
    if (s_current == this) s_current = nullptr;
    // The window manager stops before the display it runs on.
    stop(m_manager);
    stop(m_server);
}

bool DesktopLab::required() {
    return qEnvironmentVariableIntValue("VASTELIN_REQUIRE_DISPLAY") == 1;
}

void DesktopLab::start() {
    // Set first, so current() finds the lab even when start fails, and can report its problem.
    s_current = this;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "wmctrl"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            m_problem = QStringLiteral("%1 is missing (scripts/deps.sh installs it)")
                            .arg(QLatin1String(tool));
            return;
        }
    }
    // The server picks a free display itself and writes its number into the pipe.
    int fds[2];
    if (::pipe(fds) != 0) {
        m_problem = QStringLiteral("no pipe for the X server");
        return;
    }
    m_server = spawn({"Xvfb", "-displayfd", QString::number(fds[1]), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"},
                     fds[1]);
    ::close(fds[1]);
    // The write end was closed here first, so an Xvfb that dies ends read() with EOF; each byte
    // waits at most 20 seconds. A reply of 1 followed by a newline gives DISPLAY :1.
    QByteArray number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (!number.endsWith('\n') && ::poll(&wait, 1, kToolTimeoutMs) > 0 &&
           ::read(fds[0], &c, 1) == 1)
        number += c;
    ::close(fds[0]);
    bool ok = false;
    number.trimmed().toInt(&ok);
    if (!ok) {
        stop(m_server);
        m_problem = QStringLiteral("the X server did not start");
        return;
    }
    qputenv("DISPLAY", ":" + number.trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    m_manager = spawn({"openbox", "--sm-disable"});
    // Cleared last, so ready() becomes true only once DISPLAY is set; whether openbox came up is
    // checked later through windowManagerRunning().
    m_problem.clear();
}

bool DesktopLab::windowManagerRunning() {
    return run(QStringLiteral("wmctrl"), {QStringLiteral("-m")});
}

bool DesktopLab::xdotool(const QStringList& arguments) {
    return run(QStringLiteral("xdotool"), arguments);
}

bool DesktopLab::click(const QWidget* widget, QPoint at) {
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    const QPoint global = widget->mapToGlobal(at);
    return xdotool(
        {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

bool DesktopLab::closeWindow(const QWidget* window) {
    // wmctrl -i takes the window id in hex: 26214403 becomes 0x1900003.
    return run(QStringLiteral("wmctrl"),
               {"-i", "-c", QStringLiteral("0x%1").arg(window->winId(), 0, 16)});
}

DesktopLab* DesktopLab::s_current = nullptr;

DesktopLab* DesktopLab::current() {
    return s_current;
}

bool DesktopLab::activate(QWidget* window) {
    // --sync makes xdotool wait until the window is active for X, and Qt's own view of the
    // activation is then awaited for up to kWaitMs.
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                    QString::number(window->window()->winId())}) &&
           QTest::qWaitForWindowActive(window->window(), kWaitMs);
}
