// The inventory window's SQL Server steps: the decision for each computer a discovery dialog
// lists, the temp rows of a run and the mark of each completed computer.
#include "inventory/InventoryWindow.h"

#include "inventory/SqlInventoryRows.h"
#include "platform/db/SqlServer.h"
#include "platform/files/Formats.h"

#include <QDateTime>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>

namespace inventory {

namespace {

const QString kComputers = QStringLiteral("Vastelin_computers");
const QString kInventories = QStringLiteral("Vastelin_Inventories");
const QString kComputersTable = QStringLiteral("computer_inv");

// The date that means never inventoried, or requested again.
QDateTime neverDate() {
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0));
}

bool isNever(const QVariant& date) {
    return !date.isNull() && date.toDateTime() == neverDate();
}

// The dialogs the SQL steps read their login from and report to: the domain browser while
// blFromBrowser is set, the scanner while blFromIP or blFromAD is. A dialog that is not
// loaded is left out.
struct SqlDialogs {
    DiscoveryDialog* browser = nullptr;
    DiscoveryDialog* scanner = nullptr;

    SqlDialogs(const InventoryHost& host, const InventoryKind& kind) {
        if (host.blFromBrowser) browser = findDiscoveryDialog(kind.browserDialog);
        if (host.blFromIP || host.blFromAD) scanner = findDiscoveryDialog(kind.scannerDialog);
    }
    // The scanner's values replace the browser's.
    DiscoveryDialog* source() const { return scanner ? scanner : browser; }
    SqlLogin login() const {
        DiscoveryDialog* d = source();
        if (!d) return {};
        return {d->sqlInstance(), d->sqlUser(), d->sqlPassword()};
    }
    void label(const QString& text) const {
        if (browser) browser->setLabelInfo(text);
        if (scanner) scanner->setLabelInfo(text);
    }
    void word(const QString& text) const {
        if (browser) browser->StrCurrentSQLEntryBrowserInf = text;
        if (scanner) scanner->StrCurrentSQLEntryBrowserInf = text;
    }
    void tick(bool due) const {
        if (browser) browser->CurrentSQLEntryBrowser = due;
        if (scanner) scanner->CurrentSQLEntryBrowser = due;
    }
};

// The computer's rows in computer_inv: whether it has any and the oldest of this kind's
// dates (a NULL date counts as the oldest). Several rows of one name are one computer.
struct ComputerRows {
    bool found = false;
    QVariant oldest;
};

bool readComputerRows(const db::SqlServerConnection& c, const InventoryKind& kind,
                      const QString& computer, ComputerRows& out, QString& failure) {
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    c.prepare(q, QStringLiteral("SELECT ") + kind.computerDateColumn() +
                     QStringLiteral(" FROM computer_inv WHERE UPPER(Computer) = UPPER(?)"));
    q.addBindValue(computer);
    if (!q.exec()) {
        failure = c.describe(q.lastError());
        return false;
    }
    bool sawNull = false;
    while (q.next()) {
        const QVariant date = q.value(0);
        if (date.isNull() || !date.toDateTime().isValid()) {
            sawNull = true;
        } else if (out.oldest.isNull() || date.toDateTime() < out.oldest.toDateTime()) {
            out.oldest = date.toDateTime();
        }
        out.found = true;
    }
    if (sawNull) out.oldest = QVariant();
    return true;
}

// An UPDATE or INSERT of the computer's row in computer_inv that must change a row: none
// changed (another session deleted the row since it was read, a trigger skipped it) is a
// failure. A server that counts no rows (NOCOUNT) is asked whether the row is there.
bool changeComputerRow(const db::SqlServerConnection& c, const QString& sql,
                       const QVariantList& values, const QString& computer, QString& failure) {
    QSqlQuery q(c.database());
    c.prepare(q, sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        failure = c.describe(q.lastError());
        return false;
    }
    qint64 changed = q.numRowsAffected();
    if (changed < 0) {
        QSqlQuery count(c.database());
        count.setForwardOnly(true);
        c.prepare(count, QStringLiteral(
                             "SELECT COUNT(*) FROM computer_inv WHERE UPPER(Computer) = UPPER(?)"));
        count.addBindValue(computer);
        if (!count.exec() || !count.next()) {
            failure = c.describe(count.lastError());
            return false;
        }
        changed = count.value(0).toLongLong();
    }
    if (changed > 0) return true;
    failure = QStringLiteral("computer_inv has no row for ") + computer;
    return false;
}

