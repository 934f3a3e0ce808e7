/*
 * Serves a query's stored result. The deferred error is thrown again from Count, begin and
 * ItemIndex. On every walk, the walk fault cuts the walk short once walkLimit items have been
 * passed.
 */
#include "platform/wmi/ObjectSet.h"

#include "platform/wmi/ObjectSetState.h"
#include "platform/wmi/WmiError.h"

namespace wmi {

void ObjectSet::checkQuery() const {
    if (!m_state) throw error(GenericFailure);
    if (m_state->deferred) throw *m_state->deferred;
}

int ObjectSet::walkLimit() const {
    // Example: with walkAfter 3 and 5 items the limit is 3. With walkAfter 10 it is 5, so the walk
    // ends without the fault.
    return m_state->walkFault ? qMin(m_state->walkAfter, int(m_state->items.size()))
                              : int(m_state->items.size());
}

int ObjectSet::Count() const {
    checkQuery();
    if (m_state->countFault) throw *m_state->countFault;
    return int(m_state->items.size());
}

ObjectSet::iterator ObjectSet::begin() const {
    checkQuery();
    // A limit of 0 throws before the first item, but an empty set still walks normally.
    if (m_state->walkFault && walkLimit() == 0 && !m_state->items.empty())
        throw *m_state->walkFault;
    iterator it;
    it.m_set = this;
    it.m_pos = 0;
    return it;
}

ObjectSet::iterator ObjectSet::end() const {
    iterator it;
    it.m_set = this;
    it.m_pos = m_state ? int(m_state->items.size()) : 0;
    return it;
}

Object ObjectSet::iterator::operator*() const {
    return m_set->ItemIndex(m_pos);
}

ObjectSet::iterator& ObjectSet::iterator::operator++() {
    ++m_pos;
    const State& s = *m_set->m_state;
    // With 5 items and limit 3, stepping to position 3 throws. Reaching the end position never
    // does.
    if (s.walkFault && m_pos >= m_set->walkLimit() && m_pos < int(s.items.size()))
        throw *s.walkFault;
    return *this;
}

Object ObjectSet::ItemIndex(int i) const {
    checkQuery();
    if (i < 0 || i >= int(m_state->items.size())) throw error(NotFound);
    if (m_state->walkFault && i >= walkLimit()) throw *m_state->walkFault;
    Object o;
    o.m_connection = m_state->connection;
    o.m_instance = m_state->items[size_t(i)];
    o.m_selected = m_state->selected;
    o.m_className = o.m_instance->className();
    return o;
}

} // namespace wmi
