#include "consoles/NoAccessLog.h"

#include "consoles/ConsoleHelpers.h"
#include "platform/files/Formats.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RecordField.h"

namespace consoles {

QString noAccessLogPath(const NoAccessLogConfig& config, const QDate& day) {
    return files::programPath(config.folder + dateStamp(day) + QLatin1Char('-') + config.word);
}

QString noAccessLine(const NoAccessLogConfig& config, const QString& domain,
                     const QString& server) {
    // The names stay as typed but for control characters, which would split the record.
    QString line = Formats::generalDate(Clock::now()) + QLatin1Char(' ') +
                   files::recordField(domain) + QLatin1Char(' ') + files::recordField(server);
    for (int i = 0; i < config.noAccessFields; ++i)
        line += QStringLiteral(" No_Access");
    return line;
}

bool WriteNoAccessLine(const NoAccessLogConfig& config, const QString& domain,
                       const QString& server) {
    return EcritLigne(noAccessLogPath(config, Clock::now().date()),
                      noAccessLine(config, domain, server));
}

} // namespace consoles
