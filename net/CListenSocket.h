#pragma once

#include <QTcpServer>

namespace quendric {

// The server's listening socket: all local addresses, backlog 5.
class CListenSocket : public QTcpServer {
    Q_OBJECT
public:
    explicit CListenSocket(QObject* parent = nullptr) : QTcpServer(parent) {}
    // False when the port cannot be bound (another program listens on it).
    bool Listen(quint16 port);
    quint16 m_nPort = 0;
};

}  // namespace quendric
