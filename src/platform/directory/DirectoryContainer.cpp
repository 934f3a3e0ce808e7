/*
 * Walks a domain's directory entries one child at a time, skipping entries whose class the filter
 * excludes, and can make the walk fail after a set number of delivered children.
 */
#include "platform/directory/DirectoryContainer.h"

namespace directory {

DirectoryContainer::DirectoryContainer(QString domain, QList<simnet::DirectoryEntry> entries,
                                       std::optional<simnet::Fault> walkFault)
    : m_domain(std::move(domain)), m_entries(std::move(entries)),
      m_walkFault(std::move(walkFault)) {}

bool DirectoryContainer::wanted(const simnet::DirectoryEntry& e) const {
    // An empty filter lets every entry through; contains compares whole names without regard to
    // case, so "user" matches "User" but not "Users".
    return m_filter.isEmpty() || m_filter.contains(e.className, Qt::CaseInsensitive);
}

std::optional<DirectoryChild> DirectoryContainer::next() {
    while (m_position < m_entries.size() && !wanted(m_entries.at(m_position)))
        ++m_position;
    if (m_position >= m_entries.size()) return std::nullopt;
    // Skipped entries are not counted: the fault fires once `after` children have been delivered
    // and only if a wanted child remains, so a walk that ends first never fails.
    if (m_walkFault && m_delivered >= m_walkFault->after) {
        // A fault without its own number uses RpcServerUnavailable, and one without its own text
        // uses the table's text for that number.
        const qint64 number = m_walkFault->error != 0 ? m_walkFault->error : RpcServerUnavailable;
        throw PlatformError(number, m_walkFault->description.isEmpty() ? errorText(number)
                                                                       : m_walkFault->description);
    }
    const simnet::DirectoryEntry& e = m_entries.at(m_position++);
    ++m_delivered;
    return DirectoryChild(e.className, e.name);
}

void DirectoryContainer::reset() {
    // Both counters restart, so a walk fault fires again after the same count on the next walk.
    m_position = 0;
    m_delivered = 0;
}

} // namespace directory
