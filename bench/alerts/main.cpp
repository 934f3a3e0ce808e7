// Alert editors with many remembered values and a large rule table, offscreen:
//   - opening the e-mail editor (load, three lists filled) with 1,000 and 100,000 lines in
//     each remembered-value file;
//   - one Validate (checks, save, confirmation, close) into an Alert table of 10,000 and
//     1,000,000 rows.
// Prints the median and the slowest of several runs, in milliseconds.
//
//   bench_alerts [runs]   (default 7)

#include "alerts/AlertEditors.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/files/ProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every message box is answered at once.
class Answering final : public ui::Interaction {
public:
    // OK answers the confirmation shown by Validate. The other dialogs return empty or false, and
    // showModal returns at once.
    int msgBox(const QString&, int, const QString&) override { return ui::Vb::OK; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const ui::FileDialogRequest&) override { return {}; }
    QString saveFileName(const ui::FileDialogRequest&) override { return {}; }
    void showModal(QWidget*) override {}
    bool openDocument(const QString&) override { return true; }
    bool choosePrinter(QPrinter*) override { return false; }
};

// Writes count lines named stem plus a number, each ending in CR LF. Stem "smtp" with count 3
// gives smtp0, smtp1 and smtp2.
void writeLines(const QString& path, int count, const char* stem) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray(stem) + QByteArray::number(i) + "\r\n";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
}

// Appends rows rules to Alert without clearing it, all in one transaction. main relies on this
// appending to grow the table in steps.
void fillAlert(const QString& path, int rows) {
    const QString name = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO Alert (Domains, Server, Service, SystemControl, ModeAlert, "
            "ServerSMTP, EmailSender, EmailRcpt, Subject, SMTPControl, Year, Month, Day, "
            "Date, Hour, Minute, Status) VALUES (?, ?, ?, 'SystemService', 'SMTP', ?, ?, ?, "
            "?, '0', 'all', 'all', 'all', 'all', '', '5,10,15,20,25,30,35,40,45,50,55,0,', "
            "'Stopped')"));
        for (int i = 0; i < rows; ++i) {
            // Bind order follows the seven placeholders: Domains, Server, Service, ServerSMTP,
            // EmailSender, EmailRcpt, Subject.
            q.addBindValue(QStringLiteral("LAB"));
            q.addBindValue(QStringLiteral("SRV%1").arg(i % 500));
            q.addBindValue(QStringLiteral("Service%1").arg(i));
            q.addBindValue(QStringLiteral("smtp.lab.local"));
            q.addBindValue(QStringLiteral("ops@lab.local"));
            q.addBindValue(QStringLiteral("boss@lab.local"));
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

// The median is element size / 2 of the sorted copy; with 7 runs that is the 4th fastest. runs is
// at least 1, so ms is never empty.
Figures summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Delivers deletions posted with deleteLater, so the closed editor is gone before the next run
// gets one.
void flush(QApplication& app) {
    app.processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Times getting the form, showing it and one round of events; the header counts loading the form
// and filling its three lists in this time. An empty Text7 afterwards is reported as lists not
// filled.
Figures openEditor(QApplication& app, int runs) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        auto* e = ui::Forms::get<alerts::CreateServicesSMTPalert>();
        ui::Forms::show(e);
        app.processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (e->Text7->count() == 0) std::fprintf(stderr, "lists not filled\n");
        e->closeForm();
        flush(app);
    }
    return summarise(ms);
}

// Only the CmdValidate click is timed. Filling the fields and CmdVerify happen before the clock
// starts.
Figures validate(QApplication& app, int runs) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        auto* e = ui::Forms::get<alerts::CreateServicesSMTPalert>();
        ui::Forms::show(e);
        e->Text1->setText(QStringLiteral("LAB"));
        e->Text2->setText(QStringLiteral("SRV01"));
        e->Text3->setText(QStringLiteral("Spooler"));
        e->Text5->setText(QStringLiteral("smtp.lab.local"));
        e->Text6->setText(QStringLiteral("ops@lab.local"));
        e->Text7->setText(QStringLiteral("boss@lab.local"));
        e->Text8->setText(QStringLiteral("Spooler stopped"));
        e->CmdVerify->click();
        app.processEvents();
        QElapsedTimer t;
        t.start();
        e->CmdValidate->click();
        ms.push_back(t.nsecsElapsed() / 1e6);
        // A form still loaded after Validate is reported as an unsaved rule. Each run is expected
        // to add one row to Alert.
        if (e->isLoaded()) std::fprintf(stderr, "the rule was not saved\n");
        flush(app);
    }
    return summarise(ms);
}

// Counts the Alert rows on a connection of its own. It returns -1 if the query fails.
qint64 rowCount(const QString& path) {
    const QString name = QStringLiteral("bench-count");
    qint64 n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM Alert")) && q.next())
            n = q.value(0).toLongLong();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument makes toInt return 0, which max raises to 1. Without an argument
    // there are 7 runs.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    Answering answers;
    ui::setInteraction(&answers);

    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/Databases"));
    const QString database = dir.path() + QStringLiteral("/Databases/Schedule.sqlite");
    QFile schema(QStringLiteral(VASTELIN_SOURCE_PROGRAM_DIR "/Databases/Schedule.sql"));
    schema.open(QIODevice::ReadOnly);
    db::SchemaInstaller::createDatabase(database, QString::fromUtf8(schema.readAll()));

    std::printf("opening the e-mail editor (%d runs; each file holds the lines)\n", runs);
    // Both remembered-value files get the same number of lines for each size.
    for (int lines : {1000, 100000}) {
        writeLines(dir.path() + QStringLiteral("/SMTPServer.txt"), lines, "smtp");
        writeLines(dir.path() + QStringLiteral("/SMTPAddress.txt"), lines, "user@host");
        const Figures f = openEditor(app, runs);
        std::printf("  %7d lines: median %8.2f ms, slowest %8.2f ms\n", lines, f.median, f.worst);
    }
    // The files go back to 10 lines each, so the Validate runs below open the editor with short
    // lists.
    writeLines(dir.path() + QStringLiteral("/SMTPServer.txt"), 10, "smtp");
    writeLines(dir.path() + QStringLiteral("/SMTPAddress.txt"), 10, "user@host");

    std::printf("Validate: checks, save, confirmation, close (%d runs)\n", runs);
    int filled = 0;
    // fillAlert tops the table up to rows. With 7 runs, the first step adds 10,000 rows and filled
    // becomes 10,007. The second step adds 989,993 to reach 1,000,000, and the count then prints
    // 1,000,007.
    for (int rows : {10000, 1000000}) {
        fillAlert(database, rows - filled);
        filled = rows;
        const Figures f = validate(app, runs);
        filled += runs;
        std::printf("  %7d rows: median %8.2f ms, slowest %8.2f ms (table now %lld rows)\n", rows,
                    f.median, f.worst, static_cast<long long>(rowCount(database)));
    }
    // The interaction is cleared while answers still exists.
    ui::setInteraction(nullptr);
    return 0;
}
