// Writes agent log or alarm files of any kind and day, as large as asked, for the benchmarks
// and the demo folders.
//
//   bench_agentlogs <folder> <kind> <log|alarm> <MM/dd/yyyy> [lines] [seed] [odd]
//
// kind is Perfmon, Service, Process, ShareMS, Printer or Winsock; the file is written into
// folder under the agent's name for that day; "odd" adds lines no graph would read.

#include "AgentLogWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() < 5 || !agentlogs::kinds().contains(args[2]) ||
        (args[3] != QLatin1String("log") && args[3] != QLatin1String("alarm"))) {
        err << "usage: bench_agentlogs <folder> <kind> <log|alarm> <MM/dd/yyyy> [lines] [seed] "
               "[odd]\n"
            << "kinds: " << agentlogs::kinds().join(QLatin1String(", ")) << '\n';
        return 2;
    }
    agentlogs::Options o;
    o.kind = args[2];
    o.alarm = args[3] == QLatin1String("alarm");
    o.day = QDate::fromString(args[4], QStringLiteral("MM/dd/yyyy"));
    if (!o.day.isValid()) {
        err << "bad day: " << args[4] << '\n';
        return 2;
    }
    if (args.size() > 5) o.lines = args[5].toLongLong();
    if (args.size() > 6) o.seed = args[6].toUInt();
    o.oddLines = args.size() > 7 && args[7] == QLatin1String("odd");
    QDir().mkpath(args[1]);
    const QString path = QDir(args[1]).filePath(agentlogs::fileName(o));
    QElapsedTimer timer;
    timer.start();
    if (!agentlogs::write(o, path)) {
        err << "cannot write " << path << '\n';
        return 1;
    }
    out << path << ": " << o.lines << " lines, " << QFileInfo(path).size() << " bytes, "
        << timer.elapsed() << " ms\n";
    return 0;
}
