// The reporting window on a large agent file (a Service log from the agent-log writer),
// offscreen:
//   - reading and splitting the file alone, then its import into ReportService.sqlite (one
//     transaction), beside sqlite3's own ".import" of the same lines as the baseline;
//   - the Service-log view loading the whole table into the list (count, load, column fit);
//   - a prefix search (Status "S": the stopped services, about a tenth of the rows).
// Prints times in milliseconds and the process's peak resident memory during each step.
//
//   bench_reporting [lines]   (default 300000)

#include "AgentLogWriter.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ProgramFolder.h"
#include "reporting/Console_Main.h"
#include "reporting/ExportImport.h"
#include "reporting/ImporterKinds.h"
#include "reporting/LogLineParser.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every dialog is answered at once; the file dialog with the file given.
class Answering final : public ui::Interaction {
public:
    QString file;
    int msgBox(const QString&, int, const QString&) override { return ui::Vb::OK; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const ui::FileDialogRequest&) override { return file; }
    QString saveFileName(const ui::FileDialogRequest&) override { return {}; }
    void showModal(QWidget*) override {}
    bool openDocument(const QString&) override { return true; }
    bool choosePrinter(QPrinter*) override { return false; }
};

// The process's peak resident memory so far, in MiB.
double peakMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

qint64 rowCount(const QString& path) {
    qint64 n = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM Export")) && q.next())
                n = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

// Starts a new high-water mark from the memory in use now, so each step shows its own peak.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void report(const char* what, qint64 ms, const QString& extra = {}) {
    std::printf("%-44s %8lld ms   peak %7.1f MiB  %s\n", what, static_cast<long long>(ms),
                peakMiB(), qPrintable(extra));
    std::fflush(stdout);
    resetPeak();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QByteArray(argv[1]).toLongLong() : 300000;
    QTemporaryDir dir;
    copyTree(QStringLiteral(VASTELIN_SOURCE_PROGRAM_DIR), dir.path());
    files::setProgramFolder(dir.path());
    db::SchemaInstaller::createMissingDatabases(dir.path());
    const QString database = dir.path() + QStringLiteral("/Databases/ReportService.sqlite");

    agentlogs::Options o;
    o.kind = QStringLiteral("Service");
    o.day = QDate(2024, 3, 6);
    o.lines = lines;
    const QString log = dir.path() + QStringLiteral("/Log/") + agentlogs::fileName(o);
    QElapsedTimer t;
    t.start();
    agentlogs::write(o, log);
    report(
        "write the log", t.elapsed(),
        QStringLiteral("%1 lines, %2 MB").arg(lines).arg(QFileInfo(log).size() / 1e6, 0, 'f', 1));

    // Reading and splitting alone: what the import costs before the database.
    {
        reporting::ExportImport import(
            *reporting::importerKind(QStringLiteral("ServiceParserLog")));
        import.openDatabase();
        import.openFile(log);
        struct Discard final : reporting::RowSink {
            qint64 rows = 0;
            void appendRow(const std::array<QString, reporting::AgentLogLine::kColumns>&) override {
                ++rows;
            }
        } sink;
        QString ligne, line;
        t.restart();
        while (import.readLine(line)) {
            ligne = line;
            reporting::LogLineParser parser(&ligne, &sink);
            parser.setParse(QStringLiteral(" "));
            parser.setText(QString());
        }
        report("read and split only (no database)", t.elapsed(),
               QStringLiteral("%1 rows").arg(sink.rows));
    }
    // The import alone.
    {
        reporting::ExportImport import(
            *reporting::importerKind(QStringLiteral("ServiceParserLog")));
        QString ligne;
        t.restart();
        import.openDatabase();
        import.openFile(log);
        import.importAll(ligne);
        report("import (one transaction)", t.elapsed(),
               QStringLiteral("%1 rows").arg(rowCount(database)));
    }
    // Baseline: sqlite3's own import of the same lines into an empty copy of the table.
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::printf("%-44s skipped: no sqlite3 program (apt-get install sqlite3)\n",
                    "sqlite3 .import");
    } else {
        const QString baseline = dir.path() + QStringLiteral("/baseline.sqlite");
        QFile schema(dir.path() + QStringLiteral("/Databases/ReportService.sql"));
        schema.open(QIODevice::ReadOnly);
        db::SchemaInstaller::createDatabase(baseline, QString::fromUtf8(schema.readAll()));
        // The same lines with LF ends: sqlite3 takes a row separator of one character only.
        const QString lf = dir.path() + QStringLiteral("/baseline.txt");
        {
            QFile in(log), out(lf);
            in.open(QIODevice::ReadOnly);
            out.open(QIODevice::WriteOnly);
            out.write(in.readAll().replace("\r\n", "\n"));
        }
        QProcess p;
        resetPeak();
        t.restart();
        p.start(sqlite3,
                {QStringLiteral("-batch"), baseline, QStringLiteral(".separator \" \" \"\\n\""),
                 QStringLiteral(".import ") + lf + QStringLiteral(" Export")});
        p.waitForFinished(-1);
        report(
            "sqlite3 .import (baseline)", t.elapsed(),
            QStringLiteral("%1 rows (sqlite3's own memory not counted)").arg(rowCount(baseline)));
    }

    // The window: the Service-log view, the file picked; then the same view after Cancel,
    // which shows the table as the import left it.
    Answering dialogs;
    ui::setInteraction(&dialogs);
    auto* w = ui::Forms::open<reporting::Console_Main>();
    dialogs.file = log;
    t.restart();
    w->xpSideMenuGlobal->clickItem(3, 2);
    report("Service-log view: pick, import, load", t.elapsed(),
           QStringLiteral("%1 rows listed").arg(w->ListView1->count()));
    dialogs.file.clear();
    t.restart();
    w->xpSideMenuGlobal->clickItem(3, 2);
    report("Service-log view: load only (Cancel)", t.elapsed(),
           QStringLiteral("%1 rows listed").arg(w->ListView1->count()));

    w->cmbSearchby->setListIndex(5); // Status
    t.restart();
    w->txtSearch->setText(QStringLiteral("S"));
    report("prefix search Status \"S\"", t.elapsed(),
           QStringLiteral("%1 rows listed").arg(w->ListView1->count()));
    t.restart();
    w->txtSearch->setText(QString());
    report("search cleared (every row)", t.elapsed(),
           QStringLiteral("%1 rows listed").arg(w->ListView1->count()));
    ui::Forms::unloadAll();
    ui::setInteraction(nullptr);
    return 0;
}
