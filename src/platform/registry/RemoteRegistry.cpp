/*
 * Emulates the Windows registry calls over the simulated network. Handles are numbers mapped to
 * OpenKey records (computer, hive, path, logon) in one process-wide table guarded by a mutex.
 * Predefined handles need no entry and stand for the root of the local computer's hive.
 * RegConnectRegistry and RegOpenKey add entries after their checks, RegQueryValueEx reads through
 * an entry and RegCloseKey removes it, so each handle a caller gets must be closed to free its
 * slot. Names and texts pass through the ANSI code page on the way in and out.
 */
#include "platform/registry/RemoteRegistry.h"

#include "platform/simnet/Network.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

namespace registry {

namespace {

struct OpenKey {
    std::shared_ptr<simnet::Network> network; // kept alive while the key is open
    simnet::Computer* computer = nullptr;
    QString hive;  // "HKLM"
    QString path;  // below the hive; "" is the hive itself
    QString logon; // whose access is checked: the workstation's own
};

struct State {
    QMutex mutex;
    QHash<HKEY, OpenKey> keys;
    // The last handle issued; the first key gets 0x104.
    HKEY next = 0x100;
    // Successful connections per computer, for faults that refuse after some.
    std::weak_ptr<simnet::Network> countedOn;
    QHash<const simnet::Computer*, int> connections;
};

State& state() {
    static State s;
    return s;
}

// Handles look like Windows' (multiples of 4), never 0 and never a predefined key.
HKEY store(OpenKey key) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // Refusing at maxOpenKeys also guarantees that the search below finds a free handle. Handles
    // step by 4 and wrap from 0x7FFFFFF0 or above back to 0x100, skipping any still open.
    if (s.keys.size() >= maxOpenKeys) return 0;
    do {
        s.next = s.next >= 0x7FFFFFF0 ? 0x100 : s.next + 4;
    } while (s.keys.contains(s.next));
    s.keys.insert(s.next, std::move(key));
    return s.next;
}

std::optional<QString> predefinedHive(HKEY key) {
    return simnet::predefinedHive(quint32(key));
}

// The ANSI entry points convert names and texts to the code page (Windows-1252) and back; a
// character it lacks comes back as "?" (no best-fit guesses).
QString throughAnsi(const QString& text) {
    static const char16_t extras[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                      0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                      0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    const auto inPage = [](char16_t c) {
        return c < 0x80 || (c >= 0xA0 && c <= 0xFF) ||
               std::find(std::begin(extras), std::end(extras), c) != std::end(extras);
    };
    // Text wholly inside the page is returned as it is.
    if (std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return inPage(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i; // one character, one "?"
        out += inPage(c) ? QChar(c) : QChar(u'?');
    }
    return out;
}

QString cleanPath(const QString& path) {
    QString p = path;
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}

// The key behind a handle; a predefined key is this computer's hive.
long resolve(HKEY key, OpenKey& out) {
    // A predefined handle opens the root of the local computer's hive under the workstation logon;
    // with no local computer it is an invalid handle.
    if (const auto hive = predefinedHive(key)) {
        auto net = simnet::sharedNetwork();
        simnet::Computer* local = net->localComputer();
        if (!local) return ERROR_INVALID_HANDLE;
        out = OpenKey{net, local, *hive, QString(), net->workstation().logon};
        return ERROR_SUCCESS;
    }
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const auto it = s.keys.constFind(key);
    if (it == s.keys.constEnd()) return ERROR_INVALID_HANDLE;
    // The record is copied under the lock, so the caller uses it without holding the mutex.
    out = *it;
    return ERROR_SUCCESS;
}

// A connection refused by the computer's registry fault, once its "after" connections passed.
long refusal(const std::shared_ptr<simnet::Network>& net, const simnet::Computer& computer) {
    const simnet::Fault* fault = nullptr;
    // With several registry connect faults, the last one listed applies.
    for (const simnet::Fault& f : computer.info().faults) {
        if (f.at == simnet::Fault::At::Connect &&
            f.className.compare(QLatin1String("registry"), Qt::CaseInsensitive) == 0)
            fault = &f;
    }
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // Counts start over whenever another network is in use.
    if (s.countedOn.lock() != net) {
        s.connections.clear();
        s.countedOn = net;
    }
    int& made = s.connections[&computer];
    // With after 2, the first two connections pass and are counted; the third and later are
    // refused, and refusals are not counted.
    if (fault && made >= fault->after)
        return fault->error != 0 ? long(fault->error) : ERROR_BAD_NETPATH;
    ++made;
    return ERROR_SUCCESS;
}

quint64 number(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        bool ok = false;
        // "0x1F" reads as 31 and other text as signed decimal; unreadable text gives 0. A negative
        // number wraps, so "-1" read as REG_DWORD becomes 0xFFFFFFFF.
        const quint64 n = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                              ? t.mid(2).toULongLong(&ok, 16)
                              : quint64(t.toLongLong(&ok));
        return ok ? n : 0;
    }
    return quint64(v.toLongLong());
}

QVariant dataOf(const simnet::RegistryValue& v, int type) {
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return throughAnsi(v.data.toString());
    case REG_DWORD:
    case 5: // big-endian: the file holds the number
        return QVariant::fromValue(quint32(number(v.data)));
    case REG_QWORD:
        return QVariant::fromValue(number(v.data));
    case REG_MULTI_SZ: {
        QStringList texts;
        // A list gives one text per element, any other valid data a one-element list, and no data
        // an empty list.
        if (v.data.typeId() == QMetaType::QVariantList) {
            for (const QVariant& t : v.data.toList())
                texts.append(throughAnsi(t.toString()));
        } else if (v.data.isValid()) {
            texts.append(throughAnsi(v.data.toString()));
        }
        return texts;
    }
    default: {
        // Bytes as a list of numbers or as hex text ("01 ab ff").
        if (v.data.typeId() == QMetaType::QVariantList) {
            QByteArray bytes;
            for (const QVariant& b : v.data.toList())
                bytes.append(char(b.toInt()));
            return bytes;
        }
        return QByteArray::fromHex(v.data.toString().toLatin1());
    }
    }
}

} // namespace

