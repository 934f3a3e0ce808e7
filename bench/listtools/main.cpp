// The inventory viewer over a 100,000-row table: time to show it, a typed sort on a number
// column, a search, and each export, with the process's peak memory after each step.
// Usage: bench_listtools [rows]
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
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Answers every dialog at once: OK, and the CSV dialog's "Export".
class Answers final : public ui::Interaction {
public:
    int msgBox(const QString&, int, const QString&) override { return ui::Vb::OK; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const ui::FileDialogRequest&) override { return {}; }
    QString saveFileName(const ui::FileDialogRequest&) override { return {}; }
    void showModal(QWidget* window) override {
        if (auto* d = qobject_cast<frm_ExpCSV*>(window))
            d->cmdAccept->click();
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
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void report(const char* step, qint64 ms, const QString& extra = {}) {
    std::printf("%-34s %8lld ms   rss %7.1f MB   peak %7.1f MB   %s\n", step, static_cast<long long>(ms),
                statusKb("VmRSS:") / 1024.0, statusKb("VmHWM:") / 1024.0, qPrintable(extra));
    std::fflush(stdout);
}

void buildDatabase(const QString& folder, int rows) {
    QDir().mkpath(folder + QStringLiteral("/Inventory/Software"));
    const QString path = folder + QStringLiteral("/Inventory/Inventory.sqlite");
    db::SchemaInstaller::createDatabase(
        path, db::InventoryLayout::createTableSql(
                  QStringLiteral("Software"),
                  {{QStringLiteral("Product")}, {QStringLiteral("Version")}, {QStringLiteral("Publisher")},
                   {QStringLiteral("InstallDate")}, {QStringLiteral("InstallLocation")},
                   {QStringLiteral("Size"), QStringLiteral("INTEGER")}}));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Software (Date, Time, Domain, Server, Product, Version, Publisher, "
                                 "InstallDate, InstallLocation, Size) VALUES (?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < rows; ++i) {
            q.addBindValue(QStringLiteral("%1/%2/2024").arg(i % 12 + 1).arg(i % 28 + 1));
            q.addBindValue(QStringLiteral("%1:%2:00").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("LAB"));
            q.addBindValue(QStringLiteral("SRV%1").arg(i % 500, 3, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("Product number %1 with a longer name").arg((i * 7919) % 100000));
            q.addBindValue(QStringLiteral("%1.%2.%3").arg(i % 9).arg(i % 17).arg(i % 1000));
            q.addBindValue(QStringLiteral("Publisher %1, Inc.").arg(i % 300));
            q.addBindValue(QStringLiteral("2023%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("C:\\Program Files\\Vendor %1\\Product \"%2\"").arg(i % 300).arg(i));
            q.addBindValue((i * 104729) % 1000003);
            q.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    Answers answers;
    ui::setInteraction(&answers);

    std::printf("list tools benchmark: %d rows, 11 columns\n", rows);
    QElapsedTimer t;
    t.start();
    buildDatabase(dir.path(), rows);
    report("build fixture database", t.elapsed());

    t.restart();
    auto* viewer = ui::Forms::open<frm_Main>();
    viewer->resize(1200, 800);
    QCoreApplication::processEvents();
    report("open viewer", t.elapsed());

    t.restart();
    viewer->xpSideMenuInv->clickItem(1, 1);
    QCoreApplication::processEvents();
    report("show table (query, load, fit)", t.elapsed(), QStringLiteral("%1 rows shown").arg(viewer->ListView1->count()));

    t.restart();
    emit viewer->ListView1->columnClicked(11); // Size: a number column, guessed
    QCoreApplication::processEvents();
    report("typed sort, number column", t.elapsed(), QStringLiteral("first %1").arg(viewer->ListView1->cellText(1, 11)));

    t.restart();
    emit viewer->ListView1->columnClicked(11);
    QCoreApplication::processEvents();
    report("typed sort again (flipped)", t.elapsed(), QStringLiteral("first %1").arg(viewer->ListView1->cellText(1, 11)));

    t.restart();
    emit viewer->ListView1->columnClicked(2); // Date: a date column, guessed
    QCoreApplication::processEvents();
    report("typed sort, date column", t.elapsed());

    t.restart();
    emit viewer->ListView1->columnClicked(6); // Product: text
    QCoreApplication::processEvents();
    report("text sort", t.elapsed());

    auto timeExport = [&](const char* step, int item) {
        t.restart();
        viewer->xpSideMenuInv->clickItem(2, item);
        const qint64 ms = t.elapsed();
        const QString path = answers.opened.isEmpty() ? QString() : answers.opened.last();
        report(step, ms, QStringLiteral("%1 (%2 MB)").arg(QFileInfo(path).fileName()).arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 1));
    };
    timeExport("export TXT", 3);
    timeExport("export CSV (dialog, designed values)", 2);
    timeExport("export HTML", 1);

    t.restart();
    viewer->cmbSearchby->setListIndex(4); // Server (this alone re-runs the empty search: all rows)
    viewer->txtSearch->setText(QStringLiteral("SRV1"));
    QCoreApplication::processEvents();
    report("prefix search Server 'SRV1'", t.elapsed(), QStringLiteral("%1 rows").arg(viewer->ListView1->count()));

    ui::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setInteraction(nullptr);
    return 0;
}
