#pragma once

#include "platform/wmi/Object.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace simnet {
class Instance;
}

namespace wmi {

struct Connection;

// A query's result (SWbemObjectSet). It can be counted and walked any number of times.
// With wbemFlagReturnImmediately (16, the scripting default) the query's own errors (invalid
// class, invalid query, an injected query fault) arrive at the first Count() or walk; with
// flags 0 they came from ExecQuery / InstancesOf itself. An injected count fault makes Count()
// throw; a walk fault throws from the walk after k items, on every walk.
class ObjectSet {
public:
    class iterator {
    public:
        using value_type = Object;
        using difference_type = std::ptrdiff_t;
        Object operator*() const;
        iterator& operator++(); // throws the walk fault
        bool operator==(const iterator& o) const { return m_pos == o.m_pos; }
        bool operator!=(const iterator& o) const { return m_pos != o.m_pos; }

    private:
        friend class ObjectSet;
        const ObjectSet* m_set = nullptr;
        int m_pos = 0;
    };

    ObjectSet() = default;
    struct State; // the stand-in's own

    int Count() const;
    iterator begin() const; // throws the deferred error of the query
    iterator end() const;
    // The i-th object (0-based) without walking; throws as the walk would.
    Object ItemIndex(int i) const;

private:
    friend class Services;
    std::shared_ptr<const State> m_state;
    void checkQuery() const;
    int walkLimit() const;
};

} // namespace wmi
