#pragma once

#include "ConsoleTestBase.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/ConsoleWindow.h"
#include "platform/files/Formats.h"
#include "platform/simnet/Computer.h"
#include "platform/simnet/Network.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

// A fresh program folder, a small network of the tests' own and the scripted dialogs, with
// the clock at 11 December 2011 14:05:09. The network has the workstation ADMIN01, the
// computer SRV01 whose root\cimv2 the test gives, SRV02 that does not answer and SRV03 that
// answers with no classes; the accounts take LAB\admin with the password "secret".
class AdminConsoleFixture : public ConsoleTestBase {
public:
    explicit AdminConsoleFixture(const QString& srv01Classes = QStringLiteral("{}"),
                                 const QString& moreComputers = QString()) {
        setNetwork(srv01Classes, moreComputers);
    }

    void setNetwork(const QString& srv01Classes, const QString& moreComputers = QString()) {
        const QString hash = sha256(QStringLiteral("secret"));
        const QString accounts = QStringLiteral(R"([{"user": "LAB\\admin", "sha256": "%1"}])").arg(hash);
        QString json = QStringLiteral(R"({
  "workstation": {"name": "ADMIN01", "domain": "LAB", "logon": "LAB\\admin"},
  "domains": [{"name": "LAB"}, {"name": "BRANCH", "reachable": false}],
  "computers": [
    {"name": "SRV01", "domain": "LAB", "address": "127.0.10.1", "accounts": %1,
     "browse": {"types": ["WORKSTATION", "SERVER", "NT"]},
     "wmi": {"root\\cimv2": %2}},
    {"name": "SRV02", "domain": "LAB", "address": "127.0.10.2", "answers": false},
    {"name": "SRV03", "domain": "LAB", "address": "127.0.10.3", "accounts": %1,
     "wmi": {"root\\cimv2": {}}}%3
  ]})")
                           .arg(accounts, srv01Classes,
                                moreComputers.isEmpty() ? QString() : QStringLiteral(",") + moreComputers);
        useNetwork(json.toUtf8());
    }

    // Connects the console to a server of the domain LAB with the current logon.
    static void connectTo(consoles::ConsoleWindow* w, const QString& server,
                          const QString& domain = QStringLiteral("LAB")) {
        w->panel()->comboDomaine()->setText(domain);
        w->panel()->comboServer()->setText(server);
        w->panel()->connectButton()->click();
    }
    static QString panel(consoles::ConsoleWindow* w, int i) { return w->statusBar()->panelText(i); }
    // The first row whose cell in `column` (1: the item text) reads `text`; 0 when none.
    static int rowOf(const ui::ListView* list, const QString& text, int column = 1) {
        for (int i = 1; i <= list->count(); ++i)
            if (list->cellText(i, column) == text)
                return i;
        return 0;
    }
    // Opens the console's popup menu and runs the item of that name.
    static void menu(consoles::ConsoleWindow* w, const char* item) {
        w->showPopupMenu(QPoint());
        w->popupMenu()->findChild<QAction*>(QLatin1String(item))->trigger();
    }
    static simnet::Computer* srv01() { return simnet::network().resolveServer("SRV01"); }
    static QStringList row(const ui::ListView* list, int item) {
        QStringList cells;
        for (int c = 1; c <= list->columnCount(); ++c)
            cells << list->cellText(item, c);
        return cells;
    }

    // The page a log gives, as the export writes it.
    QByteArray expectedPage(const QString& caption, const QStringList& headers, bool extraHeadTable,
                            const QString& base, const QList<QStringList>& rows) const {
        const auto url = [this](const QString& rel) {
            return QUrl::fromLocalFile(m_folder.file(rel)).toString();
        };
        QStringList lines{"<html>",
                          "<head>",
                          "<meta charset=\"utf-8\">",
                          "</head>",
                          "<body>",
                          "<link href='" + url("regular.css") +
                              "' rel='stylesheet' type='Text/css'>",
                          "<table width='100%' border='1' align='center'>"};
        if (extraHeadTable)
            lines << "<table border=0 width = 100%>";
        lines << "<img src='" + url("Inventory/Top_footer.gif") + "' height = '45' width = 100%>"
              << "</table>" << "<table border=0 width = 100%>" << "<tr>" << "<br><br>"
              << "<td align=left>12/11/2011 14:05:09 File: " + base +
                     "<td align=center> Listing for " + caption
              << "<br><br>" << "</tr>" << "</table>" << "<table border=0 >";
        for (const QString& h : headers)
            lines << "<th> " + h + " </th>";
        lines << "</tr>" << "<tr>";
        for (const QStringList& r : rows) {
            for (const QString& c : r)
                lines << "<td valign=top>" + c + "</td>";
            lines << "</tr>" << "<tr>";
        }
        lines << "</table>" << "<p>" << "<div align='center'>"
              << "Page made by Vastelin Administrator" << "</div>" << "</body>" << "</html>";
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    }
};
