// The views of the reporting window: the running alerts of Schedule.sqlite, and the agent's
// log and alarm files picked, imported into the kind's report database and shown.
#include "reporting/Console_Main.h"

#include "lists/TableTools.h"
#include "platform/db/SqlText.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "reporting/ExportImport.h"
#include "reporting/ImporterKinds.h"
#include "reporting/ReportTables.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/RunPump.h"
#include "ui/StatusBar.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace reporting {

using lists::TableTools::WaitCursor;

namespace {

const ImporterKind& kindOf(const LogViewMember& member) {
    const ImporterKind* kind = importerKind(member.importer);
    if (!kind) throw files::runtimeError(files::kCannotCreateObject);
    return *kind;
}

// "\Databases\ReportService.mdb" -> "ReportService.mdb"
QString databaseFileName(const QString& accessSubPath) {
    return accessSubPath.mid(accessSubPath.lastIndexOf(QLatin1Char('\\')) + 1);
}

} // namespace

int Console_Main::memberIndex(const LogViewMember& member) const {
    const QList<LogViewMember>& all = logViews();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].group == member.group && all[i].item == member.item) return i;
    }
    return 0;
}

QString Console_Main::reportLogName(int group, int item) const {
    const LogViewMember* m = logView(group, item);
    return m ? ReportLogName[size_t(memberIndex(*m))] : QString();
}

void Console_Main::OpenReportConnection() {
    m_databaseName = strBase;
    m_databasePath = db::LocalDatabase::pathFor(QStringLiteral("\\Databases\\") + m_databaseName);
    // Never creates a missing database. The views only read: a database in a read-only folder
    // is shown all the same; the imports write through a connection of their own.
    ReportConnection.open(m_databasePath, db::LocalDatabase::Access::ReadOnlyAllowed);
}

QString Console_Main::readOnlyNote() const {
    return ReportConnection.isReadOnly()
               ? QStringLiteral("Read-only database: nothing can be written")
               : QString();
}

void Console_Main::startView() {
    ShowStatus2(QStringLiteral("loading..."));
    ShowStatus4(QString());
    progressMax = 0;
    xpProgressBar->setMinimum(0);
    ListView1->clear();
    xpProgressBar->setValue(0);
    ShowStatus3(QString());
}

void Console_Main::showTable(const QString& database, const QString& table,
                             const QString& kindColumn, const QString& kind, bool stored) {
    m_viewing = true;
    const auto done = qScopeGuard([this] { m_viewing = false; });
    {
        const QSignalBlocker a(cmbSearchby), b(cmbsortBY);
        cmbSearchby->clearItems();
        cmbsortBY->clearItems();
    }
    ReportRecordset.reset();
    ReportConnection.close();
    m_columns.clear();
    c_lv = std::make_unique<lists::GlobalListView>(this);
    c_lv->MaxCharForFields(250);
    strBase = database;
    OpenReportConnection();
    ComboLoad = 0;
    StrTableName = table;
    setSearchEnabled(true);
    if (cmbORDER->count() < 2) {
        const QSignalBlocker block(cmbORDER);
        cmbORDER->clearItems();
        cmbORDER->addItemText(QString());
        cmbORDER->addItemText(QString());
    }
    cmbORDER->setItemText(0, QStringLiteral("Acsending"));
    cmbORDER->setItemText(1, QStringLiteral("Descending"));

    // The whole table, or the rules of one kind: the column named as the table spells it, the
    // kind as a bound value.
    const QSqlDatabase db = ReportConnection.database();
    QString sql = QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(table);
    if (!kindColumn.isEmpty()) {
        const QStringList own = ReportConnection.columns(table);
        const auto it = std::find_if(own.cbegin(), own.cend(), [&](const QString& c) {
            return c.compare(kindColumn, Qt::CaseInsensitive) == 0;
        });
        if (it == own.cend())
            throw PlatformError(db::kQueryFailed, QStringLiteral("no such column: ") + kindColumn);
        sql += QStringLiteral(" WHERE ") + db::quoteIdentifier(*it) + QStringLiteral(" = ?");
    }
    QSqlQuery count(db);
    count.setForwardOnly(true);
    if (!count.prepare(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QLatin1Char(')')))
        throw PlatformError(db::kQueryFailed, count.lastError().text());
    if (!kindColumn.isEmpty()) count.addBindValue(kind);
    db::execOrThrow(count);
    if (!count.next()) throw PlatformError(db::kQueryFailed, count.lastError().text());
    const qint64 records = count.value(0).toLongLong();
    count.finish();

    ReportRecordset = std::make_unique<QSqlQuery>(db);
    ReportRecordset->setForwardOnly(true);
    if (!ReportRecordset->prepare(sql))
        throw PlatformError(db::kQueryFailed, ReportRecordset->lastError().text());
    if (!kindColumn.isEmpty()) ReportRecordset->addBindValue(kind);
    db::execOrThrow(*ReportRecordset);
    const QSqlRecord fields = ReportRecordset->record();
    for (int i = 0; i < fields.count(); ++i)
        m_columns << fields.fieldName(i);
    progressMax = qint32(std::min<qint64>(records, std::numeric_limits<qint32>::max()));
    if (progressMax > 0) {
        xpProgressBar->setMaximum(progressMax);
        ShowStatus3(QStringLiteral("Records found: ") + QString::number(progressMax));
        const QSignalBlocker a(cmbSearchby), b(cmbsortBY);
        c_lv->Load_ListView(ListView1, *ReportRecordset, false, true);
    }
    check_rs();
    // A failed import's note stays: it says why the rows shown are the old ones.
    if (BarStatus->panelText(4).isEmpty()) ShowStatus4(readOnlyNote());
    // The view of a file picked and not stored is no load of it.
    ShowStatus2(stored ? QStringLiteral("loaded") : QStringLiteral("not loaded"));
    progressMax = 0;
    ProgressCount = 0;
    xpProgressBar->setMinimum(0);
    ComboLoad = 1;
    ListView_AutoSize(ListView1);
}

