#include "discovery/AddressWalk.h"

namespace discovery {

bool AddressWalk::toOctets(const QStringList& texts, Octets& out) {
    if (texts.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        const QString& t = texts[i];
        if (t.isEmpty() || t.size() > 3) return false;
        for (QChar c : t) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        }
        out[i] = t.toInt();
    }
    return true;
}

AddressWalk::Check AddressWalk::check(const QStringList& start, const QStringList& end) {
    for (const QStringList* texts : {&start, &end}) {
        if (texts->size() != 4) return Check::Missing;
        for (const QString& t : *texts) {
            if (t.isEmpty()) return Check::Missing;
        }
    }
    Octets s{};
    Octets e{};
    if (!toOctets(start, s) || !toOctets(end, e)) return Check::NotANumber;
    for (const Octets* o : {&s, &e}) {
        for (int i = 0; i < 3; ++i) {
            if ((*o)[i] > 255) return Check::Refused;
        }
        if ((*o)[3] < 1 || (*o)[3] > 254) return Check::Refused;
    }
    // A start after the end would be counted upwards for ever.
    if (s > e) return Check::Refused;
    return Check::Accepted;
}

void AddressWalk::begin(const QStringList& start, const QStringList& end) {
    m_running = toOctets(start, m_current) && toOctets(end, m_end) && m_current <= m_end;
    if (atEnd()) m_running = false;
}

AddressWalk::Octets AddressWalk::step() {
    if (!m_running) return m_current;
    int k = 0;
    while (k < 4 && m_current[k] == m_end[k])
        ++k;
    if (k == 4) {
        m_running = false;
        return m_current;
    }
    // The octets right of the first difference wrap after 254 (the last to 1, the others to
    // 0) and carry one to their left; the differing octet itself is only raised.
    int i = 3;
    while (i > k && m_current[i] >= 254) {
        m_current[i] = i == 3 ? 1 : 0;
        --i;
    }
    ++m_current[i];
    if (atEnd()) m_running = false;
    return m_current;
}

QString AddressWalk::text(const Octets& octets) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(octets[0])
        .arg(octets[1])
        .arg(octets[2])
        .arg(octets[3]);
}

} // namespace discovery
