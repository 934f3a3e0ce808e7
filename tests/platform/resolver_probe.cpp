// Runs one lookup of the machine's resolver and prints its answer: the resolver tests start it
// inside a namespace whose /etc/hosts and resolv.conf they wrote, so no lookup leaves the
// machine. Exit code 0 with the answer, 1 when the lookup failed, 2 on wrong use.
#include "platform/resolver/SystemLookup.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtEndian>

#include <cstdio>

#include <arpa/inet.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return 2;
    resolver::SocketsLookup lookup;
    if (args.at(1) == QLatin1String("name")) {
        in_addr a{};
        if (::inet_pton(AF_INET, args.at(2).toLatin1().constData(), &a) != 1) return 2;
        const auto name = lookup.nameOf(qFromLittleEndian<quint32>(&a.s_addr));
        if (!name) return 1;
        std::printf("%s\n", name->toUtf8().constData());
        return 0;
    }
    if (args.at(1) == QLatin1String("address")) {
        const auto address = lookup.addressOf(args.at(2));
        if (!address) return 1;
        in_addr a{};
        qToLittleEndian<quint32>(*address, &a.s_addr);
        std::printf("%s\n", ::inet_ntoa(a));
        return 0;
    }
    return 2;
}
