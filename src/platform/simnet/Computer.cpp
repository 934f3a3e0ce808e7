/*
 * Implements a computer's namespace lookup, password checks, fault matching and method log.
 * Namespaces are owned in a vector and matched by normalized name, and ensureNamespace adds one
 * only when findNamespace misses. Passwords are hashed with SHA-256 and compared with the accounts
 * in the computer's info. Faults are filtered by step, namespace and class. record keeps a bounded
 * log, which methodCalls and lastShutdownFlags then search.
 */
#include "platform/simnet/Computer.h"

#include <QCryptographicHash>

namespace simnet {

WmiNamespace* Computer::findNamespace(const QString& name) const {
    // A linear scan that normalizes both sides, so a name matches however the stored namespace was
    // spelled when it was added.
    const QString wanted = normalizeNamespace(name);
    for (const auto& ns : m_namespaces) {
        if (normalizeNamespace(ns->name()).compare(wanted, Qt::CaseInsensitive) == 0)
            return ns.get();
    }
    return nullptr;
}

WmiNamespace& Computer::ensureNamespace(const QString& name) {
    if (WmiNamespace* ns = findNamespace(name)) return *ns;
    // Stored under the normalized name, so a second ensureNamespace with another spelling finds
    // this one instead of adding a duplicate.
    m_namespaces.push_back(std::make_unique<WmiNamespace>(normalizeNamespace(name)));
    return *m_namespaces.back();
}

WmiClass* Computer::findClass(const QString& nameSpace, QStringView className) const {
    const WmiNamespace* ns = findNamespace(nameSpace);
    return ns ? ns->findClass(className) : nullptr;
}

WmiClass* Computer::services() const {
    return findClass(QString(), u"Win32_Service");
}

namespace {
QString userPart(const QString& user) {
    // Splits at the last backslash: "CORP\admin" gives domain "CORP" and user "admin", and
    // "\admin" gives an empty domain and user "admin".
    const int cut = user.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? user : user.mid(cut + 1);
}
QString domainPart(const QString& user) {
    const int cut = user.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? QString() : user.left(cut);
}
} // namespace

bool accountAccepts(const QList<Account>& accounts, const QStringList& candidates,
                    const QString& password) {
    // The password is hashed once, as UTF-8, and written as hex. The comparison below ignores
    // case, so upper-case hex in the file still matches.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
    for (const Account& a : accounts) {
        for (const QString& c : candidates) {
            if (a.user.compare(c, Qt::CaseInsensitive) == 0 &&
                a.sha256.compare(hash, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

bool Computer::checkPassword(const QString& user, const QString& password) const {
    QStringList candidates;
    // Example: for computer WS1 in domain CORP, user "admin" tries "CORP\admin", then "WS1\admin",
    // then "admin", while "CORP\admin" tries only itself. Without a domain the first candidate is
    // skipped.
    if (domainPart(user).isEmpty()) {
        const QString name = userPart(user);
        if (!m_info.domain.isEmpty()) candidates.append(m_info.domain + QLatin1Char('\\') + name);
        candidates.append(m_info.name + QLatin1Char('\\') + name);
        candidates.append(name);
    } else {
        candidates.append(user);
    }
    return accountAccepts(m_info.accounts, candidates, password);
}

QList<Fault> Computer::faultsAt(Fault::At at, const QString& nameSpace,
                                QStringView className) const {
    QList<Fault> found;
    for (const Fault& f : m_info.faults) {
        // In each filter field, an empty value matches anything. Namespaces are compared after
        // normalization.
        if (f.at != at) continue;
        if (!f.nameSpace.isEmpty() &&
            normalizeNamespace(f.nameSpace)
                    .compare(normalizeNamespace(nameSpace), Qt::CaseInsensitive) != 0)
            continue;
        if (!f.className.isEmpty() &&
            QStringView(f.className).compare(className, Qt::CaseInsensitive) != 0)
            continue;
        found.append(f);
    }
    return found;
}

void Computer::record(const MethodRecord& call) {
    // Once 1000 entries are held, the oldest is dropped before appending, so the log never grows
    // past methodLogLimit.
    if (m_methodLog.size() >= methodLogLimit) m_methodLog.removeFirst();
    m_methodLog.append(call);
}

QList<MethodRecord> Computer::methodCalls(QStringView className, QStringView method) const {
    // The matches come back oldest first, in log order.
    QList<MethodRecord> found;
    for (const MethodRecord& r : m_methodLog) {
        if (QStringView(r.className).compare(className, Qt::CaseInsensitive) == 0 &&
            QStringView(r.method).compare(method, Qt::CaseInsensitive) == 0)
            found.append(r);
    }
    return found;
}

std::optional<qint64> Computer::lastShutdownFlags() const {
    // Walks newest first, so the latest matching call wins. A matching call without a Flags
    // parameter is passed over, and the search goes on to earlier calls; a Flags value that is not
    // a number reads as 0.
    for (auto it = m_methodLog.crbegin(); it != m_methodLog.crend(); ++it) {
        if (it->className.compare(QLatin1String("Win32_OperatingSystem"), Qt::CaseInsensitive) !=
                0 ||
            (it->method.compare(QLatin1String("Win32ShutDown"), Qt::CaseInsensitive) != 0 &&
             it->method.compare(QLatin1String("Win32ShutdownTracker"), Qt::CaseInsensitive) != 0))
            continue;
        for (auto p = it->in.cbegin(); p != it->in.cend(); ++p) {
            if (p.key().compare(QLatin1String("Flags"), Qt::CaseInsensitive) == 0)
                return p.value().toLongLong();
        }
    }
    return std::nullopt;
}

} // namespace simnet
