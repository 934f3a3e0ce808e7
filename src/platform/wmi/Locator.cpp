/*
 * Connects to a simulated computer by checking, in order, that it answers, that no connect fault
 * refuses it, the credentials and the namespace. Only when all of these pass does it build the
 * shared Connection that the returned Services holds.
 */
#include "platform/wmi/Locator.h"

#include "platform/wmi/Connection.h"
#include "platform/wmi/WmiError.h"

namespace wmi {

Services Locator::ConnectServer(const QString& server, const QString& nameSpace,
                                const QString& user, const QString& password,
                                const QString& /*locale*/, const QString& /*authority*/,
                                int /*securityFlags*/) const {
    auto net = simnet::sharedNetwork();
    QString target = server.trimmed();
    // A leading double backslash, as in \\server, is removed before the name is matched.
    if (target.startsWith(QLatin1String("\\\\"))) target = target.mid(2);
    const bool local = simnet::Network::isLocalName(target, net->workstation().name);
    simnet::Computer* computer = net->resolveServer(target);
    if (!computer || !computer->info().answers) throw error(RpcServerUnavailable);
    const auto refusals = computer->faultsAt(simnet::Fault::At::Connect, nameSpace, u"");
    if (!refusals.isEmpty()) throw faultError(refusals.first(), RpcServerUnavailable);

    QString effectiveUser;
    if (user.isEmpty()) {
        if (!computer->info().currentLogon) throw error(AccessDenied);
        effectiveUser = net->workstation().logon;
    } else {
        // Credentials for the local computer are refused before any password check.
        if (local) throw error(LocalCredentials);
        if (!computer->checkPassword(user, password)) throw error(AccessDenied);
        effectiveUser = user;
    }
    simnet::WmiNamespace* ns = computer->findNamespace(nameSpace);
    if (!ns) throw error(InvalidNamespace);

    auto connection = std::make_shared<Connection>();
    connection->network = net;
    connection->computer = computer;
    connection->server = server;
    // The namespace's own name is stored, not the text given, so an empty nameSpace is kept under
    // the name the computer gives it.
    connection->nameSpace = ns->name();
    connection->user = effectiveUser;
    Services services;
    services.m_connection = std::move(connection);
    return services;
}

} // namespace wmi
