#include "consoles/NoAccessLog.h"

#include "consoles/ConsoleHelpers.h"
#include "platform/files/Formats.h"
#include "platform/files/PathResolver.h"
#include "platform/files/ProgramFolder.h"

namespace consoles {

namespace {
bool oneLine(const QString& s) {
    return !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'));
}
} // namespace

QString noAccessLogPath(const NoAccessLogConfig& config, const QDate& day) {
    return files::programPath(config.folder + dateStamp(day) + QLatin1Char('-') + config.word);
}

QString noAccessLine(const NoAccessLogConfig& config, const QString& domain,
                     const QString& server) {
    QString line =
        Formats::generalDate(Clock::now()) + QLatin1Char(' ') + domain + QLatin1Char(' ') + server;
    for (int i = 0; i < config.noAccessFields; ++i)
        line += QStringLiteral(" No_Access");
    return line;
}

bool WriteNoAccessLine(const NoAccessLogConfig& config, const QString& domain,
                       const QString& server) {
    if (!oneLine(domain) || !oneLine(server)) return false;
    return EcritLigne(noAccessLogPath(config, Clock::now().date()),
                      noAccessLine(config, domain, server));
}

} // namespace consoles