// A computer's row with the kind's flag and date: Domains, Computer, flag, date.
QString insertComputer(const InventoryKind& kind) {
    return QStringLiteral("INSERT INTO computer_inv (Domains, Computer, ") + kind.computerFlag +
           QStringLiteral(", ") + kind.computerDateColumn() +
           QStringLiteral(") VALUES (?, ?, ?, ?)");
}

// "7", " 30 ": a whole number, blanks trimmed; anything else keeps the threshold.
void readThreshold(const DiscoveryDialog* dialog, int& threshold) {
    if (!dialog) return;
    bool ok = false;
    const int days = dialog->comboElapsedText().trimmed().toInt(&ok);
    if (ok) threshold = days;
}

} // namespace

// --- The decision while a dialog lists computers ------------------------------------------

void InventoryWindow::Connect_Computers() {
    if (m_running || m_kind->computerFlag.isEmpty()) return;
    QPointer<InventoryWindow> self(this);

    // The browser flag wins over blFromIP, the directory flag over the browser flag.
    // A window that clears every other flag keeps at most one, browser first.
    const bool clearsAll = m_windowConfig.connectClearsOtherSources;
    if (blFromBrowser) {
        blFromIP = false;
        if (clearsAll) blFromAD = false;
        readThreshold(findDiscoveryDialog(m_kind->browserDialog), IntComboElpased);
    }
    if (blFromIP) {
        readThreshold(findDiscoveryDialog(m_kind->scannerDialog), IntComboElpased);
        blFromBrowser = false;
        if (clearsAll) blFromAD = false;
    }
    if (blFromAD) {
        readThreshold(findDiscoveryDialog(m_kind->scannerDialog), IntComboElpased);
        blFromBrowser = false;
        if (clearsAll) blFromIP = false;
    }
    const SqlDialogs dialogs(*this, *m_kind);
    // No tick without this computer's own decision.
    dialogs.tick(false);

    SQLComputersTableName = kComputersTable;
    db::SqlServerConnection c;
    auto closing = [&dialogs] {
        dialogs.label(QStringLiteral("Closing Computers Database..."));
        dialogs.label(QString());
    };
    const SqlLogin login = dialogs.login();
    if (!c.open(login.instance, login.user, login.password, kComputers)) {
        BlConnectComputers = false;
        dialogs.word(QStringLiteral("SQL Connection Error"));
        dialogs.label(QStringLiteral("Computers Database Connection Error..."));
        // A run that follows goes without SQL Server, and says so of each computer.
        sqlModeLost(c.errorText());
        closing();
        return;
    }
    dialogs.label(QStringLiteral("Opening Computers Database..."));
    BlConnectComputers = true;
    setSqlMode(true);

    {
        QSqlQuery count(c.database());
        count.setForwardOnly(true);
        if (!c.exec(count, QStringLiteral("SELECT COUNT(*) FROM computer_inv")) || !count.next()) {
            dialogs.label(QStringLiteral("Computers Database Unreachable..."));
            sqlModeLost(c.describe(count.lastError()));
            closing();
            return;
        }
        dialogs.label(count.value(0).toLongLong() > 0 ? QStringLiteral("Found Record(s)...")
                                                      : QStringLiteral("No Current Record..."));
        dialogs.label(QStringLiteral("Checking Computers Database State..."));
    }

    // The name: the browser set it; a ping sweep's responder is named by its reverse lookup,
    // or by its address when the lookup finds none (never by the previous responder's name);
    // a directory listing's entry is its own name.
    if (blFromIP && dialogs.scanner) {
        const QString address = dialogs.scanner->StrServer;
        // The lookup lets the console turn while the name server takes its time: a scanner
        // closed meanwhile takes the decision with it.
        const bool named = !dialogs.scanner->AddressToName(address).isEmpty();
        // Closed is unloaded, even while the window or the scanner still exists.
        if (!self || !isLoaded() || findDiscoveryDialog(m_kind->scannerDialog) != dialogs.scanner)
            return;
        if (!named) StrComputers_Computer = address;
    }
    if (blFromAD && dialogs.scanner) StrComputers_Computer = dialogs.scanner->StrServer;
    const QString name = StrComputers_Computer;

    QString failure;
    dialogs.label(QStringLiteral("Searching for ") + name + QStringLiteral("..."));
    ComputerRows rows;
    if (readComputerRows(c, *m_kind, name, rows, failure) && !rows.found) {
        dialogs.label(QStringLiteral("Adding Record ") + name + QStringLiteral("..."));
        if (changeComputerRow(c, insertComputer(*m_kind), {domainText(), name, false, neverDate()},
                              name, failure)) {
            rows.found = true;
            rows.oldest = neverDate();
        }
    }
    if (rows.found) {
        // Calendar days from the stored date's day to today; the time of day plays no part.
        const QDate today = Clock::now().date();
        const bool never = isNever(rows.oldest);
        bool due = false;
        QString word;
        if (rows.oldest.isNull()) {
            word = QStringLiteral("Update_Requested"); // this kind never completed here
            due = true;
        } else if (never) {
            word = QStringLiteral("First_Request");
            due = true;
        } else {
            const qint64 days = rows.oldest.toDateTime().date().daysTo(today);
            if (days > IntComboElpased) {
                word = QStringLiteral("Update_Requested");
                due = true;
            } else {
                word = QStringLiteral("Up_To_Date"); // a day count equal to the threshold too
            }
        }
        dialogs.word(word);
        dialogs.tick(due);
        if (due) {
            setSqlMode(true);
            // Requested: the purge of its old rows waits until the run has completed it.
            changeComputerRow(c,
                              QStringLiteral("UPDATE computer_inv SET ") + m_kind->computerFlag +
                                  QStringLiteral(" = ?, ") + m_kind->computerDateColumn() +
                                  QStringLiteral(" = ? WHERE UPPER(Computer) = UPPER(?)"),
                              {false, neverDate(), name}, name, failure);
        }
    }
    if (!failure.isEmpty()) dialogs.label(QStringLiteral("Computers Error Description ") + failure);
    closing();
}

