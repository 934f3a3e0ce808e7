/*
 * Test fixtures for the alert editors. HookedInteraction installs itself as the program's dialog
 * handler for its lifetime and forwards every dialog to a scripted one. AlertsFixture builds a
 * schedule database from the shipped schema in a fresh program folder and reads the Alert table
 * back row by row. Teardown unloads every form and runs the deferred deletes before the members
 * are destroyed, the dialogs first and then the folder.
 */
#pragma once

#include "alerts/AlertEditor.h"
#include "alerts/AlertRecord.h"
#include "platform/db/SchemaInstaller.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

// The scripted dialogs, with a look at the window while a message box is up.
class HookedInteraction final : public ui::Interaction {
public:
    HookedInteraction() { ui::setInteraction(this); }
    ~HookedInteraction() override { ui::setInteraction(nullptr); }

    ScriptedInteraction scripted;
    std::function<void(const QString& prompt)> onMessage;

    int msgBox(const QString& prompt, int style, const QString& title) override {
        // The hook runs before the scripted answer, so a test sees the window as it stands while
        // the box is up.
        if (onMessage) onMessage(prompt);
        return scripted.msgBox(prompt, style, title);
    }
    QString inputBox(const QString& p, const QString& t, const QString& d) override {
        return scripted.inputBox(p, t, d);
    }
    QString openFileName(const ui::FileDialogRequest& r) override {
        return scripted.openFileName(r);
    }
    QString saveFileName(const ui::FileDialogRequest& r) override {
        return scripted.saveFileName(r);
    }
    void showModal(QWidget* w) override { scripted.showModal(w); }
    bool openDocument(const QString& p) override { return scripted.openDocument(p); }
    bool choosePrinter(QPrinter* p) override { return scripted.choosePrinter(p); }

    // (prompt, style) of every message box, in order.
    QList<std::pair<QString, int>> boxes() const {
        QList<std::pair<QString, int>> out;
        // Entries of any other kind are skipped.
        for (const auto& a : scripted.asked) {
            if (a.kind == QLatin1String("msgbox")) out.append({a.text, a.style});
        }
        return out;
    }
};

// Fills a log or network-message editor with a target and a subject, passes Verify and clicks
// Validate.
inline void verifyAndValidate(alerts::AlertEditor* e) {
    e->Text1->setText("LAB");
    e->Text2->setText("SRV01");
    e->Text3->setText("Queue");
    // Text8 and Text5 are filled only on editors that have them.
    if (e->Text8) e->Text8->setText("subject");
    if (e->Text5) e->Text5->setText("10.0.0.5");
    // Verify runs before Validate, on the filled fields.
    e->CmdVerify->click();
    e->CmdValidate->click();
}

// A stored row: NULL is an invalid QVariant, a text a QString (empty included).
using StoredRow = QMap<QString, QVariant>;

// A fresh program folder with its schedule database, the dialogs, and a clean window list.
class AlertsFixture {
public:
    explicit AlertsFixture(bool withDatabase = true) {
        if (withDatabase) createSchedule(shippedSchema());
    }
    ~AlertsFixture() {
        ui::Forms::unloadAll();
        // Forms closed by unloadAll may be deleted later; flushing DeferredDelete here removes
        // them while the fixture is still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        alerts::AlertRecord::setBusyTimeout(4000);
    }

    static QByteArray shippedSchema() {
        QFile f(sourceProgramDir() + QStringLiteral("/Databases/Schedule.sql"));
        // A schema file that cannot be opened yields an empty byte array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString databasePath() const {
        return folder.file(QStringLiteral("Databases/Schedule.sqlite"));
    }

    void createSchedule(const QByteArray& schema) const {
        // The old file is removed first, so the schema goes into an empty database.
        QFile::remove(databasePath());
        db::SchemaInstaller::createDatabase(databasePath(), QString::fromUtf8(schema));
    }

    // Every row of Alert in insertion order, the 29 columns by name.
    QList<StoredRow> rows() const {
        QList<StoredRow> out;
        const QString name = QStringLiteral("alerts-test-reader");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(databasePath());
            if (db.open()) {
                QStringList select;
                for (const QString& c : alerts::AlertRecord::columnNames())
                    select << QStringLiteral("typeof(\"%1\"), \"%1\"").arg(c);
                QSqlQuery q(db);
                q.exec(
                    QStringLiteral("SELECT %1 FROM Alert ORDER BY rowid").arg(select.join(", ")));
                while (q.next()) {
                    StoredRow row;
                    const QStringList& cols = alerts::AlertRecord::columnNames();
                    for (int i = 0; i < cols.size(); ++i) {
                        const bool isNull = q.value(2 * i).toString() == QLatin1String("null");
                        row.insert(cols[i],
                                   isNull ? QVariant() : QVariant(q.value(2 * i + 1).toString()));
                    }
                    out << row;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return out;
    }

    TestProgramFolder folder;
    HookedInteraction dialogs;
};
