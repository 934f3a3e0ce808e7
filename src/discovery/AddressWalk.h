#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace discovery {

// The addresses from a start to an end address, one a step, as the scanners list them: the
// last octet runs from 1 to 254, an octet to its left that is carried into restarts at 0 once
// it reached 254 (or stood above it), and the first octet that differs from the end's is only
// ever raised until it equals it. Octets are numbers, so 010 and 10 are one value, and since
// only ascending ranges are accepted every walk reaches its end.
class AddressWalk {
public:
    using Octets = std::array<int, 4>;

    enum class Check {
        Accepted,
        Missing,    // a box is empty
        NotANumber, // a box holds something else than digits (pasted)
        Refused,    // out of bounds, or the end lies before the start
    };

    // The eight boxes as "Generate addresses" checks them: each text empty, digits or other;
    // first three octets 0 to 255, the last 1 to 254; the start not after the end.
    static Check check(const QStringList& start, const QStringList& end);

    // Starts a walk over texts check() accepted.
    void begin(const QStringList& start, const QStringList& end);
    bool isRunning() const { return m_running; }
    void stop() { m_running = false; }

    // The next address; the walk has ended when it is the end address.
    Octets step();
    const Octets& current() const { return m_current; }
    const Octets& end() const { return m_end; }
    bool atEnd() const { return m_current == m_end; }

    static QString text(const Octets& octets);

private:
    static bool toOctets(const QStringList& texts, Octets& out);

    Octets m_current{};
    Octets m_end{};
    bool m_running = false;
};

} // namespace discovery
