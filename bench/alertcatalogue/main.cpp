// The alert catalogue and the service picker on large inputs, offscreen:
//   - catalogue over 10,000 and 100,000 rules: start-up (snapshot, first rule, server list),
//     the service filter, 1,000 "Next", one delete (question and message answered at once);
//   - the service picker listing 2,000 services: the time from entering the box to the
//     filled list, and the longest stretch in which no event was handled.
// Prints the median and the slowest of several runs, in milliseconds, and the peak memory.
//
//   bench_alertcatalogue [runs]   (default 5)

#include "alerts/ObjectPickers.h"
#include "alerts/ViewAlerts.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every message box is answered at once: Yes to the delete question.
class Answering final : public ui::Interaction {
public:
    // Yes confirms the delete question raised by DeleteCurrentAlert. The other dialogs return
    // empty names, false for the printer or return at once, so no run waits for a user.
    int msgBox(const QString&, int, const QString&) override { return ui::Vb::Yes; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const ui::FileDialogRequest&) override { return {}; }
    QString saveFileName(const ui::FileDialogRequest&) override { return {}; }
    void showModal(QWidget*) override {}
    bool openDocument(const QString&) override { return true; }
    bool choosePrinter(QPrinter*) override { return false; }
};

// fillAlert gives row i the kind kKinds[i % 6], so each kind holds about a sixth of the rows. The
// first kind holds ceil(rules / 6).
const char* const kKinds[] = {"SystemService", "SystemProcess", "SystemPrinter",
                              "SystemShare",   "SystemWinsock", "PerfCounter"};

