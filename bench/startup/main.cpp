// Start-up time of the console: from process start to the main window shown with its side menu
// built and painted, offscreen, against a baseline measured in the same run: a bare main window
// holding an empty MDI area, shown and painted the same way. The bench runs both as child
// processes, alternating, several times and prints the medians and their ratio.
//
//   bench_startup [runs]        (default 15 runs of each after one warm-up)
//   bench_startup --steps       one start of the console with the time of each step

#include "shell/MDIConsole.h"
#include "ui/Forms.h"
#include "ui/SideMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const kProductFlag = "--child";
const char* const kBaselineFlag = "--baseline";

void report(qint64 appReadyNs, qint64 shownNs) {
    std::printf("%lld %lld\n", static_cast<long long>(appReadyNs / 1000),
                static_cast<long long>(shownNs / 1000));
    std::fflush(stdout);
}

// In the child: start the console as main() does and report the time to a painted window.
int product(int argc, char* argv[], const QElapsedTimer& sinceMain) {
    QApplication app(argc, argv);
    const qint64 appReady = sinceMain.nsecsElapsed();
    MDIConsole* main = ui::Forms::open<MDIConsole>();
    if (!main || !main->isVisible() || main->xpSideMenu1->groupCount() != 5) return 2;
    QCoreApplication::processEvents();
    (void)main->grab(); // every widget painted once
    report(appReady, sinceMain.nsecsElapsed());
    return 0;
}

// The least a Qt program with a window of child windows does: what the console's start is
// measured against.
int baseline(int argc, char* argv[], const QElapsedTimer& sinceMain) {
    QApplication app(argc, argv);
    const qint64 appReady = sinceMain.nsecsElapsed();
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1180, 800);
    main.show();
    QCoreApplication::processEvents();
    (void)main.grab();
    report(appReady, sinceMain.nsecsElapsed());
    return 0;
}

// One start of the console with a time stamp after each step, to see where the time goes.
int steps(int argc, char* argv[], const QElapsedTimer& sinceMain) {
    QTextStream out(stdout);
    QElapsedTimer t;
    t.start();
    auto mark = [&](const char* what) {
        out << qSetFieldWidth(36) << Qt::left << what << qSetFieldWidth(0)
            << QString::number(t.nsecsElapsed() / 1e6, 'f', 2) << " ms\n";
        t.restart();
    };
    QApplication app(argc, argv);
    mark("QApplication");
    MDIConsole* main = ui::Forms::open<MDIConsole>();
    mark("main window built, loaded and shown");
    QCoreApplication::processEvents();
    mark("events processed");
    (void)main->grab();
    mark("painted");
    out << "total since main(): " << QString::number(sinceMain.nsecsElapsed() / 1e6, 'f', 2)
        << " ms\n";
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

bool runOnce(const QString& self, const char* flag, Run& out) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, {QString::fromLatin1(flag)});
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

struct Series {
    std::vector<double> app, inProc, spawn;
    void add(const Run& r) {
        app.push_back(r.appMs);
        inProc.push_back(r.inProcMs);
        spawn.push_back(r.spawnMs);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc > 1 && qstrcmp(argv[1], kProductFlag) == 0) return product(argc, argv, sinceMain);
    if (argc > 1 && qstrcmp(argv[1], kBaselineFlag) == 0) return baseline(argc, argv, sinceMain);
    if (argc > 1 && qstrcmp(argv[1], "--steps") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return steps(argc, argv, sinceMain);
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const QString self = QCoreApplication::applicationFilePath();
    Run warm{};
    if (!runOnce(self, kProductFlag, warm) || !runOnce(self, kBaselineFlag, warm)) {
        std::fprintf(stderr, "the console did not start\n");
        return 1;
    }
    // Alternating runs: a busy moment of the machine weighs on both sides alike.
    Series console, bare;
    for (int i = 0; i < runs; ++i) {
        Run r{};
        Run b{};
        if (!runOnce(self, kProductFlag, r) || !runOnce(self, kBaselineFlag, b)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        console.add(r);
        bare.add(b);
    }
    QTextStream outStream(stdout);
    outStream << "startup, " << runs
              << " runs of each (offscreen), median [min - max] ms; baseline: a bare main "
                 "window with an MDI area\n";
    auto line = [&outStream](const char* what, const std::vector<double>& v) {
        outStream << qSetFieldWidth(48) << Qt::left << what << qSetFieldWidth(0)
                  << QString::number(median(v), 'f', 1) << "  ["
                  << QString::number(*std::min_element(v.begin(), v.end()), 'f', 1) << " - "
                  << QString::number(*std::max_element(v.begin(), v.end()), 'f', 1) << "]\n";
    };
    auto ratio = [&outStream](const char* what, const std::vector<double>& a,
                              const std::vector<double>& b) {
        outStream << qSetFieldWidth(48) << Qt::left << what << qSetFieldWidth(0)
                  << QString::number(median(a) / median(b), 'f', 2) << "x\n";
    };
    line("console: main() to application ready", console.app);
    line("console: main() to window shown and painted", console.inProc);
    line("console: process start to window shown", console.spawn);
    line("baseline: main() to application ready", bare.app);
    line("baseline: main() to window shown and painted", bare.inProc);
    line("baseline: process start to window shown", bare.spawn);
    ratio("ratio, main() to window shown and painted", console.inProc, bare.inProc);
    ratio("ratio, process start to window shown", console.spawn, bare.spawn);
    return 0;
}
