#pragma once

#include <QDate>
#include <QString>

namespace consoles {

// The daily log of computers a window could not reach: "<folder><mmddyyyy>-<word>", lines
// appended. Each line: date and time, domain, server and the "No_Access" fields, blank
// separated (one field in most windows; a window with more columns gives more). A control
// character in the domain or server is written as "_", so each line stays one computer.
struct NoAccessLogConfig {
    QString folder = QStringLiteral("\\Inventory\\");
    QString word = QStringLiteral("InvServices.log");
    int noAccessFields = 1;
};

QString noAccessLogPath(const NoAccessLogConfig& config, const QDate& day);
QString noAccessLine(const NoAccessLogConfig& config, const QString& domain, const QString& server);

// WriteNoAccessLine: every failure is silent (false).
bool WriteNoAccessLine(const NoAccessLogConfig& config, const QString& domain,
                       const QString& server);

} // namespace consoles
