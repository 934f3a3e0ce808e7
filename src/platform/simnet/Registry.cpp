/*
 * Keeps a simulated registry as a list of hives, each holding its keys in a vector with a
 * lower-case path index, and answers lookups by hive and path. Hive names pass through
 * canonicalHive and paths through cleanPath both when keys are added and when they are looked up,
 * so case, long hive names and slashes do not matter. Keys that only appear as prefixes of deeper
 * paths count for keyExists, subKeys and access, but they have no RegistryKey, so findKey and
 * findValue return null for them.
 */
#include "platform/simnet/Registry.h"

namespace simnet {

// Linear scan in stored order without regard to case; of two values whose names differ only in
// case, the first one stored wins.
const RegistryValue* RegistryKey::findValue(QStringView name) const {
    for (const RegistryValue& v : values) {
        if (QStringView(v.name).compare(name, Qt::CaseInsensitive) == 0) return &v;
    }
    return nullptr;
}

int RegistryValue::typeCode() const {
    static const std::pair<const char*, int> words[] = {
        {"REG_NONE", 0},   {"REG_SZ", 1},       {"REG_EXPAND_SZ", 2},
        {"REG_BINARY", 3}, {"REG_DWORD", 4},    {"REG_DWORD_BIG_ENDIAN", 5},
        {"REG_LINK", 6},   {"REG_MULTI_SZ", 7}, {"REG_QWORD", 11}};
    // Trimmed and matched without case, so " reg_sz " gives 1.
    const QString word = type.trimmed();
    // With no word the data decides: a QString gives 1, a list 7, any other valid data (a bool or
    // double too) 4, and invalid data 0.
    if (word.isEmpty()) {
        if (data.typeId() == QMetaType::QString) return 1;
        if (data.typeId() == QMetaType::QVariantList) return 7;
        return data.isValid() ? 4 : 0;
    }
    for (const auto& w : words) {
        if (word.compare(QLatin1String(w.first), Qt::CaseInsensitive) == 0) return w.second;
    }
    return 0;
}

bool RegistryKey::denies(const QString& account, const QString& domain) const {
    const QString full =
        account.contains(QLatin1Char('\\')) ? account : domain + QLatin1Char('\\') + account;
    for (const QString& d : deny) {
        if (d.compare(QLatin1String("Everyone"), Qt::CaseInsensitive) == 0 ||
            d.compare(full, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<QString> predefinedHive(quint32 key) {
    switch (key) {
    case 0x80000000u:
        return QStringLiteral("HKCR");
    case 0x80000001u:
        return QStringLiteral("HKCU");
    case 0x80000002u:
        return QStringLiteral("HKLM");
    case 0x80000003u:
        return QStringLiteral("HKU");
    case 0x80000005u:
        return QStringLiteral("HKCC");
    default:
        return std::nullopt;
    }
}

QString Registry::canonicalHive(const QString& hive) {
    // Trimmed and upper-cased first, so "hkey_local_machine " and "hklm" both give "HKLM"; an
    // unknown name comes back upper-cased and forms a hive of its own.
    const QString h = hive.trimmed().toUpper();
    if (h == QLatin1String("HKEY_LOCAL_MACHINE")) return QStringLiteral("HKLM");
    if (h == QLatin1String("HKEY_CURRENT_USER")) return QStringLiteral("HKCU");
    if (h == QLatin1String("HKEY_USERS")) return QStringLiteral("HKU");
    if (h == QLatin1String("HKEY_CLASSES_ROOT")) return QStringLiteral("HKCR");
    if (h == QLatin1String("HKEY_CURRENT_CONFIG")) return QStringLiteral("HKCC");
    return h;
}

namespace {
// Turns '/' into '\' and strips separators at both ends, so "/Software/Vendor/" becomes
// "Software\Vendor".
QString cleanPath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}
} // namespace

void Registry::addKey(const QString& hiveName, RegistryKey key) {
    const QString canonical = canonicalHive(hiveName);
    Hive* h = nullptr;
    for (Hive& x : m_hives) {
        if (x.name == canonical) h = &x;
    }
    // A hive is appended only when no canonical match exists, so hive names in m_hives stay
    // unique.
    if (!h) {
        m_hives.append(Hive{canonical, {}, {}});
        h = &m_hives.last();
    }
    // Cleaned before indexing so that lookups, which clean their paths too, meet the key; the
    // index holds the lower-case form.
    key.path = cleanPath(key.path);
    const QString lower = key.path.toLower();
    const auto it = h->index.constFind(lower);
    // A path already present without regard to case is replaced whole, values and deny list
    // included, at its old position, so the positions stored in the index stay valid.
    if (it != h->index.constEnd()) {
        h->keys[size_t(*it)] = std::move(key);
        return;
    }
    // The index maps the path to the position the key is about to take in keys.
    h->index.insert(lower, int(h->keys.size()));
    h->keys.push_back(std::move(key));
}

QStringList Registry::hives() const {
    QStringList list;
    for (const Hive& h : m_hives)
        list.append(h.name);
    return list;
}

const Registry::Hive* Registry::hive(const QString& name) const {
    const QString canonical = canonicalHive(name);
    for (const Hive& h : m_hives) {
        if (h.name == canonical) return &h;
    }
    return nullptr;
}

const RegistryKey* Registry::findKey(const QString& hiveName, const QString& path) const {
    const Hive* h = hive(hiveName);
    if (!h) return nullptr;
    const auto it = h->index.constFind(cleanPath(path).toLower());
    return it == h->index.constEnd() ? nullptr : &h->keys[size_t(*it)];
}

RegistryKey* Registry::findKey(const QString& hiveName, const QString& path) {
    // Reuses the const lookup; removing const is sound here because this object is itself
    // non-const.
    return const_cast<RegistryKey*>(std::as_const(*this).findKey(hiveName, path));
}

Registry::Access Registry::access(const QString& hiveName, const QString& path,
                                  const QString& account, const QString& domain) const {
    // Implied keys pass keyExists but have no RegistryKey, so they are granted; only the named
    // key's own deny list is consulted, not the lists of its parents.
    if (!keyExists(hiveName, path)) return Access::NotFound;
    const RegistryKey* key = findKey(hiveName, path);
    return key && key->denies(account, domain) ? Access::Denied : Access::Granted;
}

const RegistryValue* Registry::findValue(const QString& hiveName, const QString& path,
                                         QStringView name) const {
    const RegistryKey* key = findKey(hiveName, path);
    return key ? key->findValue(name) : nullptr;
}

bool Registry::keyExists(const QString& hiveName, const QString& path) const {
    const Hive* h = hive(hiveName);
    if (!h) return false;
    // An empty path is the hive's root and exists whenever the hive does.
    const QString p = cleanPath(path).toLower();
    if (p.isEmpty() || h->index.contains(p)) return true;
    // The trailing backslash stops "Soft" from matching "Software\Vendor"; a stored
    // "Software\Vendor\App" makes both "Software" and "Software\Vendor" exist.
    const QString prefix = p + QLatin1Char('\\');
    for (const RegistryKey& k : h->keys) {
        if (k.path.toLower().startsWith(prefix)) return true;
    }
    return false;
}

QStringList Registry::subKeys(const QString& hiveName, const QString& path) const {
    QStringList names;
    const Hive* h = hive(hiveName);
    if (!h) return names;
    const QString p = cleanPath(path);
    // For "Software" (8 characters) skip is 9, so "Software\Vendor\App" leaves "Vendor\App" and
    // yields the child "Vendor".
    const int skip = p.isEmpty() ? 0 : int(p.size()) + 1;
    for (const RegistryKey& k : h->keys) {
        if (!p.isEmpty() &&
            !(k.path.size() > p.size() && k.path.startsWith(p, Qt::CaseInsensitive) &&
              k.path.at(p.size()) == QLatin1Char('\\')))
            continue;
        const QString rest = k.path.mid(skip);
        const QString child = rest.section(QLatin1Char('\\'), 0, 0);
        if (child.isEmpty()) continue;
        // Duplicates are dropped without regard to case, keeping the spelling and position of the
        // first key seen, so the order follows the insertion order of keys.
        bool seen = false;
        for (const QString& n : std::as_const(names)) {
            if (n.compare(child, Qt::CaseInsensitive) == 0) seen = true;
        }
        if (!seen) names.append(child);
    }
    return names;
}

} // namespace simnet
