#include "platform/resolver/NameBatch.h"

#include "platform/resolver/Resolver.h"
#include "platform/resolver/TurnBeside.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace resolver {

namespace {

std::atomic<NameBatch*>& innermost() {
    static std::atomic<NameBatch*> batch{nullptr};
    return batch;
}

// What the asking threads share with the thread that hands out the addresses.
struct Round {
    std::mutex mutex;
    size_t next = 0;
    bool stop = false;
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

    // Once `turn` says stop, no further address is asked, yet the turns go on: the lookups
    // under way may wait seconds.
    bool goOn = true;
    const auto turnOnce = [&] {
        if (!turn || turn() || !goOn) return;
        goOn = false;
        const std::lock_guard<std::mutex> lock(round.mutex);
        round.stop = true;
    };
    const size_t wanted = std::min<size_t>(missing.size(), kParallel);
    if (runBesideTurning(wanted, [&] { while (askNext()) {} }, turnOnce) > 0) return goOn;

    // No thread could be started: one at a time here, turning between them.
    auto lastTurn = std::chrono::steady_clock::now();
    while (goOn && askNext()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTurn < kTurnEvery) continue;
        lastTurn = now;
        turnOnce();
    }
    return goOn;
}

} // namespace resolver
