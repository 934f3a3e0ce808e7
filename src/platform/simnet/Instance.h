#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <utility>

namespace simnet {

// One WMI instance: properties in file order, names matched without regard to case, values
// keeping theirs. A null property holds an invalid QVariant; an absent one is not in the list.
// Keys of the file that start with "$" are model data (a process owner...), never properties.
class Instance {
public:
    Instance() = default;
    explicit Instance(QString className) : m_className(std::move(className)) {}

    const QString& className() const { return m_className; }
    void setClassName(const QString& name) { m_className = name; }

    bool has(QStringView name) const { return indexOf(name) >= 0; }
    // Null when absent; points at an invalid QVariant when the property is null.
    const QVariant* find(QStringView name) const;
    // Sets or adds a property; an existing one keeps its spelling and place.
    void set(const QString& name, const QVariant& value);
    bool remove(QStringView name);

    int size() const { return int(m_props.size()); }
    const QString& nameAt(int i) const { return m_props[i].first; }
    const QVariant& valueAt(int i) const { return m_props[i].second; }
    QStringList names() const;

    // Model-only data ("$owner" in the file is meta("owner")).
    QVariant meta(const QString& key) const { return m_meta.value(key.toLower()); }
    bool hasMeta(const QString& key) const { return m_meta.contains(key.toLower()); }
    void setMeta(const QString& key, const QVariant& value) { m_meta.insert(key.toLower(), value); }

private:
    int indexOf(QStringView name) const;

    QString m_className;
    QList<std::pair<QString, QVariant>> m_props;
    QVariantMap m_meta;
};

} // namespace simnet
