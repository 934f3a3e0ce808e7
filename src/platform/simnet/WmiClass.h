#pragma once

#include "platform/simnet/Instance.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace simnet {

using InstancePtr = std::shared_ptr<const Instance>;

// The instances of one class in one namespace, in file order. Instances are shared snapshots:
// an object handed out by a query keeps what it read, and a change replaces the slot
// (copy on write), as a WMI object is a copy of the instance.
class WmiClass {
public:
    explicit WmiClass(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    const std::vector<InstancePtr>& instances() const { return m_instances; }
    int count() const { return int(m_instances.size()); }
    const Instance& at(int i) const { return *m_instances[size_t(i)]; }

    void append(Instance instance);
    void removeAt(int index);
    // The instance at index, ready to change; objects read earlier keep their copy. A change
    // of a key property must be followed by keysChanged().
    Instance& detach(int index);
    void keysChanged() { m_indexValid = false; }

    // Indexes of the instances whose `property` may hold a path of the object with that
    // ObjectPath::matchKey, in file order: the paths with that key and the values that are no
    // path of an object (a condition still decides each). Every stored path is parsed once per
    // change of the class, not once per lookup.
    std::vector<int> pathCandidates(const QString& property, const QString& key) const;

    // Index of the instance whose key properties equal the values (matched as values:
    // strings without regard to case, 1234 finds "1234"); -1 when none. Indexed, so a lookup
    // among thousands of instances does not scan them.
    int indexOf(const QStringList& keyNames, const QVariantList& keyValues) const;

private:
    QString m_name;
    std::vector<InstancePtr> m_instances;
    mutable QHash<QString, int> m_index;
    mutable QStringList m_indexKeys;
    mutable bool m_indexValid = false;

    struct PathIndex {
        QHash<QString, std::vector<int>> byKey;
        std::vector<int> others; // no path of an object, or one no key stands for
    };
    const PathIndex& pathIndex(const QString& property) const;
    mutable QHash<QString, PathIndex> m_pathIndexes; // by property name, lower-cased
};

} // namespace simnet
