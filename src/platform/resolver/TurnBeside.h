#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace resolver {

// How often the calling thread's turn runs while it waits on the name server.
inline constexpr std::chrono::milliseconds kTurnEvery{10};

// Runs `work` on up to `threads` threads of its own and `turn` on the calling thread whenever
// kTurnEvery passes, until every one of them has returned; an exception `work` threw is thrown
// here then. Returns how many threads ran `work`: 0 when the system starts none (a process or
// memory limit), and the caller does the work itself, unturned.
size_t runBesideTurning(size_t threads, const std::function<void()>& work,
                        const std::function<void()>& turn);

// Ends the threads kept between lookups (each ends on its own after 30 s unused) and keeps none
// from now on, so that every lookup starts a thread: for tests.
void endParkedThreads();

// One call beside the turns; on this thread when no thread can be started or there is no turn.
void besideTurning(const std::function<void()>& call, const std::function<void()>& turn);

} // namespace resolver
