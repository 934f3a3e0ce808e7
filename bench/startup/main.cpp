// Start-up time of the console: from process start to the main window shown with its side menu
// built and painted, offscreen. The bench runs itself as a child process several times and
// prints the medians.
//
//   bench_startup [runs]        (default 15 runs after one warm-up)

#include "shell/MDIConsole.h"
#include "ui/Forms.h"
#include "ui/SideMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const kChildFlag = "--child";

// In the child: start the console as main() does and report the time to a painted window.
int child(int argc, char* argv[], const QElapsedTimer& sinceMain) {
    QApplication app(argc, argv);
    const qint64 appReady = sinceMain.nsecsElapsed();
    MDIConsole* main = ui::Forms::open<MDIConsole>();
    if (!main || !main->isVisible() || main->xpSideMenu1->groupCount() != 5) return 2;
    QCoreApplication::processEvents();
    (void)main->grab(); // every widget painted once
    const qint64 shown = sinceMain.nsecsElapsed();
    std::printf("%lld %lld\n", static_cast<long long>(appReady / 1000),
                static_cast<long long>(shown / 1000));
    std::fflush(stdout);
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

struct Run {
    double appMs;    // main() to QApplication ready
    double inProcMs; // main() to window shown and painted
    double spawnMs;  // process start requested to the child's report
};

bool runOnce(const QString& self, Run& out) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, {QString::fromLatin1(kChildFlag)});
    if (!p.waitForStarted(10000)) return false;
    QByteArray line;
    while (!line.contains('\n')) {
        if (!p.waitForReadyRead(30000)) return false;
        line += p.readAllStandardOutput();
    }
    out.spawnMs = t.nsecsElapsed() / 1e6;
    p.waitForFinished(30000);
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() != 2) return false;
    out.appMs = parts[0].toLongLong() / 1000.0;
    out.inProcMs = parts[1].toLongLong() / 1000.0;
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0) return child(argc, argv, sinceMain);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const QString self = QCoreApplication::applicationFilePath();
    Run warm{};
    if (!runOnce(self, warm)) {
        std::fprintf(stderr, "the console did not start\n");
        return 1;
    }
    std::vector<double> app_, inProc, spawn;
    for (int i = 0; i < runs; ++i) {
        Run r{};
        if (!runOnce(self, r)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        app_.push_back(r.appMs);
        inProc.push_back(r.inProcMs);
        spawn.push_back(r.spawnMs);
    }
    QTextStream outStream(stdout);
    outStream << "startup, " << runs << " runs (offscreen), median [min - max] ms\n";
    auto line = [&outStream](const char* what, const std::vector<double>& v) {
        outStream << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0)
                  << QString::number(median(v), 'f', 1) << "  ["
                  << QString::number(*std::min_element(v.begin(), v.end()), 'f', 1) << " - "
                  << QString::number(*std::max_element(v.begin(), v.end()), 'f', 1) << "]\n";
    };
    line("main() to application ready", app_);
    line("main() to main window shown and painted", inProc);
    line("process start to main window shown", spawn);
    return 0;
}
