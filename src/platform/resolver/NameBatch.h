#pragma once

#include "platform/resolver/SystemLookup.h"

#include <QHash>
#include <QList>

#include <functional>
#include <mutex>
#include <optional>

namespace resolver {

// The names of many addresses that hostNameOf is about to be asked for one by one (a hand-over
// names every ticked responder), asked ahead of the machine's resolver on several threads at
// once while the calling thread keeps its own work turning. While the batch lives, hostNameOf
// answers those addresses from it, a temporary failure included: a name server that does not
// answer is waited on once per address, not once more for its row. Nothing of it is kept
// after it: the next lookup asks (or the machine's cache answers) afresh.
class NameBatch {
public:
    static constexpr int kParallel = 64;

    NameBatch();
    ~NameBatch();
    NameBatch(const NameBatch&) = delete;
    NameBatch& operator=(const NameBatch&) = delete;

    // Asks for the names of the addresses this batch has no answer for (those the simulated
    // network names need no asking). The calling thread runs `turn` about every kTurnEvery (TurnBeside.h)
    // while the answers come; once it returns false no further address is asked, the lookups
    // under way are still waited for (with `turn` running on) and the result is false.
    bool ask(const QList<quint32>& addresses, const std::function<bool()>& turn);

    // The answer a live batch holds for an address (the innermost first); nullopt when none
    // asked for it.
    static std::optional<NameAnswer> held(quint32 address);

private:
    void keep(quint32 address, const NameAnswer& answer);

    NameBatch* m_outer;
    mutable std::mutex m_mutex;
    QHash<quint32, NameAnswer> m_answers;
};

} // namespace resolver
