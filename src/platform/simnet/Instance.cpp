/*
 * Keeps properties as an ordered list of name and value pairs. Each access finds its pair by a
 * linear, case-insensitive search through indexOf.
 */
#include "platform/simnet/Instance.h"

namespace simnet {

int Instance::indexOf(QStringView name) const {
    for (int i = 0; i < m_props.size(); ++i) {
        if (QStringView(m_props[i].first).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

const QVariant* Instance::find(QStringView name) const {
    const int i = indexOf(name);
    // The pointer points into the list; a later set that appends, or a remove, can invalidate it.
    return i < 0 ? nullptr : &m_props[i].second;
}

void Instance::set(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i >= 0)
        m_props[i].second = value;
    else
        m_props.append({name, value});
}

bool Instance::remove(QStringView name) {
    const int i = indexOf(name);
    if (i < 0) return false;
    // Later properties shift down by one, so their indices for nameAt and valueAt change.
    m_props.removeAt(i);
    return true;
}

QStringList Instance::names() const {
    QStringList list;
    list.reserve(m_props.size());
    for (const auto& p : m_props)
        list.append(p.first);
    return list;
}

} // namespace simnet
