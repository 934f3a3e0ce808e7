/*
 * Looks up in-parameters by a linear, case-insensitive scan of the map.
 */
#include "platform/simnet/MethodContext.h"

namespace simnet {

QVariant MethodContext::arg(const QString& name) const {
    for (auto it = m_in.cbegin(); it != m_in.cend(); ++it) {
        // If two keys differ only by case, the first one in map order wins.
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    }
    return {};
}

bool MethodContext::hasArg(const QString& name) const {
    for (auto it = m_in.cbegin(); it != m_in.cend(); ++it) {
        // A parameter passed as null counts as not given.
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value().isValid();
    }
    return false;
}

} // namespace simnet
