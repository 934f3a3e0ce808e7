/*
 * Gives each reporting test a fresh program folder, a fake main window, scripted dialogs and a
 * fixed clock, and takes them down again afterwards. initBase must run before any helper, because
 * exec, rows, addAlert and writeAgentFile all read through folder. cleanupBase undoes initBase
 * roughly in reverse order. The static helpers read back what the reporting window shows: status
 * bar panels, list view cells and headers, and combo box items. The database helpers open a
 * connection named "fixture" for each call and remove it before returning, so only one such
 * connection exists at a time.
 */
#pragma once

#include "platform/db/SchemaInstaller.h"
#include "platform/files/Formats.h"
#include "reporting/Console_Main.h"
#include "support/FakeMain.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"
#include "ui/StatusBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>


// The help window the reporting window opens by name; counts its instances.
namespace probe {
class HelpWMI01 final : public ui::Form {
    Q_OBJECT
public:
    HelpWMI01() { ++created; }
    // initBase resets this to zero, so a count covers only the current test.
    static inline int created = 0;
};
} // namespace probe

// The shipped databases made from their schemas once per test program, then copied into each
// test's folder (creating them costs a sync to the disk each).
inline void installDatabases(const QString& programFolder) {
    // Both statics live for the whole test program; the temporary folder and the databases made in
    // it are removed only when the program ends.
    static QTemporaryDir made;
    static bool ready = false;
    const QString from = made.path() + "/Databases";
    if (!ready) {
        QDir().mkpath(from);
        // The temporary folder mirrors the program folder's Databases layout, and
        // createMissingDatabases is given that folder as its root, so the schemas are turned into
        // databases once, there.
        for (const QString& schema : QDir(programFolder + "/Databases").entryList({"*.sql"}))
            QFile::copy(programFolder + "/Databases/" + schema, from + "/" + schema);
        db::SchemaInstaller::createMissingDatabases(made.path());
        ready = true;
    }
    for (const QString& database : QDir(from).entryList({"*.sqlite"})) {
        QFile in(from + "/" + database), out(programFolder + "/Databases/" + database);
        // Each copy replaces any database of the same name in the test's folder; if either file
        // fails to open, that database is skipped without an error.
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.readAll());
    }
}

// A fresh program folder with every shipped database made from its schema, the fake main
// window, scripted dialogs and a fixed clock.
class ReportTestBase : public QObject {
    Q_OBJECT
protected:
    void initBase() {
        folder = std::make_unique<TestProgramFolder>();
        installDatabases(folder->path());
        main = new FakeMain(1);
        ui::Forms::setMainForm(main, nullptr);
        ui::Forms::registerWindow("HelpWMI01", [] { return new probe::HelpWMI01; });
        // The registration may happen again in every test, so the counter is reset after it.
        probe::HelpWMI01::created = 0;
        dialogs = std::make_unique<ScriptedInteraction>();
        Clock::setNow(QDateTime(QDate(2024, 3, 7), QTime(9, 30)));
    }
    void cleanupBase() {
        // Forms are unloaded and their deferred deletions are flushed before the main form is
        // cleared and deleted, so no form outlives the window it was attached to.
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::setMainForm(nullptr, nullptr);
        delete main;
        main = nullptr;
        dialogs.reset();
        folder.reset();
        // An empty time undoes the fixed clock set in initBase.
        Clock::setNow({});
    }

    reporting::Console_Main* openReport() { return ui::Forms::open<reporting::Console_Main>(); }

    static QString panel(reporting::Console_Main* w, int i) { return w->BarStatus->panelText(i); }
    static QStringList panels(reporting::Console_Main* w) {
        // Status bar panels are read starting from index 1, the first four of them.
        return {panel(w, 1), panel(w, 2), panel(w, 3), panel(w, 4)};
    }
    static QStringList column(ui::ListView* list, int c) {
        QStringList out;
        // List view rows and columns both count from 1 and run up to count() and columnCount().
        for (int i = 1; i <= list->count(); ++i)
            out << list->cellText(i, c);
        return out;
    }
    static QStringList headers(ui::ListView* list) {
        QStringList out;
        for (int c = 1; c <= list->columnCount(); ++c)
            out << list->columnText(c);
        return out;
    }
    static QStringList comboTexts(ui::ComboBox* c) {
        QStringList out;
        // Combo box items, unlike list rows, count from 0.
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    // Runs sql on a database of the program folder ("Databases/Schedule.sqlite").
    void exec(const QString& database, const QString& sql, const QVariantList& values = {}) {
        {
            // The inner block destroys the database handle and the query before removeDatabase
            // runs, so the connection is no longer in use when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(folder->file(database));
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.exec("PRAGMA synchronous = OFF"); // the fixture's rows need not reach the disk
            QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
            // Values are bound by position, one for each "?" in the SQL, in order.
            for (const QVariant& v : values)
                q.addBindValue(v);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase("fixture");
    }
    // The rows of a table, each as its values joined by "|".
    QStringList rows(const QString& database, const QString& table = "Export") {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(folder->file(database));
            if (db.open()) {
                QSqlQuery q(db);
                // The table name is quoted; NULL values come back as "<null>", so they differ from
                // empty texts.
                q.exec("SELECT * FROM \"" + table + "\"");
                while (q.next()) {
                    QStringList values;
                    for (int i = 0; i < q.record().count(); ++i)
                        values << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
                    out << values.join('|');
                }
            }
        }
        QSqlDatabase::removeDatabase("fixture");
        return out;
    }
    void addAlert(const QString& server, const QString& kind, const QString& extraColumn = {},
                  const QVariant& extra = {}) {
        // Domains is always CORP and ModeAlert is always LOG. For example, addAlert("SRV1",
        // "Spooler") inserts CORP, SRV1, Spooler, LOG under four placeholders, and one extra
        // column adds a fifth column and a fifth "?".
        QString sql = "INSERT INTO Alert (Domains, Server, SystemControl, ModeAlert";
        QVariantList values{"CORP", server, kind, "LOG"};
        if (!extraColumn.isEmpty()) {
            sql += ", " + extraColumn;
            values << extra;
        }
        exec("Databases/Schedule.sqlite",
             sql + ") VALUES (?, ?, ?, ?" + QString(extraColumn.isEmpty() ? "" : ", ?") + ")",
             values);
    }
    // An agent file of the given lines, UTF-8, each line ended by CR LF.
    QString writeAgentFile(const QString& relative, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += l.toUtf8() + "\r\n";
        folder->writeFile(relative, bytes);
        return folder->file(relative);
    }

    std::unique_ptr<TestProgramFolder> folder;
    // Created in initBase and deleted in cleanupBase; the folder and the dialogs are owned through
    // unique_ptr instead.
    FakeMain* main = nullptr;
    std::unique_ptr<ScriptedInteraction> dialogs;
};
