#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace ui {
class Lamp;
}

// One service's state and display name through the service control manager, and its start
// and stop through the sc stand-in: what the service status windows share. Each failed step
// goes to the caller's report, which decides whether the user sees it.
namespace ServiceQuery {

enum class Step { ManagerOpen, ServiceOpen, StatusQuery, ConfigSize, Config };
using Report = std::function<void(Step step, quint32 errorCode)>;

struct Status {
    std::optional<quint32> state;       // 1..7 when the status query succeeded
    std::optional<QString> displayName; // when the configuration was read
};

// VerifyService: the service's name is trimmed; the display name is cut to 254 characters.
Status verify(const QString& server, const QString& service, const Report& report);
// QueryDisplayName: the display name cut to 299 characters, or nullopt.
std::optional<QString> queryDisplayName(const QString& server, const QString& service,
                                        const Report& report);

// "The Service is Stopped" ... "The Service is Paused" for 1..7, else "".
QString stateText(quint32 state);
// The state table: the text into `label`, green lamp for 4, red lamp for 1, others unchanged.
void showState(quint32 state, QLabel* label, ui::Lamp* green, ui::Lamp* red);

// ServiceCommandLine: sc \\<server> <verb> <service>, each part one argument, untrimmed.
// Its outcome is not examined by the windows; the exit code is returned for the record.
int runServiceCommand(const QString& server, const QString& verb, const QString& service);

} // namespace ServiceQuery