// --- The run ------------------------------------------------------------------------------

bool InventoryWindow::openSqlInventories(SqlInventoryRows& rows) {
    SQLInventoriesTableName = m_kind->sqlInsertTable;
    const bool open = rows.open(SqlDialogs(*this, *m_kind).login());
    BlConnectInventories = open;
    if (open) return true;
    // A kind without a temp table has nothing to lose there.
    if (m_kind->sqlInsertTable.isEmpty())
        SQLSelectAction = false;
    else
        sqlModeLost(rows.error());
    return false;
}

bool InventoryWindow::storeOnSqlServer(SqlInventoryRows& rows, bool complete, QString& why) {
    if (!complete) {
        // Not marked: its rows stand beside those of earlier runs, as the listing asked.
        if (rows.commit()) return true;
        why = rows.error();
        return false;
    }
    if (!rows.stage()) {
        why = rows.error();
        return false;
    }
    return MarkComputerInventoried(m_computer, rows, why);
}

bool InventoryWindow::PurgeSqlInventoryRows(const QString& computer, SqlInventoryRows& rows,
                                            QString& why) {
    const SqlDialogs dialogs(*this, *m_kind);
    dialogs.label(QStringLiteral("Opening Inventories Database..."));
    bool found = false;
    const bool purged = rows.purgeMain(computer, found);
    if (purged) {
        if (found) {
            dialogs.label(QStringLiteral("Found Record(s)..."));
            dialogs.label(QStringLiteral("Deleting Record(s)..."));
        } else {
            dialogs.label(QStringLiteral("No Current Record..."));
        }
    } else {
        why = rows.error();
        dialogs.label(QStringLiteral("Inventories Error Description ") + why);
    }
    dialogs.label(QStringLiteral("Closing Inventories Database..."));
    dialogs.label(QString());
    return purged;
}

