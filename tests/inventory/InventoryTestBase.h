#pragma once

#include "consoles/ConsoleTestBase.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/StatusPanels.h"
#include "inventory/InventoryWindow.h"
#include "platform/db/LocalDatabase.h"
#include "platform/db/SchemaInstaller.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <utility>

// What the inventory tests start from: the consoles' base (fresh program folder, scripted
// dialogs, the clock at 11 December 2011 14:05:09) with an empty inventory database, as the
// program folder has it beside the program.
class InventoryTestBase : public ConsoleTestBase {
public:
    // `kindFolder`: the folder under Inventory that the window under test writes its files to.
    explicit InventoryTestBase(QString kindFolder = {}) : m_kindFolder(std::move(kindFolder)) {
        db::SchemaInstaller::createDatabase(m_folder.file("Inventory/Inventory.sqlite"), QString());
    }

    void setNetwork(const QByteArray& json) { useNetwork(json); }

    // A file of the kind's folder ("GlobalSoftwares.log").
    QByteArray kindFile(const QString& name) const {
        return m_folder.readFile("Inventory/" + m_kindFolder + "/" + name);
    }
    bool kindFileExists(const QString& name) const {
        return QFile::exists(m_folder.file("Inventory/" + m_kindFolder + "/" + name));
    }

