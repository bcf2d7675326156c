// The TCP module: TcpStreamPort and TcpListenerPort on Qt's network library. Built as
// libquendric_tcp.so and loaded by the program when it makes its first connection.
#include "net/TcpTransport.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace {

using quendric::TcpListenerPort;
using quendric::TcpStreamPort;

// Owns one socket and turns its signals into calls on m_handlers. The lambdas read m_handlers when
// a signal fires, so SetHandlers takes effect without reconnecting anything.
class QtTcpStream : public TcpStreamPort {
public:
    explicit QtTcpStream(QTcpSocket* socket) : m_socket(socket) {
        QObject::connect(m_socket, &QTcpSocket::connected, [this] { Call(m_handlers.connected); });
        QObject::connect(m_socket, &QTcpSocket::readyRead, [this] { Call(m_handlers.readyRead); });
        QObject::connect(m_socket, &QTcpSocket::disconnected, [this] { Call(m_handlers.disconnected); });
        QObject::connect(m_socket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
            Call(m_handlers.error);
        });
    }
    ~QtTcpStream() override {
        // This drops the signal connections, not the network one. It comes first because abort can
        // emit disconnected, which would otherwise run a handler while the stream is being
        // destroyed.
        m_socket->disconnect();
        // Bytes still queued for sending are discarded here; only DisconnectFromHost lets them go
        // out first.
        m_socket->abort();
        delete m_socket;
    }

    void SetHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    void ConnectToHost(const std::string& host, std::uint16_t port) override {
        m_socket->connectToHost(QString::fromStdString(host), port);
    }
    void Write(const char* data, std::int64_t size) override { m_socket->write(data, size); }
    QByteArray Read(std::int64_t max) override { return m_socket->read(max); }
    std::int64_t BytesAvailable() const override { return m_socket->bytesAvailable(); }
    void SetReadBufferSize(std::int64_t size) override { m_socket->setReadBufferSize(size); }
    void SetLowDelay() override { m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); }
    void DisconnectFromHost() override { m_socket->disconnectFromHost(); }
    void Abort() override { m_socket->abort(); }
    State GetState() const override {
        switch (m_socket->state()) {
        case QAbstractSocket::ConnectedState:
            return State::Connected;
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
            return State::Connecting;
        case QAbstractSocket::ClosingState:
            return State::Closing;
        default:
            return State::Unconnected;
        }
    }
    std::string PeerAddress() const override {
        const QHostAddress address = m_socket->peerAddress();
        bool isV4 = false;
        // isV4 is also set for an IPv4 address mapped into IPv6, the form in which a dual-stack
        // listener can report IPv4 peers; rebuilding the address from v4 drops the mapping prefix.
        const quint32 v4 = address.toIPv4Address(&isV4);
        return (isV4 ? QHostAddress(v4).toString() : address.toString()).toStdString();
    }
    std::uint16_t PeerPort() const override { return m_socket->peerPort(); }

private:
    // A copy runs: the handler may set new handlers, which would destroy the one running.
    static void Call(const std::function<void()>& handler) {
        // Calling an empty std::function throws, so this check lets callers leave handlers unset,
        // as CloseDroppingInput does with connected and error.
        if (!handler) return;
        const std::function<void()> running = handler;
        running();
    }

    QTcpSocket* m_socket;
    Handlers m_handlers;
};

class QtTcpListener : public TcpListenerPort {
public:
    QtTcpListener() {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            if (m_handlers.newConnection) m_handlers.newConnection();
        });
        QObject::connect(&m_server, &QTcpServer::acceptError, [this](QAbstractSocket::SocketError) {
            if (m_handlers.acceptError) m_handlers.acceptError();
        });
    }
    // Members are destroyed in reverse order, so m_handlers goes before m_server; cutting the
    // signals first keeps anything emitted while the server closes from reaching destroyed
    // handlers.
    ~QtTcpListener() override { m_server.disconnect(); }

    void SetHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    bool Listen(std::uint16_t port, int backlog) override {
        // Limits the accepted connections waiting in Qt's queue; once it is full, the server stops
        // accepting until NextPendingConnection takes one out.
        m_server.setMaxPendingConnections(backlog);
        return m_server.listen(QHostAddress::Any, port);
    }
    std::uint16_t Port() const override { return m_server.serverPort(); }
    bool HasPendingConnections() const override { return m_server.hasPendingConnections(); }
    std::unique_ptr<TcpStreamPort> NextPendingConnection() override {
        QTcpSocket* socket = m_server.nextPendingConnection();
        if (socket == nullptr) return nullptr;
        // The stream owns it from now on, not the server.
        socket->setParent(nullptr);
        // The new stream has no handlers yet. A signal before SetHandlers calls nothing, but bytes
        // that arrived stay in the socket for Read.
        return std::make_unique<QtTcpStream>(socket);
    }

private:
    QTcpServer m_server;
    Handlers m_handlers;
};

class QtTcpFactory : public quendric::TcpFactoryPort {
public:
    std::unique_ptr<TcpStreamPort> NewStream() const override { return std::make_unique<QtTcpStream>(new QTcpSocket); }
    std::unique_ptr<TcpListenerPort> NewListener() const override { return std::make_unique<QtTcpListener>(); }
};

}  // namespace

// C linkage keeps the name unmangled, so it matches the string Load looks up in
// net/TcpTransport.cpp, and default visibility exports it even from a build that hides symbols.
// The factory is static, so callers must not delete it.
extern "C" __attribute__((visibility("default"))) const quendric::TcpFactoryPort* quendric_tcp_factory() {
    static const QtTcpFactory factory;
    return &factory;
}
