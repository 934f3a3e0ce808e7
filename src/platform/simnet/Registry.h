#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace simnet {

// A typed registry value: type is the file's word ("REG_SZ", "REG_DWORD", "REG_MULTI_SZ"...).
struct RegistryValue {
    QString name;
    QString type;
    QVariant data;
    // Windows' number of the type (REG_SZ 1, REG_DWORD 4...). Without a word a text is
    // REG_SZ, a number REG_DWORD and a list REG_MULTI_SZ; an unknown word is REG_NONE (0).
    int typeCode() const;
};

struct RegistryKey {
    QString path; // below the hive, as the file spells it
    QList<RegistryValue> values;
    QStringList deny; // accounts refused on this key
    const RegistryValue* findValue(QStringView name) const;
    // Whether `deny` names the account ("Everyone" names every one). An account without a
    // domain is taken in `domain`, the computer's.
    bool denies(const QString& account, const QString& domain) const;
};

// The hive a predefined key's number stands for (0x80000002 is "HKLM"); nullopt for any other
// number.
std::optional<QString> predefinedHive(quint32 key);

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
    // Whether `account` (taken in `domain` when it names none) may open the key.
    enum class Access { Granted, NotFound, Denied };
    Access access(const QString& hive, const QString& path, const QString& account,
                  const QString& domain) const;
    // A value of a key by name; null where the key or the value is missing.
    const RegistryValue* findValue(const QString& hive, const QString& path,
                                   QStringView name) const;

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
