#include "platform/resolver/NameBatch.h"

#include "platform/resolver/Resolver.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace resolver {

namespace {

std::atomic<NameBatch*>& innermost() {
    static std::atomic<NameBatch*> batch{nullptr};
    return batch;
}

// What the asking threads share with the thread that waits for them.
struct Round {
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;
    int running = 0;
    bool stop = false;
};

// Every thread started is joined on every way out, an exception included: a thread destroyed
// while it runs ends the program.
struct Workers {
    Round& round;
    std::vector<std::thread> threads;
    ~Workers() {
        {
            const std::lock_guard<std::mutex> lock(round.mutex);
            round.stop = true;
        }
        for (std::thread& t : threads)
            t.join();
    }
};

} // namespace

NameBatch::NameBatch() : m_outer(innermost().exchange(this)) {}

NameBatch::~NameBatch() {
    innermost().store(m_outer);
}

std::optional<NameAnswer> NameBatch::held(quint32 address) {
    for (const NameBatch* b = innermost().load(); b; b = b->m_outer) {
        const std::lock_guard<std::mutex> lock(b->m_mutex);
        const auto it = b->m_answers.constFind(address);
        if (it != b->m_answers.cend()) return *it;
    }
    return std::nullopt;
}

void NameBatch::keep(quint32 address, const NameAnswer& answer) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.insert(address, answer);
}

bool NameBatch::ask(const QList<quint32>& addresses, const std::function<bool()>& turn) {
    std::vector<quint32> missing;
    missing.reserve(size_t(addresses.size()));
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (quint32 address : addresses) {
            if (!m_answers.contains(address)) missing.push_back(address);
        }
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    missing.erase(std::remove_if(missing.begin(), missing.end(),
                                 [](quint32 a) { return simulatedHostNameOf(a).has_value(); }),
                  missing.end());
    if (missing.empty()) return true;

    SystemLookup& lookup = systemLookup();
    Round round;
    const auto askNext = [&]() -> bool {
        quint32 address = 0;
        {
            const std::lock_guard<std::mutex> lock(round.mutex);
            if (round.stop || round.next >= missing.size()) return false;
            address = missing[round.next++];
        }
        try {
            keep(address, lookup.answerOf(address));
        } catch (...) {
            // No answer is held: the row's own lookup asks again.
        }
        return true;
    };
    const auto work = [&] {
        while (askNext()) {
        }
        {
            const std::lock_guard<std::mutex> lock(round.mutex);
            --round.running;
        }
        round.changed.notify_all();
    };

    // Turns when kTurnEvery has passed since the last turn; once `turn` says stop, no further
    // address is asked, yet the turns go on: the lookups under way may wait seconds.
    bool goOn = true;
    auto lastTurn = std::chrono::steady_clock::now();
    const auto turnWhenDue = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTurn < kTurnEvery) return;
        lastTurn = now;
        if (!turn || turn() || !goOn) return;
        goOn = false;
        const std::lock_guard<std::mutex> lock(round.mutex);
        round.stop = true;
    };

    Workers workers{round, {}};
    const size_t wanted = std::min<size_t>(missing.size(), kParallel);
    try {
        // Reserved first: a vector that grows with threads running may fail to, and a thread
        // still running when the vector unwinds ends the program.
        workers.threads.reserve(wanted);
        // Starting many threads takes a while on a busy machine: the turns go on meanwhile.
        for (size_t i = 0; i < wanted && goOn; ++i) {
            {
                const std::lock_guard<std::mutex> lock(round.mutex);
                ++round.running;
            }
            try {
                workers.threads.emplace_back(work);
            } catch (const std::system_error&) {
                const std::lock_guard<std::mutex> lock(round.mutex);
                --round.running;
                break;
            }
            turnWhenDue();
        }
    } catch (const std::bad_alloc&) {
        // No room for the threads: this thread asks on its own, below.
    }

    if (workers.threads.empty()) {
        // One at a time, turning between them.
        while (goOn && askNext())
            turnWhenDue();
        return goOn;
    }
    std::unique_lock<std::mutex> lock(round.mutex);
    while (round.running > 0) {
        round.changed.wait_for(lock, kTurnEvery);
        lock.unlock();
        turnWhenDue();
        lock.lock();
    }
    return goOn;
}

} // namespace resolver
