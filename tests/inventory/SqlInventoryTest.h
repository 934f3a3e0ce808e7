#pragma once

#include "support/FakeDiscoveryDialog.h"
#include "support/SqlTestServer.h"

#include "inventory/DiscoveryLink.h"
#include "ui/Forms.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What the inventory tests against the private server share: discovery dialogs logged in to
// it, the listing of one computer, and the rows of computer_inv and of the temp tables.
namespace sqlinv {

// The tests' clock, and the date computer_inv gives a computer to inventory first.
inline const QString kNow = QStringLiteral("2011-12-11 14:05:09");
inline const QString kNever = QStringLiteral("1900-01-01 00:00:00");

inline QDateTime at(const char* text) {
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Gives the dialog the private server's instance and login, and 7 days before a computer is
// due again.
inline void logIn(FakeDiscoveryDialog* dialog) {
    dialog->instance = sqltest::instance();
    dialog->login = sqltest::user();
    dialog->password = sqltest::password();
    dialog->elapsed = QStringLiteral("7");
}
template <class Dialog> Dialog* openLoggedIn() {
    auto* dialog = ui::Forms::open<Dialog>();
    logIn(dialog);
    return dialog;
}

// The dialog lists one computer: the window decides on it (the dialog's word, tick and labels
// from here on), and the dialog's list holds it with that tick.
inline void listComputer(inventory::InventoryHost* host, FakeDiscoveryDialog* dialog,
                         const QString& name) {
    host->StrComputers_Computer = name;
    dialog->StrCurrentSQLEntryBrowserInf.clear();
    dialog->labelHistory.clear();
    host->Connect_Computers();
    dialog->rows.append({name, dialog->CurrentSQLEntryBrowser});
}

// computer_inv for one kind's flag: domain, computer, flag and the flag's date, by computer.
inline QList<QStringList> computerMarks(const QString& flag) {
    return sqltest::rows(sqltest::kComputers,
                         QStringLiteral("SELECT Domains, Computer, %1, %1_Insert_Date FROM "
                                        "computer_inv ORDER BY Computer, %1_Insert_Date")
                             .arg(flag));
}

// A temp table's rows by computer, then by `order` (the first data column unless given).
inline QList<QStringList> tableRows(const QString& table, const QString& order = "4") {
    return sqltest::rows(
        sqltest::kInventories,
        QStringLiteral("SELECT * FROM %1 ORDER BY Computer, %2").arg(table, order));
}

// A temp row of an item, dated today.
inline QStringList itemRow(const QString& computer, const QStringList& values) {
    return QStringList{"2011-12-11", "LAB", computer} + values;
}
// A marker row, undated: the word `words` times, then `unset` columns left NULL.
inline QStringList markerRow(const QString& computer, const QString& word, int words,
                             int unset = 0) {
    return QStringList{"<NULL>", "LAB", computer} + QStringList(words, word) +
           QStringList(unset, QStringLiteral("<NULL>"));
}

} // namespace sqlinv
