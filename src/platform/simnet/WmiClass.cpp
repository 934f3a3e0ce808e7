/*
 * Keeps one class's instances as shared snapshots and maintains two caches over them, both built
 * lazily inside const lookups: a hash of key values for indexOf and per-property path indexes for
 * pathCandidates. Every change through append, removeAt or detach drops the path indexes. append
 * and removeAt also invalidate the key hash, while detach leaves that to keysChanged(). Each cache
 * is rebuilt on the first lookup after it was dropped.
 */
#include "platform/simnet/WmiClass.h"

#include "platform/simnet/ObjectPath.h"
#include "platform/simnet/Values.h"

#include <algorithm>
#include <iterator>

namespace simnet {

namespace {
// Each key text is followed by the unit separator 0x1f, so the values ("a", "bc") and ("ab", "c")
// give different keys. Values that keyText treats as equal, such as 1234 and "1234", give the same
// key.
QString joinedKey(const QVariantList& values) {
    QString key;
    for (const QVariant& v : values) {
        key += Values::keyText(v);
        key += QChar(0x1f);
    }
    return key;
}
} // namespace

void WmiClass::append(Instance instance) {
    // The class's own name is stamped on each instance it takes in, whatever name the instance
    // carried.
    instance.setClassName(m_name);
    m_instances.push_back(std::make_shared<const Instance>(std::move(instance)));
    m_indexValid = false;
    m_pathIndexes.clear();
}

void WmiClass::removeAt(int index) {
    // index must lie in 0 to count()-1. Removing an instance shifts every later index down by one,
    // which is why both caches are dropped.
    m_instances.erase(m_instances.begin() + index);
    m_indexValid = false;
    m_pathIndexes.clear();
}

Instance& WmiClass::detach(int index) {
    // Any property may change through the reference.
    m_pathIndexes.clear();
    // Copy on write: the slot gets a fresh copy, while anyone holding the old pointer keeps the
    // unchanged snapshot.
    auto copy = std::make_shared<Instance>(*m_instances[size_t(index)]);
    Instance& ref = *copy;
    m_instances[size_t(index)] = std::move(copy);
    return ref;
}

int WmiClass::indexOf(const QStringList& keyNames, const QVariantList& keyValues) const {
    // An empty key list, or names and values of different counts, finds nothing.
    if (keyNames.isEmpty() || keyNames.size() != keyValues.size()) return -1;
    QStringList lowered;
    for (const QString& k : keyNames)
        lowered.append(k.toLower());
    // The hash serves one set of key names, compared lower-cased. A lookup with other names, or
    // after invalidation, rebuilds it over all instances.
    if (!m_indexValid || lowered != m_indexKeys) {
        m_index.clear();
        m_index.reserve(int(m_instances.size()));
        // Walking from the last instance to the first lets insert overwrite the later duplicates.
        // If instances 2 and 5 share a key, 2 is what stays in the hash.
        for (int i = int(m_instances.size()) - 1; i >= 0; --i) {
            QVariantList values;
            bool complete = true;
            for (const QString& k : keyNames) {
                const QVariant* v = m_instances[size_t(i)]->find(k);
                // An instance that lacks any key property is left out of the hash, so indexOf
                // never returns it.
                if (!v) {
                    complete = false;
                    break;
                }
                values.append(*v);
            }
            if (complete) m_index.insert(joinedKey(values), i); // the first of equal keys wins
        }
        m_indexKeys = lowered;
        m_indexValid = true;
    }
    return m_index.value(joinedKey(keyValues), -1);
}

const WmiClass::PathIndex& WmiClass::pathIndex(const QString& property) const {
    // The index is cached under the lower-cased name, so every spelling of the property shares one
    // index until the next change.
    const QString name = property.toLower();
    auto it = m_pathIndexes.find(name);
    if (it != m_pathIndexes.end()) return *it;
    PathIndex index;
    // Walking in ascending index order keeps each list sorted, which the merge in pathCandidates
    // relies on.
    for (int i = 0; i < int(m_instances.size()); ++i) {
        const QVariant* v = m_instances[size_t(i)]->find(property);
        if (!v) continue; // an absent property matches nothing
        std::optional<QString> key;
        if (v->typeId() == QMetaType::QString) {
            const auto path = ObjectPath::parse(v->toString());
            // Only a string that parses as the path of an object rather than a class, and that has
            // a matchKey, is filed under that key. Everything else goes to others, so the
            // condition can still judge it.
            if (path && !path->isClass()) key = path->matchKey();
        }
        if (key)
            index.byKey[*key].push_back(i);
        else
            index.others.push_back(i);
    }
    return *m_pathIndexes.insert(name, std::move(index));
}

std::vector<int> WmiClass::pathCandidates(const QString& property, const QString& key) const {
    const PathIndex& index = pathIndex(property);
    const auto found = index.byKey.constFind(key);
    // With no path filed under that key, only the values that are not object paths can still
    // match.
    if (found == index.byKey.constEnd()) return index.others;
    std::vector<int> merged;
    merged.reserve(found->size() + index.others.size());
    // Each instance sits in exactly one list and both lists are ascending, so the merge yields the
    // candidates in file order without duplicates.
    std::merge(found->begin(), found->end(), index.others.begin(), index.others.end(),
               std::back_inserter(merged));
    return merged;
}

} // namespace simnet
