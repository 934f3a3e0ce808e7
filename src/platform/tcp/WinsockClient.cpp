/*
 * Runs one TCP connection as the socket control's numbered states, clearing the error fields and
 * the send counter on each Connect and reporting every state change through stateChanged. An
 * address literal goes straight to connectTo. A name goes through startLookup, whose result comes
 * back to lookupDone on the application's thread and is ignored unless it is the lookup still
 * awaited while the state is 4. newSocket wires the socket's signals to the states, dataArrival,
 * sendComplete and fail. dropSocket detaches the old socket first, so a replaced or closed
 * connection reports nothing more.
 */
#include "platform/tcp/WinsockClient.h"

#include "platform/files/ErrorNumbers.h"
#include "platform/files/PlatformError.h"
#include "platform/resolver/Resolver.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QtEndian>

#include <atomic>
#include <utility>

namespace tcp {

namespace {

// Lookup ids, shared by every client. The pre-increment makes the first id 1, so 0 in m_waitingFor
// or m_runningLookup means no lookup.
std::atomic<quint64> g_lookups{0};

// The socket control's numbers and words for what went wrong.
std::pair<qint64, QString> controlError(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return {10061, QStringLiteral("Connection is forcefully rejected")};
    case QAbstractSocket::HostNotFoundError:
        return {11001, QStringLiteral("Authoritative answer: Host not found")};
    case QAbstractSocket::SocketTimeoutError:
        return {10060, QStringLiteral("Connection timed out")};
    case QAbstractSocket::NetworkError:
        return {10051, QStringLiteral("The network cannot be reached from this host at this time")};
    case QAbstractSocket::SocketAccessError:
        return {10013, QStringLiteral("Permission denied")};
    default:
        return {10053, QStringLiteral("Connection is aborted due to timeout or other failure")};
    }
}

} // namespace

WinsockClient::WinsockClient(QObject* parent) : QObject(parent) {}

WinsockClient::~WinsockClient() {
    dropSocket();
}

void WinsockClient::setRemotePort(qint32 port) {
    if (port < 1 || port > 65535)
        throw files::runtimeError(sckInvalidPropertyValue);
    m_port = port;
}

void WinsockClient::setState(int state) {
    if (m_state == state) return;
    m_state = state;
    emit stateChanged(state);
}

void WinsockClient::Connect() {
    // A closed socket connects; so does one the peer closed or an attempt failed on.
    if (m_state != sckClosed && m_state != sckClosing && m_state != sckError)
        throw PlatformError(sckInvalidOp, QStringLiteral("Invalid operation at current state"));
    // The old socket is dropped first, so none of its signals can overwrite the fields reset
    // below.
    dropSocket();
    m_errorNumber = 0;
    m_errorDescription.clear();
    m_pending = 0;
    QHostAddress literal;
    // setAddress succeeds only for an address literal, so such a host skips states 4 and 5 and is
    // used as written.
    if (literal.setAddress(m_host)) {
        connectTo(m_host);
        return;
    }
    setState(sckResolvingHost);
    startLookup();
}

void WinsockClient::startLookup() {
    // A restart for the name still being looked up waits for that lookup.
    if (m_runningLookup != 0 && m_runningName == m_host) {
        m_waitingFor = m_runningLookup;
        return;
    }
    const quint64 id = ++g_lookups;
    m_waitingFor = id;
    m_runningLookup = id;
    m_runningName = m_host;
    const QString name = m_host;
    // The QPointer turns null if the client is destroyed, so a late result is dropped instead of
    // reaching a deleted object.
    QPointer<WinsockClient> self(this);
    // The system's half of a lookup may wait on the network: it runs beside the window's
    // thread and reports back through the application's event queue.
    QThreadPool::globalInstance()->start([self, id, name] {
        const std::optional<quint32> address = resolver::hostAddressOf(name);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, id, found = address.has_value(), value = address.value_or(0)] {
                if (self) self->lookupDone(id, found, value);
            },
            Qt::QueuedConnection);
    });
}

void WinsockClient::lookupDone(quint64 lookup, bool found, quint32 address) {
    if (lookup == m_runningLookup) {
        m_runningLookup = 0;
        m_runningName.clear();
    }
    // Results nobody waits for stop here. Close sets m_waitingFor to 0, and a Connect to another
    // name waits for a new id, so the older lookup's result changes nothing.
    if (lookup != m_waitingFor || m_state != sckResolvingHost) return;
    m_waitingFor = 0;
    if (!found) {
        fail(11001, QStringLiteral("Authoritative answer: Host not found"));
        return;
    }
    setState(sckHostResolved);
    connectTo(address);
}

// On a little-endian host qFromBigEndian reverses the bytes, so 0x0100007F becomes 0x7F000001,
// which QHostAddress reads as 127.0.0.1.
void WinsockClient::connectTo(quint32 ipv4) {
    // The resolver's value holds the first part in its lowest byte.
    connectTo(QHostAddress(qFromBigEndian(ipv4)).toString());
}

void WinsockClient::connectTo(const QString& address) {
    newSocket();
    setState(sckConnecting);
    m_socket->connectToHost(QHostAddress(address), quint16(m_port));
}

void WinsockClient::newSocket() {
    dropSocket();
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        setState(sckConnected);
        emit connected();
    });
    connect(m_socket, &QTcpSocket::readyRead, this,
            [this] { emit dataArrival(m_socket->bytesAvailable()); });
    // Example: SendData of 5 bytes and then 3 sets m_pending to 8. A write of 5 leaves 3 and emits
    // nothing, and a write of 3 reaches 0 and emits sendComplete.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this](qint64 written) {
        m_pending -= written;
        if (m_pending > 0) return;
        m_pending = 0;
        emit sendComplete();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_state == sckConnected) setState(sckClosing);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError) {
            if (m_state == sckConnected) setState(sckClosing);
            return;
        }
        const auto [number, description] = controlError(e);
        fail(number, description);
    });
}

void WinsockClient::dropSocket() {
    if (!m_socket) return;
    // Nothing of the old connection may reach this client once it is dropped.
    QTcpSocket* old = std::exchange(m_socket, nullptr);
    // disconnect(this) cuts every link to this client's lambdas, and abort drops the connection
    // without flushing. deleteLater delays the deletion, so the socket is not destroyed while one
    // of its own signals is being delivered.
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

void WinsockClient::fail(qint64 number, const QString& description) {
    // The error fields are set before the state, so a stateChanged handler for 9 can already read
    // them.
    m_errorNumber = number;
    m_errorDescription = description;
    setState(sckError);
    emit errorOccurred(number, description);
}

void WinsockClient::Close() {
    dropSocket();
    // Clearing m_waitingFor makes a lookup that is still running be ignored when it ends.
    // m_runningLookup stays, so a later Connect to the same name can join that lookup.
    m_waitingFor = 0;
    m_pending = 0;
    setState(sckClosed);
}

void WinsockClient::SendData(const QString& text) {
    if (m_state != sckConnected || !m_socket)
        throw PlatformError(sckBadState,
                            QStringLiteral("Wrong protocol or connection state for the requested "
                                           "transaction or request"));
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty()) return;
    m_pending += bytes.size();
    m_socket->write(bytes);
}

QString WinsockClient::GetData() {
    if (!m_socket) return {};
    return QString::fromUtf8(m_socket->readAll());
}

} // namespace tcp
