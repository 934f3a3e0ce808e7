#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Writes files as the monitoring agent writes them: one line per check, eight blank-separated
// fields (date, time, domain, server, object, state, mode, alarm), UTF-8, CR LF. The demo
// network's domain and computers, blanks in names as "_".
namespace agentlogs {

struct Options {
    QString kind;       // the kind word: Perfmon, Service, Process, ShareMS, Printer, Winsock
    bool alarm = false; // an alarm file (Alarm/<date>Alarm<kind>.log) instead of a log
    QDate day;
    qint64 lines = 100; // lines of checks, spread over the day in time order
    quint32 seed = 1;
    // Lines a graph would not read: an empty field, seven and ten fields, a blank line.
    bool oddLines = false;
};

QStringList kinds();
// "03062024Service.log", "03062024AlarmService.log"
QString fileName(const Options& options);
// The file's lines, without line ends.
QStringList lines(const Options& options);
// Writes the file into folder (its Log/ or Alarm/ is not added). False when it cannot.
bool write(const Options& options, const QString& path);

} // namespace agentlogs