// Only table entries are counted; predefined handles never are.
qsizetype openKeyCount() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return s.keys.size();
}

long RegConnectRegistry(const QString& machine, HKEY hive, HKEY& result) {
    result = 0;
    const auto hiveName = predefinedHive(hive);
    if (!hiveName) return ERROR_INVALID_HANDLE;
    auto net = simnet::sharedNetwork();
    QString name = throughAnsi(machine).trimmed();
    // One leading "\\" is dropped, so "\\srv" and "srv" reach the same computer.
    if (name.startsWith(QLatin1String("\\\\"))) name = name.mid(2);
    // Another computer serves only these two hives remotely.
    if (!simnet::Network::isLocalName(name, net->workstation().name) &&
        *hiveName != QLatin1String("HKLM") && *hiveName != QLatin1String("HKU"))
        return ERROR_INVALID_HANDLE;
    simnet::Computer* computer = net->resolveServer(name);
    // Checks run in this order, so a computer that refuses the logon never counts a connection
    // toward its fault.
    if (!computer || !computer->info().answers) return ERROR_BAD_NETPATH;
    if (!computer->info().currentLogon) return ERROR_ACCESS_DENIED;
    if (const long refused = refusal(net, *computer); refused != ERROR_SUCCESS) return refused;
    const HKEY h = store(OpenKey{net, computer, *hiveName, QString(), net->workstation().logon});
    if (!h) return ERROR_NO_SYSTEM_RESOURCES;
    result = h;
    return ERROR_SUCCESS;
}

long RegOpenKey(HKEY key, const QString& subKey, HKEY& result) {
    result = 0;
    OpenKey base;
    if (const long rc = resolve(key, base); rc != ERROR_SUCCESS) return rc;
    const QString sub = cleanPath(throughAnsi(subKey));
    QString path = base.path;
    // "\Foo\" below "Software" gives "Software\Foo"; an empty subkey keeps the base path.
    if (!sub.isEmpty()) path = path.isEmpty() ? sub : path + QLatin1Char('\\') + sub;
    // Access is decided by the target computer's registry, for the key's logon and that computer's
    // domain.
    switch (base.computer->registry().access(base.hive, path, base.logon,
                                             base.computer->info().domain)) {
    case simnet::Registry::Access::NotFound:
        return ERROR_FILE_NOT_FOUND;
    case simnet::Registry::Access::Denied:
        return ERROR_ACCESS_DENIED;
    case simnet::Registry::Access::Granted:
        break;
    }
    // An empty subkey gives a handle of its own, so closing it leaves the caller's open.
    base.path = path;
    const HKEY h = store(std::move(base));
    if (!h) return ERROR_NO_SYSTEM_RESOURCES;
    result = h;
    return ERROR_SUCCESS;
}

long RegQueryValueEx(HKEY key, const QString& valueName, int& type, QVariant& data) {
    type = REG_NONE;
    data = QVariant();
    OpenKey k;
    if (const long rc = resolve(key, k); rc != ERROR_SUCCESS) return rc;
    // The value name passes through the code page too, so a name with characters the page lacks is
    // looked up in its "?" form.
    const simnet::RegistryValue* value =
        k.computer->registry().findValue(k.hive, k.path, throughAnsi(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    type = value->typeCode();
    data = dataOf(*value, type);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
    // Predefined handles are never stored, so closing one succeeds and changes nothing.
    if (predefinedHive(key)) return ERROR_SUCCESS;
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // A handle that was already closed or never issued gives the invalid-handle code.
    return s.keys.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

RegistryString ReadRegistryString(HKEY key, const QString& subKey, const QString& valueName) {
    RegistryString result;
    // A subkey that does not open leaves the handle 0, and the query on it fails.
    HKEY sub = 0;
    RegOpenKey(key, subKey, sub);
    int type = REG_NONE;
    QVariant data;
    long status = RegQueryValueEx(sub, valueName, type, data);
    if (status == ERROR_SUCCESS && type == REG_SZ) {
        status = RegQueryValueEx(sub, valueName, type, data);
        if (status == ERROR_SUCCESS) {
            const QString text = data.toString();
            // The text is cut at its first NUL, which RegQueryValueEx keeps: "abc", NUL, "def"
            // gives "abc".
            const qsizetype nul = text.indexOf(QChar(u'\0'));
            result.value = nul < 0 ? text : text.left(nul);
        }
    }
    if (sub != 0) RegCloseKey(sub);
    // Every error code collapses to status 1.
    result.status = status == ERROR_SUCCESS ? 0 : 1;
    return result;
}

} // namespace registry
