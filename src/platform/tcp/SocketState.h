#pragma once

#include <QString>

#include <optional>

namespace tcp {

// The word for a socket state, blank-ended as the status rows show it ("Connected "); none for
// a value outside 0 to 9.
std::optional<QString> stateWord(int state);

// Which status lamps a state lights: connected, waiting, failed or closed.
struct StateLamps {
    bool go = false;
    bool wait = false;
    bool error = false;
};

// The lamps of resolving, connecting, connected, closed and error; none for the other states,
// which leave the lamps as they were.
std::optional<StateLamps> stateLamps(int state);

} // namespace tcp
