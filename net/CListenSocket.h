#pragma once

#include "net/TcpTransport.h"

#include <QObject>

#include <memory>

namespace quendric {

// The server's listening socket: all local addresses, backlog 5.
class CListenSocket : public QObject {
    Q_OBJECT
public:
    // listener: from Tcp()->NewListener().
    CListenSocket(std::unique_ptr<TcpListenerPort> listener, QObject* parent = nullptr);
    ~CListenSocket() override;
    // False when the port cannot be bound (another program listens on it).
    bool Listen(quint16 port);
    bool hasPendingConnections() const { return m_listener->HasPendingConnections(); }
    std::unique_ptr<TcpStreamPort> nextPendingConnection() { return m_listener->NextPendingConnection(); }
    quint16 m_nPort = 0;

signals:
    void newConnection();
    void acceptError();

private:
    std::unique_ptr<TcpListenerPort> m_listener;
};

}  // namespace quendric