// The mark, the purge of the old main rows and the computer's temp rows stand or fall together:
// the mark waits uncommitted in its own transaction while the temp rows and the purge commit in
// theirs, and commits last. Whatever fails before that takes all three back, so the server holds
// the computer as the listing left it (requested, its old main rows, none of this run's rows).
// Only a failure of that last commit leaves the new rows and the purge without the mark, and
// the run then says the computer was not stored.
bool InventoryWindow::MarkComputerInventoried(const QString& computer, SqlInventoryRows& rows,
                                              QString& why) {
    const SqlDialogs dialogs(*this, *m_kind);
    auto closing = [&dialogs] {
        dialogs.label(QStringLiteral("Closing Computers Database..."));
        dialogs.label(QString());
    };
    SQLComputersTableName = kComputersTable;
    db::SqlServerConnection c;
    const SqlLogin login = dialogs.login();
    if (!c.open(login.instance, login.user, login.password, kComputers)) {
        rows.abandon();
        BlConnectComputers = false;
        dialogs.word(QStringLiteral("SQL Connection Error"));
        if (dialogs.browser)
            dialogs.browser->setLabelInfo(QStringLiteral("Computers Database Connection Error..."));
        if (dialogs.scanner)
            dialogs.scanner->setLabelInfo(
                QStringLiteral("Database Connection Parameters Error..."));
        why = c.errorText();
        closing();
        return false;
    }
    BlConnectComputers = true;

    QString failure;
    dialogs.label(QStringLiteral("Searching for ") + computer + QStringLiteral("..."));
    ComputerRows found;
    bool marked = readComputerRows(c, *m_kind, computer, found, failure);
    if (marked && !c.transaction()) {
        failure = c.describe(c.database().lastError());
        marked = false;
    }
    if (marked) {
        const QDateTime now = Clock::now();
        if (found.found)
            marked = changeComputerRow(c,
                                       QStringLiteral("UPDATE computer_inv SET Domains = ?, ") +
                                           m_kind->computerFlag + QStringLiteral(" = ?, ") +
                                           m_kind->computerDateColumn() +
                                           QStringLiteral(" = ? WHERE UPPER(Computer) = UPPER(?)"),
                                       {domainText(), true, now, computer}, computer, failure);
        else
            marked = changeComputerRow(c, insertComputer(*m_kind),
                                       {domainText(), computer, true, now}, computer, failure);
    }
    // The old main rows go with the new inventory, and only for a computer a listing requested.
    QString purgeFailure;
    const DiscoveryDialog* source = dialogs.source();
    if (marked && found.found && isNever(found.oldest) && source && source->DeleteEntries() == 1)
        marked = PurgeSqlInventoryRows(computer, rows, purgeFailure);
    if (marked && !rows.finish()) {
        failure = rows.error();
        marked = false;
    }
    if (marked && !c.commit()) {
        failure = c.describe(c.database().lastError());
        if (failure.isEmpty()) failure = QStringLiteral("The mark could not be committed");
        marked = false;
    }
    if (!marked) {
        c.rollback();
        rows.abandon();
        why = failure.isEmpty() ? purgeFailure : failure;
        if (why.isEmpty()) why = QStringLiteral("SQL Connection Error");
    }
    if (!failure.isEmpty()) dialogs.label(QStringLiteral("Computers Error Description ") + failure);
    closing();
    return marked;
}

} // namespace inventory
