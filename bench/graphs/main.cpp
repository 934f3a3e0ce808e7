// The graph library and the process graph window on large inputs, offscreen:
//   - DrawGraph on the image surface (1500 x 900 pixels) with 1,000, 10,000 and 100,000 points,
//     kinds " 2D Bar Vertical", " Points" with symbol markers, " Curves" and " Sectors";
//   - a 100,000-line Process log (from the agent-log writer): its import by the window, the
//     query of one process on one server, and the draw of those rows.
// Prints times in milliseconds and the process's peak resident memory during each step.
//
//   bench_graphs [lines]   (default 100000)

#include "AgentLogWriter.h"
#include "graphs/DrawGraph.h"
#include "graphs/GraphDatabase.h"
#include "graphs/GraphWindows.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ProgramFolder.h"
#include "reporting/ExportImport.h"
#include "reporting/ImporterKinds.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ImageSurface.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every dialog is answered at once; the file dialog with the file given.
class Answering final : public ui::Interaction {
public:
    // Holds the path that openFileName hands back; main fills it with the log's path just before
    // the window's file button is clicked, and it is empty until then.
    QString file;
    int msgBox(const QString&, int, const QString&) override { return ui::Vb::OK; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const ui::FileDialogRequest&) override { return file; }
    QString saveFileName(const ui::FileDialogRequest&) override { return {}; }
    // Returns at once, so a window shown modally never waits for a user and the timed call carries
    // on.
    void showModal(QWidget*) override {}
    bool openDocument(const QString&) override { return true; }
    bool choosePrinter(QPrinter*) override { return false; }
};