// This refills Alert with exactly rows rules. Old rows are deleted first, so every catalogue run
// starts from the same table.
void fillAlert(const QString& path, int rows) {
    const QString name = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM Alert"));
        // All inserts are committed together by db.commit below.
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO Alert (Domains, Server, Service, Process, SystemControl, ModeAlert, "
            "ServerSMTP, EmailSender, EmailRcpt, Subject, SMTPControl, Year, Month, Day, "
            "Date, Hour, Minute, Status) VALUES ('LAB', ?, ?, ?, ?, 'SMTP', 'smtp.lab.local', "
            "'ops@lab.local', 'boss@lab.local', ?, '0', 'all', 'all', 'all', 'all', '', "
            "'5,10,15,20,25,30,35,40,45,50,55,0,', 'Stopped')"));
        for (int i = 0; i < rows; ++i) {
            // Bind order follows the placeholders: Server, Service, Process, SystemControl,
            // Subject. Servers repeat every 500 rows, from SRV0 to SRV499.
            q.addBindValue(QStringLiteral("SRV%1").arg(i % 500));
            q.addBindValue(QStringLiteral("Service%1").arg(i));
            q.addBindValue(QStringLiteral("process%1").arg(i));
            q.addBindValue(QString::fromLatin1(kKinds[i % 6]));
            q.addBindValue(QStringLiteral("Rule %1").arg(i));
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct Figures {
    double median;
    double worst;
};

// This sorts a copy. The median is element size / 2, which is the upper middle for an even count
// (4 runs give index 2), and the slowest is the last. ms must not be empty; main keeps runs at 1
// or more.
Figures summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// This handles pending events, then delivers deletions posted with deleteLater. A closed form is
// therefore destroyed before the next run opens a new one.
void flush(QApplication& app) {
    app.processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the peak resident size from Linux's /proc/self/status: the line "VmHWM:   524288 kB" gives
// 524288. It returns -1 when the file cannot be opened or has no such line.
long peakKilobytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Each run refills the table, then times four steps in order on one window: opening it, the
// service filter, 1,000 Next clicks and one delete. The size check after them depends on the
// filter coming before the delete.
void catalogue(QApplication& app, const QString& database, int rules, int runs) {
    std::vector<double> startup, filter, next, erase;
    for (int r = 0; r < runs; ++r) {
        fillAlert(database, rules);
        QElapsedTimer t;
        t.start();
        auto* w = ui::Forms::open<alerts::ViewAlerts>();
        startup.push_back(msSince(t));
        t.restart();
        w->FilterServiceAlerts();
        filter.push_back(msSince(t));
        t.restart();
        for (int i = 0; i < 1000; ++i)
            w->CmdNext_Click();
        next.push_back(msSince(t));
        t.restart();
        w->DeleteCurrentAlert();
        erase.push_back(msSince(t));
        // This expects the rows of the first kind, ceil(rules / 6), less the deleted one. For
        // 10,000 rules that is 1,667 - 1 = 1,666.
        if (w->rsRecordSet().count() != rules / 6 - 1 + (rules % 6 > 0))
            std::fprintf(stderr, "unexpected set size %d\n", w->rsRecordSet().count());
        w->closeForm();
        // The closed window is deleted here, before the next run fills the table again.
        flush(app);
    }
    const struct {
        const char* what;
        std::vector<double>& ms;
    } lines[] = {{"start-up", startup},
                 {"service filter", filter},
                 {"1,000 Next", next},
                 {"one delete", erase}};
    std::printf("  %7d rules:\n", rules);
    for (const auto& l : lines) {
        const Figures f = summarise(l.ms);
        std::printf("    %-15s median %9.2f ms, slowest %9.2f ms\n", l.what, f.median, f.worst);
    }
}

// Writes a network with one computer, SRV01 in domain LAB, whose Win32_Service list holds count
// running services named Svc0, Svc1 and so on. simnet::reloadNetwork is called only after the file
// is written.
void writeServices(const QString& folder, int count) {
    QJsonArray services;
    for (int i = 0; i < count; ++i)
        services.append(QJsonObject{{"Name", QStringLiteral("Svc%1").arg(i)},
                                    {"DisplayName", QStringLiteral("Service number %1").arg(i)},
                                    {"State", "Running"},
                                    {"StartMode", "Auto"},
                                    {"ServiceType", "Own Process"}});
    const QJsonObject computer{
        {"name", "SRV01"},
        {"domain", "LAB"},
        {"address", "127.0.10.1"},
        {"wmi", QJsonObject{{"root\\cimv2", QJsonObject{{"Win32_Service", services}}}}}};
    const QJsonObject root{
        {"workstation", QJsonObject{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\a"}}},
        {"domains", QJsonArray{QJsonObject{{"name", "LAB"}}}},
        {"computers", QJsonArray{computer}}};
    QFile f(folder + QStringLiteral("/network.json"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QJsonDocument(root).toJson());
    simnet::reloadNetwork();
}

void servicePicker(QApplication& app, int services, int runs) {
    std::vector<double> total, stretch;
    for (int r = 0; r < runs; ++r) {
        auto* p = ui::Forms::open<alerts::WMISelectService>();
        flush(app);
        p->ComboServer->setText(QStringLiteral("SRV01"));
        // A timer that fires whenever the event loop runs: the gaps between its shots are
        // the stretches in which the window handled no event.
        QElapsedTimer clock;
        // last starts at 0, so the first gap runs from clock.start to the first timer shot.
        qint64 last = 0;
        qint64 longest = 0;
        QTimer beat;
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        beat.start();
        // The clock starts after the timer is started. The timer's shots only arrive while
        // simulateFocus lets events run.
        clock.start();
        p->objectBox->simulateFocus();
        // end is read when simulateFocus returns. The count check below confirms the list holds
        // every service at that point.
        const qint64 end = clock.nsecsElapsed();
        // This closes the last gap, from the final shot (or from the start, if none fired) to the
        // return.
        longest = std::max(longest, end - last);
        beat.stop();
        total.push_back(double(end) / 1e6);
        stretch.push_back(double(longest) / 1e6);
        if (p->objectBox->count() != services)
            std::fprintf(stderr, "listed %d of %d\n", p->objectBox->count(), services);
        p->closeForm();
        flush(app);
    }
    const Figures t = summarise(total);
    const Figures s = summarise(stretch);
    std::printf("  %d services: listing median %8.2f ms, slowest %8.2f ms\n", services, t.median,
                t.worst);
    std::printf("  longest stretch without events: median %6.3f ms, slowest %6.3f ms\n", s.median,
                s.worst);
}

} // namespace

int main(int argc, char* argv[]) {
    // The offscreen platform is used unless one is already set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument makes toInt return 0, which max raises to 1. Without an argument
    // there are 5 runs.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    Answering answers;
    // The interaction is installed before any form opens so every dialog goes to answers. It is
    // cleared at the end while answers still exists.
    ui::setInteraction(&answers);

    // The temporary program folder is removed when dir goes out of scope at exit.
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/Databases"));
    const QString database = dir.path() + QStringLiteral("/Databases/Schedule.sqlite");
    QFile schema(QStringLiteral(VASTELIN_SOURCE_PROGRAM_DIR "/Databases/Schedule.sql"));
    schema.open(QIODevice::ReadOnly);
    // Builds the schedule database from the schema file in the source tree. fillAlert then writes
    // into its Alert table.
    db::SchemaInstaller::createDatabase(database, QString::fromUtf8(schema.readAll()));

    std::printf("alert catalogue (%d runs)\n", runs);
    for (int rules : {10000, 100000})
        catalogue(app, database, rules, runs);
    // VmHWM is the peak since the process started, so this figure covers the 100,000-rule runs.
    std::printf("  peak memory so far: %ld kB\n", peakKilobytes());

    std::printf("service picker (%d runs)\n", runs);
    writeServices(dir.path(), 2000);
    servicePicker(app, 2000, runs);
    ui::setInteraction(nullptr);
    return 0;
}
