#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace simnet {

// A typed registry value: type is the file's word ("REG_SZ", "REG_DWORD", "REG_MULTI_SZ"...).
struct RegistryValue {
    QString name;
    QString type;
    QVariant data;
};

struct RegistryKey {
    QString path; // below the hive, as the file spells it
    QList<RegistryValue> values;
    QStringList deny; // accounts refused on this key
    const RegistryValue* findValue(QStringView name) const;
};

// One computer's registry: hives ("HKLM" or "HKEY_LOCAL_MACHINE") holding keys by path.
// Keys implied by a deeper path exist too (with no values).
class Registry {
public:
    void addKey(const QString& hive, RegistryKey key);
    bool isEmpty() const { return m_hives.isEmpty(); }
    QStringList hives() const;
    const RegistryKey* findKey(const QString& hive, const QString& path) const;
    bool keyExists(const QString& hive, const QString& path) const;
    // Immediate sub-key names of a key, in file order.
    QStringList subKeys(const QString& hive, const QString& path) const;
    RegistryKey* findKey(const QString& hive, const QString& path);

    // "HKEY_LOCAL_MACHINE" and "HKLM" name the same hive.
    static QString canonicalHive(const QString& hive);

private:
    struct Hive {
        QString name;
        std::vector<RegistryKey> keys;
        QHash<QString, int> index; // lower-case path
    };
    const Hive* hive(const QString& name) const;
    QList<Hive> m_hives;
};

} // namespace simnet