// Reads the VmHWM line of the Linux status file, whose value is in kB: "VmHWM:   204800 kB" is cut
// after the tag, trimmed to "204800 kB", split at the blank and gives 204800 / 1024 = 200.0 MiB.
// Returns 0 where the file cannot be opened or holds no such line.
double peakMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts a new high-water mark from the memory in use now, so each step shows its own peak.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // When the file cannot be opened for writing nothing happens, and the next figure keeps the
    // peak of earlier steps.
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The peak is read before it is reset, so each printed figure covers the time since the previous
// report; the flush puts every line out as its step ends, even when stdout is a pipe and is
// therefore fully buffered.
void report(const QString& what, qint64 ms, const QString& extra = {}) {
    std::printf("%-46s %8lld ms   peak %7.1f MiB  %s\n", qPrintable(what),
                static_cast<long long>(ms), peakMiB(), qPrintable(extra));
    std::fflush(stdout);
    resetPeak();
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The entry's path relative to the source root is joined onto the target root, so the
        // copied tree has the same layout.
        const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

// The process window's settings, with the kind and the marker switch of the run.
graphs::GraphParams params(int kind, int points, bool markers) {
    // Index 0 is never read, since the loop starts at 1. A nullptr entry becomes a null QString,
    // not an empty one. Entries 2, 23 and 25 are overwritten below.
    const char* const texts[38] = {
        nullptr, "1", nullptr, "",  "Bench", "Time",  "",     "0",        "Tahoma", "1",
        "0",     "8", "8",     "8", "0",     "0",     "0",    "2",        "2",      "5",
        "1",     "0", "0",     "0", "0",     nullptr, "0",    "16777215", "0",      "0",
        "0",     "1", "1",     "0", "",      "100",   "1000", "9999"};
    graphs::GraphParams p;
    for (int f = 1; f <= 37; ++f)
        p[f] = texts[f] ? QString::fromLatin1(texts[f]) : QString();
    // For example, params(5, 1000, true) sets field 2 to "1000", field 23 to "1" and field 25 to
    // "5".
    p[2] = QString::number(points);
    p[23] = markers ? QStringLiteral("1") : QStringLiteral("0");
    p[25] = QString::number(kind);
    return p;
}

void drawRuns() {
    // One picture is reused for every draw.
    ui::ImageSurface picture(1500, 900);
    // The fixed seed gives every run the same values.
    QRandomGenerator rng(7);
    for (int points : {1000, 10000, 100000}) {
        graphs::ValueMatrix values(points, 1);
        QStringList labels = {QString()};
        for (int p = 1; p <= points; ++p) {
            // A roll below 5 (about one point in twenty) becomes the spike 9999, and any other
            // roll is the value itself: roll 3 gives 9999, roll 42 gives 42.
            const int roll = int(rng.bounded(100));
            values.set(p, 1, graphs::wholeAmount(roll < 5 ? 9999 : roll));
            // Labels run from index 1 after the empty entry at 0, so label p goes with point p.
            // Hours are p / 60 % 24 and minutes p % 60: p = 1500 gives 25 % 24 = 1 and 0, so
            // "01:00".
            labels << QStringLiteral("%1:%2")
                          .arg(p / 60 % 24, 2, 10, QLatin1Char('0'))
                          .arg(p % 60, 2, 10, QLatin1Char('0'));
        }
        const QStringList names = {QString(), QStringLiteral("Status")};
        const QList<qint32> colours = {0, 14934819, 65280};
        struct Run {
            int kind;
            bool markers;
            const char* name;
        };
        // The kind numbers go into field 25 of the settings. Only the points run turns on field
        // 23, the markers.
        for (const Run& run : {Run{1, false, "bars"}, Run{5, true, "points, markers"},
                               Run{6, false, "curves"}, Run{9, false, "sectors"}}) {
            QElapsedTimer t;
            t.start();
            const graphs::DrawResult r = graphs::DrawGraph(
                picture, params(run.kind, points, run.markers), values, labels, names, colours);
            report(
                QStringLiteral("DrawGraph %1, %2 points").arg(QLatin1String(run.name)).arg(points),
                t.elapsed(),
                QStringLiteral("%1, %2 failed")
                    .arg(r.completed ? "completed" : "FAILED")
                    .arg(r.failedPointCount));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument that is not a number gives 0 lines.
    const qint64 lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    resetPeak();
    drawRuns();

    QTemporaryDir dir;
    // The run writes into a copy of the program folder, so the source tree is left as it was.
    copyTree(QStringLiteral(VASTELIN_SOURCE_PROGRAM_DIR), dir.path());
    files::setProgramFolder(dir.path());
    db::SchemaInstaller::createMissingDatabases(dir.path());
    agentlogs::Options o;
    o.kind = QStringLiteral("Process");
    o.day = QDate(2024, 3, 6);
    o.lines = lines;
    const QString log = dir.path() + QStringLiteral("/Log/") + agentlogs::fileName(o);
    QElapsedTimer t;
    t.start();
    agentlogs::write(o, log);
    report(
        QStringLiteral("write the log"), t.elapsed(),
        QStringLiteral("%1 lines, %2 MB").arg(lines).arg(QFileInfo(log).size() / 1e6, 0, 'f', 1));

    {
        // The import alone, as the window runs it: one transaction into databaseProcess.
        reporting::ExportImport import(*reporting::importerKind(QStringLiteral("ProcessGraphA")));
        QString line;
        t.restart();
        import.openFile(log);
        import.openDatabase();
        import.importAll(line);
        report(QStringLiteral("import alone (one transaction)"), t.elapsed(),
               QStringLiteral("%1 rows").arg(import.rowsAppended()));
    }

    // Every dialog the window raises goes to this object, from the moment the window opens; the
    // hook is cleared again before the object goes out of scope at the end of main.
    Answering dialogs;
    ui::setInteraction(&dialogs);
    auto* w = ui::Forms::open<graphs::ProcessGraph>();
    if (!w) {
        std::printf("the window did not open\n");
        return 1;
    }
    // Set just before the click, so the window's file dialog returns the log.
    dialogs.file = log;
    t.restart();
    // The elapsed time is read after click() returns, so the figure covers all the work the click
    // does in that call.
    w->SelectFile1->click();
    report(QStringLiteral("window: pick, import, lists, two draws"), t.elapsed(),
           QStringLiteral("%1 rows drawn last").arg(w->graphRowCount()));

    // The query is repeated outside the window, with the process and server the window selected
    // after its import, so the query can be timed on its own.
    graphs::GraphDatabase database(QStringLiteral("\\Databases\\databaseProcess.mdb"));
    database.open();
    t.restart();
    const auto rows = database.rowsFor(QStringLiteral("Process"), w->objectList->currentText(),
                                       QStringLiteral("server"), w->Combo_Server->currentText(),
                                       QStringLiteral("Status"), 10'000'000);
    report(QStringLiteral("query of one process on one server"), t.elapsed(),
           QStringLiteral("%1 rows").arg(rows.size()));
    database.close();

    for (int kind : {4, 5, 0, 8}) {
        t.restart();
        w->List_Type->setListIndex(kind); // query, mapping and DrawGraph
        // The list items begin with a blank (as " Points"), which is why "as%1" needs no space of
        // its own.
        report(QStringLiteral("window: redraw as%1").arg(w->List_Type->itemText(kind)), t.elapsed(),
               QStringLiteral("%1 rows").arg(w->graphRowCount()));
    }
    ui::Forms::unloadAll();
    ui::setInteraction(nullptr);
    return 0;
}
