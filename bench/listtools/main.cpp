// The inventory viewer over a big table (100,000 rows unless told).
//
// bench_listtools [rows]: in one process, the time to show the table, typed sorts, a prefix
// search and each export (medians of five runs but for the exports), each query step beside
// the same query read straight through QSqlQuery into a list of strings (the in-process
// baseline). The list's own memory is measured on a list loaded aside (bytes per cell), and the
// column fitting of a console-sized list (1,000 rows x 8 columns) is timed on its own.
//
// bench_listtools compare [rows] [runs]: whole processes, each beside the sqlite3 shell on the
// same file and the same queries, run in turn (medians, and the median of the pair ratios):
//   show    the viewer started, the table shown, the program ended;
//           sqlite3 -csv <file> "SELECT * FROM Software"
//   search  the same, then the search column Server chosen and "SRV1" typed;
//           sqlite3 -csv with the table's query and then the search's.
// The pieces, for timing them with any other tool:
//   bench_listtools fixture <folder> <rows>   writes the program folder both read
//   bench_listtools show <folder>
//   bench_listtools search <folder>
#include "lists/c_Listview.h"
#include "lists/clsListviewExtended.h"
#include "lists/frm_ExpCSV.h"
#include "lists/frm_Main.h"
#include "platform/db/InventoryLayout.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlText.h"
#include "platform/files/ProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kColumns = 11;

// Answers every dialog at once: OK, and the CSV dialog's "Export".
class Answers final : public ui::Interaction {
public:
    int msgBox(const QString&, int, const QString&) override { return ui::Vb::OK; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const ui::FileDialogRequest&) override { return {}; }
    QString saveFileName(const ui::FileDialogRequest&) override { return {}; }
    void showModal(QWidget* window) override {
        if (auto* d = qobject_cast<frm_ExpCSV*>(window)) d->cmdAccept->click();
    }
    bool openDocument(const QString& path) override {
        opened << path;
        return true;
    }
    bool choosePrinter(QPrinter*) override { return false; }
    QStringList opened;
};

long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Resident memory: the list's texts lie in blocks mapped apart from the heap.
size_t memoryInUse() {
    return size_t(statusKb("VmRSS:")) * 1024;
}

