/*
 * Builds the path and line of the daily no-access log and appends the line. The path puts the
 * day's date stamp and a dash between the configured folder and word. The line is the current
 * time, the domain and the server, each made blank-free by safeLogField, followed by the
 * configured number of "No_Access" markers.
 */
#include "consoles/NoAccessLog.h"

#include "consoles/ConsoleHelpers.h"
#include "platform/files/Formats.h"
#include "platform/files/ProgramFolder.h"

namespace consoles {

QString noAccessLogPath(const NoAccessLogConfig& config, const QDate& day) {
    return files::programPath(config.folder + dateStamp(day) + QLatin1Char('-') + config.word);
}

QString noAccessLine(const NoAccessLogConfig& config, const QString& domain,
                     const QString& server) {
    // The names are fields of the record like the markers: one blank-free token each.
    QString line = Formats::generalDate(Clock::now()) + QLatin1Char(' ') + safeLogField(domain) +
                   QLatin1Char(' ') + safeLogField(server);
    // With noAccessFields at 3 the line ends in three markers; at 0 or below the loop adds none
    // and the line ends at the server.
    for (int i = 0; i < config.noAccessFields; ++i)
        line += QStringLiteral(" No_Access");
    return line;
}

bool WriteNoAccessLine(const NoAccessLogConfig& config, const QString& domain,
                       const QString& server) {
    // The file is picked by today's date, so lines written on different days go to different
    // files; the result is whatever EcritLigne returns.
    return EcritLigne(noAccessLogPath(config, Clock::now().date()),
                      noAccessLine(config, domain, server));
}

} // namespace consoles