void Console_Main::ShowAlertView(const AlertViewMember& member) {
    startView();
    WaitCursor wait;
    showTable(QStringLiteral("Schedule.mdb"), QStringLiteral("Alert"),
              member.systemControl.isEmpty() ? QString() : QStringLiteral("SystemControl"),
              member.systemControl);
}

void Console_Main::ShowLogView(const LogViewMember& member) {
    const ImporterKind& kind = kindOf(member);
    startView();
    std::optional<WaitCursor> wait;
    if (member.hourglassFirst) wait.emplace();
    // A search left open would hold the table the import is about to replace.
    check_rs();
    PickLogFile(member);
    // Whatever follows the picker paints on the run's budget, the list's load of the stored
    // rows included (the picker's picture is gone at the first turn); a close asked meanwhile
    // stops the import or the load and is carried out once the view has returned.
    ui::RunPump run(this);
    const bool stored = ImportLogFile(member);
    if (run.closeRequested()) return;
    if (!wait) wait.emplace();
    m_run = &run;
    const auto unpump = qScopeGuard([this] { m_run = nullptr; });
    const QString picked = m_pickedFile[size_t(memberIndex(member))];
    showTable(databaseFileName(kind.database), QStringLiteral("Export"), QString(), QString(),
              stored || picked.isEmpty());
    if (!stored && !picked.isEmpty())
        ShowStatus4(notStoredNote(member, QStringLiteral("the rows shown are the stored ones")));
}

QString Console_Main::notStoredNote(const LogViewMember& member, const QString& tail) const {
    const QString picked = m_pickedFile[size_t(memberIndex(member))];
    if (picked.isEmpty()) return {};
    QString note = QFileInfo(picked).fileName() + QStringLiteral(" could not be stored");
    if (!m_notStoredReason.isEmpty()) note += QStringLiteral(": ") + m_notStoredReason;
    if (!tail.isEmpty())
        note += (m_notStoredReason.isEmpty() ? QStringLiteral(": ") : QStringLiteral("; ")) + tail;
    return note;
}

void Console_Main::PickLogFile(const LogViewMember& member) {
    try {
        ui::FileDialogRequest request;
        request.initialFolder = QDir::cleanPath(files::programPath(member.dialogFolder));
        request.fileName = member.pattern;
        request.filter = member.pattern + QLatin1Char('|') + member.pattern;
        const QString picked = ui::interaction().openFileName(request);
        const size_t i = size_t(memberIndex(member));
        // The file picked is the file read; it is known by its own name. After Cancel the
        // preset pattern stands as the name, and no file is read.
        m_pickedFile[i] = picked;
        ReportLogName[i] = picked.isEmpty() ? member.pattern : QFileInfo(picked).fileName();
        ChaineOther = ReportLogName[i];
        ShowStatus1(QStringLiteral("File: ") + ReportLogName[i]);
    } catch (const std::exception&) {
    }
}

bool Console_Main::ClearExportTable(const LogViewMember& member) {
    // The table is emptied by the import's own transaction, only once the file was read
    // whole; here the database, the table and the file are proved.
    try {
        m_import.reset();
        m_import = std::make_unique<ExportImport>(kindOf(member));
        m_import->openDatabase();
        m_import->openFile(m_pickedFile[size_t(memberIndex(member))]);
        return true;
    } catch (const std::exception& e) {
        m_notStoredReason = ExportImport::reasonOf(e);
        // A file picked is no "file not selected": its own note follows.
        if (notStoredNote(member).isEmpty()) ShowStatus4(member.clearText);
        return false;
    }
}

bool Console_Main::ImportLogFile(const LogViewMember& member) {
    m_notStoredReason.clear();
    try {
        if (ClearExportTable(member)) {
            ui::RunPump run(this);
            m_import->importAll(Ligne, [&run] { return run.tick(); });
            m_import.reset();
            if (!member.loadedText.isEmpty()) ShowStatus2(member.loadedText);
            return true;
        }
    } catch (const std::exception& e) {
        // the failure below, as for a file or database that would not open
        m_notStoredReason = ExportImport::reasonOf(e);
    }
    m_import.reset();
    ListView1->clear();
    ShowStatus3(QString());
    const QString note = notStoredNote(member);
    ShowStatus4(note.isEmpty() ? member.failureText : note);
    return false;
}

void Console_Main::CmdOtherDatePerfmonLog() {
    if (const LogViewMember* m = logView(3, 1)) PickLogFile(*m);
}

void Console_Main::loadingPerfmonLog() {
    if (const LogViewMember* m = logView(3, 1)) ImportLogFile(*m);
}

void Console_Main::loadingServiceLog() {
    if (const LogViewMember* m = logView(3, 2)) ImportLogFile(*m);
}

} // namespace reporting
