/*
 * Maps a numeric socket state to the word its status row shows and to the lamps it lights.
 */
#include "platform/tcp/SocketState.h"

#include "platform/tcp/WinsockClient.h"

namespace tcp {

std::optional<QString> stateWord(int state) {
    static const char* const words[] = {
        "Close ",        "Open ",       "Listening  ", "ConnetionPending ", "ResolvingHost ",
        "HostResolved ", "Connecting ", "Connected ",  "Closing ",          "Error "};
    // The table holds exactly ten words, indexed by state.
    if (state < 0 || state > 9) return std::nullopt;
    return QString::fromLatin1(words[state]);
}

std::optional<StateLamps> stateLamps(int state) {
    // Resolving and connecting light both wait and error. Closed and error light only error, and
    // connected lights only go.
    switch (state) {
    case WinsockClient::sckResolvingHost:
    case WinsockClient::sckConnecting:
        return StateLamps{false, true, true};
    case WinsockClient::sckClosed:
    case WinsockClient::sckError:
        return StateLamps{false, false, true};
    case WinsockClient::sckConnected:
        return StateLamps{true, false, false};
    default:
        return std::nullopt;
    }
}

} // namespace tcp
