/*
 * Builds once the fixed table of importer kinds and finds a kind by class name. importerKinds
 * fills a function-local static on its first call; importerKind searches that same list, so the
 * pointer it returns stays valid while the program runs. columnNames turns a kind's three own
 * column names into the eight names of table Export.
 */
#include "reporting/ImporterKinds.h"

namespace reporting {

// Only columns 4 to 6 vary by kind. A kind holding {"server", "Service", "Status"} gives Date,
// Time, domain, server, Service, Status, mode, alarm.
QStringList ImporterKind::columnNames() const {
    return {QStringLiteral("Date"),
            QStringLiteral("Time"),
            QStringLiteral("domain"),
            columns[0],
            columns[1],
            columns[2],
            QStringLiteral("mode"),
            QStringLiteral("alarm")};
}

const QList<ImporterKind>& importerKinds() {
    static const QList<ImporterKind> kinds = [] {
        struct Monitored {
            const char* word;   // in class and database names
            const char* object; // column 5
            const char* state;  // column 6
            bool socket;
        };
        const Monitored monitored[] = {
            {"Perfmon", "Perfmon", "Value", false},  {"Service", "Service", "Status", false},
            {"Process", "Process", "Status", false}, {"Share", "Share", "Status", false},
            {"Printer", "Printer", "Status", false}, {"Winsock", "Port", "Status", true}};
        QList<ImporterKind> out;
        for (const QString& suffix : {QStringLiteral("ParserLog"), QStringLiteral("Parser")}) {
            const bool log = suffix == QLatin1String("ParserLog");
            for (const Monitored& m : monitored) {
                const QString word = QString::fromLatin1(m.word);
                // Only Winsock has socket set, so its column 4 is Socket and every other kind's is
                // server. Its column 5 is Port, not its word.
                out.append({word + suffix,
                            log ? QStringLiteral("\\Log\\") : QStringLiteral("\\Alarm\\"),
                            QStringLiteral("\\Databases\\Report") + word + QStringLiteral(".mdb"),
                            {m.socket ? QStringLiteral("Socket") : QStringLiteral("server"),
                             QString::fromLatin1(m.object), QString::fromLatin1(m.state)}});
            }
        }
        // The graph windows' loaders read logs only, into databases of their own.
        for (const Monitored& m : {monitored[0], monitored[2], monitored[5], monitored[4]}) {
            // Picks Perfmon, Process, Winsock and Printer in that order. Each gets a
            // database<word>.mdb of its own, apart from the Report databases.
            const QString word = QString::fromLatin1(m.word);
            out.append({word + QStringLiteral("GraphA"),
                        QStringLiteral("\\Log\\"),
                        QStringLiteral("\\Databases\\database") + word + QStringLiteral(".mdb"),
                        {m.socket ? QStringLiteral("Socket") : QStringLiteral("server"),
                         QString::fromLatin1(m.object), QString::fromLatin1(m.state)}});
        }
        return out;
    }();
    return kinds;
}

// A linear, case-sensitive search for an exact class name; an unknown name gives null.
const ImporterKind* importerKind(const QString& className) {
    for (const ImporterKind& k : importerKinds()) {
        if (k.className == className) return &k;
    }
    return nullptr;
}

} // namespace reporting