double msOf(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

constexpr int kRuns = 5;

// Median of kRuns timings of work, each after its own untimed setup.
double medianMs(const std::function<void()>& work, const std::function<void()>& setup = {}) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        if (setup) setup();
        times.push_back(msOf(work));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The baseline: the query read through QSqlQuery into a list of strings.
double baselineMs(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {}) {
    return medianMs([&] {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        q.exec();
        const int n = q.record().count();
        QStringList texts;
        while (q.next()) {
            for (int j = 0; j < n; ++j)
                texts.append(q.value(j).toString());
        }
    });
}

void header() {
    std::printf("%-36s %10s %10s %7s   %s\n", "step", "product", "baseline", "ratio", "notes");
}

void report(const char* step, double ms, double base = -1, const QString& extra = {}) {
    const QString b =
        base < 0 ? QStringLiteral("-") : QString::number(base, 'f', 1) + QStringLiteral(" ms");
    const QString r =
        base <= 0 ? QStringLiteral("-") : QString::number(ms / base, 'f', 2) + QLatin1Char('x');
    std::printf("%-36s %7.1f ms %10s %7s   peak %.0f MB  %s\n", step, ms, qPrintable(b),
                qPrintable(r), statusKb("VmHWM:") / 1024.0, qPrintable(extra));
    std::fflush(stdout);
}

void buildDatabase(const QString& folder, int rows) {
    QDir().mkpath(folder + QStringLiteral("/Inventory/Software"));
    const QString path = folder + QStringLiteral("/Inventory/Inventory.sqlite");
    db::SchemaInstaller::createDatabase(
        path,
        db::InventoryLayout::createTableSql(QStringLiteral("Software"),
                                            {{QStringLiteral("Product")},
                                             {QStringLiteral("Version")},
                                             {QStringLiteral("Publisher")},
                                             {QStringLiteral("InstallDate")},
                                             {QStringLiteral("InstallLocation")},
                                             {QStringLiteral("Size"), QStringLiteral("INTEGER")}}));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO Software (Date, Time, Domain, Server, Product, Version, Publisher, "
            "InstallDate, InstallLocation, Size) VALUES (?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < rows; ++i) {
            q.addBindValue(QStringLiteral("%1/%2/2024").arg(i % 12 + 1).arg(i % 28 + 1));
            q.addBindValue(QStringLiteral("%1:%2:00")
                               .arg(i % 24, 2, 10, QLatin1Char('0'))
                               .arg(i % 60, 2, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("LAB"));
            q.addBindValue(QStringLiteral("SRV%1").arg(i % 500, 3, 10, QLatin1Char('0')));
            q.addBindValue(
                QStringLiteral("Product number %1 with a longer name").arg((i * 7919) % 100000));
            q.addBindValue(QStringLiteral("%1.%2.%3").arg(i % 9).arg(i % 17).arg(i % 1000));
            q.addBindValue(QStringLiteral("Publisher %1, Inc.").arg(i % 300));
            q.addBindValue(QStringLiteral("2023%1%2")
                               .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                               .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            q.addBindValue(
                QStringLiteral("C:\\Program Files\\Vendor %1\\Product \"%2\"").arg(i % 300).arg(i));
            q.addBindValue((i * 104729) % 1000003);
            q.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

// Memory of a list holding the whole table, loaded aside through the viewer's loader.
void measureListHeap(const QSqlDatabase& db, int rows) {
    ui::ListView list;
    lists::c_Listview loader(nullptr);
    loader.MaxCharForFields(250);
    const auto load = [&] {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM Software"));
        loader.Load_ListView(&list, q, false, true);
    };
    load(); // warms SQLite's page cache and the list's columns
    list.clear();
    const size_t before = memoryInUse();
    load();
    const size_t after = memoryInUse();
    double textBytes = 0;
    for (int i = 1; i <= list.count(); ++i)
        for (int c = 1; c <= kColumns; ++c)
            textBytes += list.cellText(i, c).size();
    const double cells = double(rows) * kColumns;
    std::printf("list memory: %.1f MB for %d rows x %d columns = %.1f bytes per cell (%.1f "
                "characters of text per cell)\n",
                (double(after) - double(before)) / 1048576.0, list.count(), kColumns,
                (double(after) - double(before)) / cells, textBytes / cells);
}

// The process console's listing: 1,000 rows of 8 columns, fitted once.
void measureFitting() {
    ui::ListView list;
    for (const char* h : {"Process_Name", "Process_ID", "User", "Path", "Started_On",
                          "Memory_Usage", "CPU_Time", "Handles"})
        list.addColumn(QString::fromLatin1(h));
    constexpr int kRows = 1000;
    list.beginUpdate();
    for (int i = 0; i < kRows; ++i) {
        list.addRow({QStringLiteral("worker %1.exe").arg(i), QString::number(4 * (i + 1)),
                     QStringLiteral("LAB\\user%1").arg(i % 50),
                     QStringLiteral("C:\\Program Files\\Acme, Inc\\worker%1.exe").arg(i),
                     QStringLiteral("1/31/2024 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                     QStringLiteral("%1 kb").arg(4000 + i),
                     QStringLiteral("01:00:%1").arg(i % 60, 2, 10, QLatin1Char('0')),
                     QString::number(100 + i)});
    }
    list.endUpdate();
    list.resize(800, 600);
    std::vector<double> times;
    for (int run = 0; run < 5; ++run)
        times.push_back(msOf([&] { list.fitColumns(); }));
    std::sort(times.begin(), times.end());
    std::printf(
        "fit 8 columns of %d rows (process console): %.2f ms, %.2f us per row (median of 5)\n",
        kRows, times[2], 1000.0 * times[2] / kRows);
}

} // namespace

// The search of the search step, as the viewer runs it and as the shell is given it.
const char* const kTableSql = "SELECT * FROM Software";
const char* const kSearchSql =
    "SELECT * FROM \"Software\" WHERE (\"Server\" LIKE 'SRV1%' ESCAPE '\\' OR \"Server\" LIKE "
    "char(65279) || 'SRV1%' ESCAPE '\\') ORDER BY \"Number\"";

void closeAll() {
    ui::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setInteraction(nullptr);
}

// One whole run of the viewer on a fixture folder: show the table, and with search, search it.
int runViewer(const QString& folder, bool search) {
    files::setProgramFolder(folder);
    Answers answers;
    ui::setInteraction(&answers);
    frm_Main* viewer = ui::Forms::open<frm_Main>();
    viewer->resize(1200, 800);
    viewer->xpSideMenuInv->clickItem(1, 1);
    QCoreApplication::processEvents();
    if (search) {
        viewer->cmbSearchby->setListIndex(4); // Server
        QCoreApplication::processEvents();
        viewer->txtSearch->setText(QStringLiteral("SRV1"));
        QCoreApplication::processEvents();
    }
    std::printf("%d rows\n", viewer->ListView1->count());
    closeAll();
    return 0;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds of one whole process, its output thrown away; negative when it failed.
double processMs(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

int compare(const QString& self, int rows, int runs) {
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::printf("no sqlite3 program (apt-get install sqlite3)\n");
        return 1;
    }
    QTemporaryDir dir;
    buildDatabase(dir.path(), rows);
    const QString file = dir.filePath(QStringLiteral("Inventory/Inventory.sqlite"));
    std::printf("whole processes, %d rows, medians of %d runs in turn with sqlite3\n", rows, runs);
    std::printf("%-8s %12s %12s %8s\n", "step", "viewer", "sqlite3", "ratio");
    struct Step {
        const char* name;
        QStringList own;
        QStringList shell;
    };
    const QStringList csv{QStringLiteral("-csv"), file};
    const Step steps[] = {
        {"show",
         {QStringLiteral("show"), dir.path()},
         csv + QStringList{QString::fromLatin1(kTableSql)}},
        {"search",
         {QStringLiteral("search"), dir.path()},
         csv + QStringList{QString::fromLatin1(kTableSql), QString::fromLatin1(kSearchSql)}},
    };
    for (const Step& step : steps) {
        processMs(self, step.own); // warms the file cache
        processMs(sqlite3, step.shell);
        std::vector<double> own, shell, ratios;
        for (int i = 0; i < runs; ++i) {
            own.push_back(processMs(self, step.own));
            shell.push_back(processMs(sqlite3, step.shell));
            ratios.push_back(own.back() / shell.back());
        }
        std::printf("%-8s %9.0f ms %9.0f ms %7.2fx\n", step.name, medianOf(own), medianOf(shell),
                    medianOf(ratios));
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("fixture") && args.size() == 3) {
        buildDatabase(args[1], args[2].toInt());
        return 0;
    }
    if ((mode == QLatin1String("show") || mode == QLatin1String("search")) && args.size() == 2)
        return runViewer(args[1], mode == QLatin1String("search"));
    if (mode == QLatin1String("compare"))
        return compare(app.applicationFilePath(), args.size() > 1 ? args[1].toInt() : 100000,
                       args.size() > 2 ? args[2].toInt() : 5);

    const int rows = args.isEmpty() ? 100000 : args[0].toInt();
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    Answers answers;
    ui::setInteraction(&answers);

    std::printf("list tools benchmark: %d rows, %d columns\n", rows, kColumns);
    const double buildMs = msOf([&] { buildDatabase(dir.path(), rows); });
    std::printf("fixture database built in %.0f ms\n", buildMs);

    QSqlDatabase base =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("baseline"));
    base.setDatabaseName(dir.filePath(QStringLiteral("Inventory/Inventory.sqlite")));
    base.open();
    baselineMs(base, QStringLiteral("SELECT * FROM Software")); // warm the file cache

    measureListHeap(base, rows);
    measureFitting();
    header();

    frm_Main* viewer = nullptr;
    report("open viewer", msOf([&] {
               viewer = ui::Forms::open<frm_Main>();
               viewer->resize(1200, 800);
               QCoreApplication::processEvents();
           }));

    const auto showTable = [&] {
        viewer->xpSideMenuInv->clickItem(1, 1);
        QCoreApplication::processEvents();
    };
    double ms = medianMs(showTable);
    report("show table (query, load, fit)", ms,
           baselineMs(base, QStringLiteral("SELECT * FROM Software")),
           QStringLiteral("%1 rows").arg(viewer->ListView1->count()));

    const auto click = [&](int column) {
        return [viewer, column] {
            emit viewer->ListView1->columnClicked(column);
            QCoreApplication::processEvents();
        };
    };
    // Each click sorts the rows as the previous one left them, in the other order.
    ms = medianMs(click(11)); // Size: a number column, guessed
    report("typed sort, number column", ms,
           baselineMs(base, QStringLiteral("SELECT * FROM Software ORDER BY Size DESC")),
           QStringLiteral("first %1").arg(viewer->ListView1->cellText(1, 11)));
    ms = medianMs(click(2)); // Date: a date column, guessed
    report("typed sort, date column", ms, -1,
           QStringLiteral("first %1").arg(viewer->ListView1->cellText(1, 2)));
    ms = medianMs(click(6)); // Product: text
    report("text sort", ms);

    auto timeExport = [&](const char* step, int item) {
        ms = msOf([&] { viewer->xpSideMenuInv->clickItem(2, item); });
        const QString path = answers.opened.isEmpty() ? QString() : answers.opened.last();
        report(step, ms, -1,
               QStringLiteral("%1 (%2 MB)")
                   .arg(QFileInfo(path).fileName())
                   .arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 1));
    };
    timeExport("export TXT", 3);
    timeExport("export CSV (dialog, designed values)", 2);
    timeExport("export HTML", 1);

    // A search as a user makes it on the table as shown first: the column, then the text.
    const QString search =
        QStringLiteral("SELECT * FROM Software WHERE (Server LIKE ? ESCAPE '\\' OR Server LIKE ? "
                       "ESCAPE '\\') ORDER BY Number");
    ms = medianMs(
        [&] {
            viewer->cmbSearchby->setListIndex(4); // Server
            QCoreApplication::processEvents();
            viewer->txtSearch->setText(QStringLiteral("SRV1"));
            QCoreApplication::processEvents();
        },
        [&] {
            viewer->txtSearch->clear();
            showTable();
            viewer->cmbSearchby->setListIndex(0);
            showTable();
        });
    report("prefix search Server 'SRV1'", ms,
           baselineMs(base, search,
                      {QStringLiteral("SRV1%"), db::sqliteText(QStringLiteral("\uFEFFSRV1%"))}),
           QStringLiteral("%1 rows").arg(viewer->ListView1->count()));

    ms = medianMs(
        [&] {
            viewer->txtSearch->setText(QStringLiteral("SRV12"));
            QCoreApplication::processEvents();
        },
        [&] {
            viewer->txtSearch->setText(QStringLiteral("SRV1"));
            QCoreApplication::processEvents();
        });
    report("narrower search 'SRV12'", ms, baselineMs(base, search, {QStringLiteral("SRV12%")}),
           QStringLiteral("%1 rows").arg(viewer->ListView1->count()));

    closeAll();
    base.close();
    base = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("baseline"));
    return 0;
}
