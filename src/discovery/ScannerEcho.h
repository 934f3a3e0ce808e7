#pragma once

#include "platform/icmp/IcmpEcho.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The echo the scanners send: one real ICMP echo (TTL 128, a 278-byte reply buffer), unless a
// test has put another in its place.
namespace discovery::ScannerEcho {

using Sender =
    std::function<icmp::EchoResult(const QString& address, const QByteArray& data, int timeoutMs)>;

icmp::EchoResult send(const QString& address, const QByteArray& data, int timeoutMs);

// Puts a stand-in in place of the real echo for the object's life.
class Scoped {
public:
    explicit Scoped(Sender replacement);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Sender m_previous;
};

} // namespace discovery::ScannerEcho
