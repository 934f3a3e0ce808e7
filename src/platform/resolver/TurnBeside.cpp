#include "platform/resolver/TurnBeside.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace resolver {

namespace {

// Threads kept between lookups: a new thread's first lookup sets up the resolver afresh, and
// a sweep looks up every responder. A thread idle for kIdleLife ends. The state is never
// destroyed, so a thread parked at the program's exit waits on nothing freed.
class Parked {
public:
    static constexpr std::chrono::seconds kIdleLife{30};

    static Parked& threads() {
        static Parked* parked = new Parked;
        return *parked;
    }

    // Runs `job` on a parked thread or a new one; false when no thread could be started.
    bool run(std::function<void()> job) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // A parked thread is there for every job waiting: one of them takes it.
        if (m_jobs.size() <= size_t(m_idle)) {
            m_changed.notify_one();
            return true;
        }
        try {
            std::thread(&Parked::serve, this).detach();
        } catch (...) {
            // No thread (a process or memory limit): the job is not left for a later one.
            m_jobs.pop_back();
            return false;
        }
        return true;
    }

    // Ends the parked threads and parks none from now on; returns once none is parked.
    void end() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_park = false;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_idle == 0; });
    }

private:
    void serve() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_jobs.empty()) {
                ++m_idle;
                const bool woken = m_park && m_changed.wait_for(lock, kIdleLife, [this] {
                    return !m_jobs.empty() || !m_park;
                });
                --m_idle;
                if (!woken || m_jobs.empty()) {
                    m_changed.notify_all();
                    return;
                }
            }
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    int m_idle = 0;
    bool m_park = true;
};

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    size_t running = 0;
    std::exception_ptr failure;
};

} // namespace

size_t runBesideTurning(size_t wanted, const std::function<void()>& work,
                        const std::function<void()>& turn) {
    Shared shared;
    // A turn that throws ends the turning, not the wait: the jobs use `shared` until they end.
    std::exception_ptr turnFailure;
    auto lastTurn = std::chrono::steady_clock::now();
    const auto turnWhenDue = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (!turn || turnFailure || now - lastTurn < kTurnEvery) return;
        lastTurn = now;
        try {
            turn();
        } catch (...) {
            turnFailure = std::current_exception();
        }
    };
    // Told under the lock: once `running` is 0 the waiting thread may return and free `shared`.
    const auto job = [&shared, &work] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(shared.mutex);
        --shared.running;
        if (failure && !shared.failure) shared.failure = failure;
        shared.changed.notify_all();
    };
    size_t started = 0;
    // Starting many threads takes a while on a busy machine: the turns go on meanwhile.
    for (; started < wanted; ++started) {
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            ++shared.running;
        }
        bool handedOver = false;
        try {
            handedOver = Parked::threads().run(job);
        } catch (const std::bad_alloc&) {
        }
        if (!handedOver) {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            --shared.running;
            break;
        }
        turnWhenDue();
    }
    if (started == 0) return 0;
    std::unique_lock<std::mutex> lock(shared.mutex);
    while (!shared.changed.wait_for(lock, kTurnEvery, [&] { return shared.running == 0; })) {
        lock.unlock();
        turnWhenDue();
        lock.lock();
    }
    if (shared.failure) std::rethrow_exception(shared.failure);
    if (turnFailure) std::rethrow_exception(turnFailure);
    return started;
}

void endParkedThreads() {
    Parked::threads().end();
}

void besideTurning(const std::function<void()>& call, const std::function<void()>& turn) {
    if (!turn || runBesideTurning(1, call, turn) == 0) call();
}

} // namespace resolver
