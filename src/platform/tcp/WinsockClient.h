#pragma once

#include <QObject>
#include <QString>

class QTcpSocket;

namespace tcp {

// Error numbers of the socket control, as the windows show them.
inline constexpr qint64 sckInvalidPropertyValue = 380;
inline constexpr qint64 sckBadState = 40006;
inline constexpr qint64 sckInvalidOp = 40020;

// A TCP client with the socket control's face: remote host and port, connect, close, send and
// read text, its state as a number 0 to 9, and notifications of arriving data and completed
// sends. A host name is looked up through the resolver (the simulated network's names first)
// off the user-interface thread; an address is used as it stands. Nothing here blocks.
class WinsockClient final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WinsockClient)
public:
    enum State : int {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8, // the peer closed the connection; kept until Close or Connect
        sckError = 9,   // the attempt or the connection failed; kept until Close or Connect
    };

    explicit WinsockClient(QObject* parent = nullptr);
    ~WinsockClient() override;

    int state() const { return m_state; }

    QString remoteHost() const { return m_host; }
    void setRemoteHost(const QString& host) { m_host = host; }
    qint32 remotePort() const { return m_port; }
    // Throws PlatformError 380 "Invalid property value" outside 1 to 65535; the port stays.
    void setRemotePort(qint32 port);

    // Starts connecting to the remote host and port: a name goes through 4 (resolving) and 5
    // (resolved), an address straight to 6 (connecting); then 7, or 9 when the attempt fails.
    // Throws PlatformError 40020 while an attempt runs or the connection is up (4 to 7).
    void Connect();
    // Drops the connection or the attempt; state 0. Nothing of the old attempt arrives later.
    void Close();
    // Queues the text as UTF-8. Throws PlatformError 40006 unless connected (state 7).
    void SendData(const QString& text);
    // Everything received and not read yet, as UTF-8 text; removes it.
    QString GetData();

    // The last failure that put the socket in state 9.
    qint64 lastErrorNumber() const { return m_errorNumber; }
    QString lastErrorDescription() const { return m_errorDescription; }

signals:
    void stateChanged(int state);
    void connected();
    void dataArrival(qint64 bytesTotal);
    // Every byte handed to SendData so far has been written.
    void sendComplete();
    void errorOccurred(qint64 number, const QString& description);

private:
    void setState(int state);
    void startLookup();
    void lookupDone(quint64 lookup, bool found, quint32 address);
    void connectTo(quint32 ipv4);
    void connectTo(const QString& address);
    void newSocket();
    void dropSocket();
    void fail(qint64 number, const QString& description);

    QTcpSocket* m_socket = nullptr;
    int m_state = sckClosed;
    QString m_host;
    qint32 m_port = 0;
    qint64 m_pending = 0; // bytes queued and not yet written
    qint64 m_errorNumber = 0;
    QString m_errorDescription;
    // The lookup this socket waits for, and the name of the one still running: a restart
    // for the same name waits for that one instead of starting another.
    quint64 m_waitingFor = 0;
    quint64 m_runningLookup = 0;
    QString m_runningName;
};

} // namespace tcp
