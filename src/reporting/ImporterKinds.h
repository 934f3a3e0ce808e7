#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace reporting {

// What tells the importers of the agent's files apart: the twelve report importers (one per
// monitored kind and file kind) and the four graph loaders. All split a line alike
// (AgentLogLine) and store it as a row of table Export; they differ in the folder the file
// comes from, the database and the names of columns 4 to 6.
struct ImporterKind {
    QString className;              // "ServiceParserLog", "ServiceParser", "ProcessGraphA"
    QString folder;                 // the agent's folder, Windows-style: "\Log\" or "\Alarm\"
    QString database;               // the Access sub-path: "\Databases\ReportService.mdb"
    std::array<QString, 3> columns; // columns 4, 5 and 6

    // The eight columns in field order: Date, Time, domain, columns 4 to 6, mode, alarm.
    QStringList columnNames() const;
};

// The sixteen kinds: the six log importers, the six alarm importers, then the four graph
// loaders (PerfmonGraphA, ProcessGraphA, WinsockGraphA, PrinterGraphA).
const QList<ImporterKind>& importerKinds();

// The kind of that class name, or null.
const ImporterKind* importerKind(const QString& className);

} // namespace reporting