    // The workstation ADMIN01 of the domain LAB, whose logon is LAB\admin ("secret"), and the
    // computers given as JSON objects; `reverse` holds the resolver's names of addresses
    // ("\"127.0.10.1\": \"srv01.lab.example\"").
    static QByteArray network(const QStringList& computers, const QString& reverse = {}) {
        const QString lookups =
            reverse.isEmpty() ? QString() : QStringLiteral(",\n  \"reverse\": {%1}").arg(reverse);
        return QStringLiteral(R"({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}],
  "computers": [%1]%2})")
            .arg(computers.join(QStringLiteral(",\n")), lookups)
            .toUtf8();
    }
    // A computer of LAB that does not answer.
    static QString unreachable(const QString& name) {
        return QStringLiteral(R"({"name": "%1", "domain": "LAB", "answers": false})").arg(name);
    }
    static QString accounts() {
        return QStringLiteral(R"([{"user": "LAB\\admin", "sha256": "%1"}])").arg(sha256("secret"));
    }

    // Every row of a table in its order, each cell as text; NULL reads "<NULL>".
    QList<QStringList> rows(const QString& table, bool withNumber = false) const {
        QList<QStringList> out;
        db::LocalDatabase base;
        base.open(m_folder.file("Inventory/Inventory.sqlite"));
        QSqlQuery q(base.database());
        if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY Number").arg(table))) return out;
        while (q.next()) {
            QStringList row;
            for (int c = withNumber ? 0 : 1; c < q.record().count(); ++c)
                row << (q.isNull(c) ? QStringLiteral("<NULL>") : q.value(c).toString());
            out << row;
        }
        return out;
    }
    void exec(const QString& sql) const {
        db::LocalDatabase base;
        base.open(m_folder.file("Inventory/Inventory.sqlite"));
        QSqlQuery q(base.database());
        q.exec(sql);
    }
    QStringList columns(const QString& table) const {
        db::LocalDatabase base;
        base.open(m_folder.file("Inventory/Inventory.sqlite"));
        return base.columns(table);
    }

    // A row of the table: the fixed date, time and domain, the server and the values.
    static QStringList row(const QString& server, const QStringList& values,
                           const QString& domain = QStringLiteral("LAB")) {
        return QStringList{"12/11/2011", "14:05:09", domain, server} + values;
    }

    static QString panel(inventory::InventoryWindow* w, int i) {
        return w->statusBar()->panelText(i);
    }
    static QStringList listRow(const ui::ListView* list, int item) {
        QStringList cells;
        for (int c = 1; c <= list->columnCount(); ++c)
            cells << list->cellText(item, c);
        return cells;
    }
    static QList<QStringList> listRows(const ui::ListView* list) {
        QList<QStringList> out;
        for (int i = 1; i <= list->count(); ++i)
            out << listRow(list, i);
        return out;
    }

    // Inventories one computer with the "Inventory" button.
    static void inventory(inventory::InventoryWindow* w, const QString& server,
                          const QString& domain = QStringLiteral("LAB")) {
        w->panel()->comboDomaine()->setText(domain);
        w->panel()->comboServer()->setText(server);
        w->cmdConnect()->click();
    }

    // Every text the status panels show from now on, in order (empty ones left out).
    static std::shared_ptr<ui::ListView> recordStatus(inventory::InventoryWindow* w) {
        auto activity = std::make_shared<ui::ListView>();
        activity->addColumn(QStringLiteral("shown"));
        w->status()->attachActivityList(activity.get());
        return activity;
    }
    static QStringList shown(const ui::ListView* activity) {
        QStringList out;
        for (int i = 1; i <= activity->count(); ++i)
            out << activity->text(i).mid(20); // after "12/11/2011 14:05:09 "
        return out;
    }
    // A console run as a child process says each computer it completes on its standard output,
    // one name a line, as it completes: the parent waits on these, not on a clock.
    static std::shared_ptr<ui::ListView> announceCompleted(inventory::InventoryWindow* w) {
        auto activity = recordStatus(w);
        ui::ListView* list = activity.get();
        QObject::connect(list->listModel(), &QAbstractItemModel::rowsInserted, w, [w, list] {
            if (shown(list).constLast() != QLatin1String("Completed")) return;
            std::printf("%s\n", qPrintable(w->StrServer));
            std::fflush(stdout);
        });
        return activity;
    }
    // Inventories the server with the "Inventory" button: every text the status panels showed
    // meanwhile.
    static QStringList statusShownFor(inventory::InventoryWindow* w, const QString& server) {
        w->panel()->comboServer()->setText(server);
        const auto activity = recordStatus(w);
        w->cmdConnect()->click();
        return shown(activity.get());
    }

    // The domain browser lists the servers, ticked.
    template <class Browser> static Browser* browserListing(const QStringList& servers) {
        auto* browser = ui::Forms::open<Browser>();
        browser->rows.clear();
        for (const QString& s : servers)
            browser->rows.append({s, true});
        return browser;
    }
    // A run over the servers the domain browser hands over.
    template <class Browser> static void runOver(const QStringList& servers) {
        browserListing<Browser>(servers)->inventorySelected();
    }

    // The page a log gives, as the inventory windows write it.
    QByteArray expectedPage(const QString& caption, const QStringList& headerLines,
                            const QString& base, const QList<QStringList>& rows) const {
        const auto url = [this](const QString& rel) {
            return QUrl::fromLocalFile(m_folder.file(rel)).toString();
        };
        QStringList lines{
            "<html>",
            "<head>",
            "<meta charset=\"utf-8\">",
            "</head>",
            "<body>",
            "<link href='" + url("regular.css") + "' rel='stylesheet' type='Text/css'>",
            "<table width='100%' border='1' align='center'>",
            "<img src='" + url("Inventory/Top_footer.gif") + "' height = '45' width = 100%>",
            "</table>",
            "<table border=0 width = 100%>",
            "<tr>",
            "<br><br>",
            "<td align=left>12/11/2011 14:05:09 File: " + base + "<td align=center> Listing for " +
                caption,
            "<br><br>",
            "</tr>",
            "</table>",
            "<table border=0 >"};
        lines << headerLines << "</tr>"
              << "<tr>";
        for (const QStringList& r : rows) {
            for (const QString& c : r)
                lines << "<td valign=top>" + c + "</td>";
            lines << "</tr>"
                  << "<tr>";
        }
        lines << "</table>"
              << "<p>"
              << "<div align='center'>"
              << "</div>"
              << "</body>"
              << "</html>";
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    }

private:
    QString m_kindFolder;
};

// What the inventory windows write, for the expected side of a test.
namespace invtest {

// Log lines of a server: the fixed date, time and domain, the values joined by blanks, `end`.
inline QByteArray logLines(const QString& server, const QList<QStringList>& values,
                           const QString& end = QStringLiteral("\r\n")) {
    QByteArray out;
    for (const QStringList& v : values)
        out += ("12/11/2011 14:05:09 LAB " + server + " " + v.join(' ') + end).toUtf8();
    return out;
}

// The status texts of one computer connected: the connection, the server and the kind's
// `start`, what the collection said (`during`), then the run's end.
inline QStringList statusTexts(const QString& server, const QString& start,
                               const QStringList& during) {
    return QStringList{"Connecting...", "Current session", "Connected", server, start} + during +
           QStringList{"Inventory completed", "Disconnected"};
}
// The status texts of an unreachable computer: the connection's error, no closing texts of a
// collection.
inline QStringList unreachableTexts(const QString& server) {
    return {"Connecting...",     "Current session",     "Unable to connect", server,
            "Unable to connect", "Inventory completed", "Disconnected"};
}

} // namespace invtest
