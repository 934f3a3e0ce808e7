#include "platform/resolver/TurnBeside.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace resolver {

namespace {

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    size_t running = 0;
    std::exception_ptr failure;
};

// Every thread started is joined on every way out, an exception included: a thread destroyed
// while it runs ends the program.
struct Joined {
    std::vector<std::thread> threads;
    ~Joined() {
        for (std::thread& t : threads) {
            if (t.joinable()) t.join();
        }
    }
};

} // namespace

size_t runBesideTurning(size_t wanted, const std::function<void()>& work,
                        const std::function<void()>& turn) {
    Shared shared;
    Joined joined;
    try {
        // Reserved first: a vector that grows with threads running may fail to.
        joined.threads.reserve(wanted);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    auto lastTurn = std::chrono::steady_clock::now();
    const auto turnWhenDue = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (!turn || now - lastTurn < kTurnEvery) return;
        lastTurn = now;
        turn();
    };
    const auto run = [&shared, &work] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            --shared.running;
            if (failure && !shared.failure) shared.failure = failure;
        }
        shared.changed.notify_all();
    };
    // Starting many threads takes a while on a busy machine: the turns go on meanwhile.
    for (size_t i = 0; i < wanted; ++i) {
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            ++shared.running;
        }
        try {
            joined.threads.emplace_back(run);
        } catch (const std::system_error&) {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            --shared.running;
            break;
        }
        turnWhenDue();
    }
    if (joined.threads.empty()) return 0;
    {
        std::unique_lock<std::mutex> lock(shared.mutex);
        while (shared.running > 0) {
            if (shared.changed.wait_for(lock, kTurnEvery, [&] { return shared.running == 0; }))
                break;
            lock.unlock();
            turnWhenDue();
            lock.lock();
        }
    }
    const size_t ran = joined.threads.size();
    for (std::thread& t : joined.threads)
        t.join();
    if (shared.failure) std::rethrow_exception(shared.failure);
    return ran;
}

void besideTurning(const std::function<void()>& call, const std::function<void()>& turn) {
    if (!turn || runBesideTurning(1, call, turn) == 0) call();
}

} // namespace resolver
