/*
 * Wraps a TCP listener port in a QObject, turning its callbacks into Qt signals, so that a session
 * can connect to them and poll for the connections waiting.
 */
#include "net/CListenSocket.h"

#include <utility>

namespace quendric {

CListenSocket::CListenSocket(std::unique_ptr<TcpListenerPort> listener, QObject* parent)
    : QObject(parent), m_listener(std::move(listener)) {
    TcpListenerPort::Handlers handlers;
    handlers.newConnection = [this] { emit newConnection(); };
    handlers.acceptError = [this] { emit acceptError(); };
    m_listener->SetHandlers(std::move(handlers));
}

CListenSocket::~CListenSocket() = default;

bool CListenSocket::Listen(quint16 port) {
    if (!m_listener->Listen(port, 5)) return false;
    // Read back from the listener after a successful bind; a failed Listen leaves m_nPort as it
    // was.
    m_nPort = m_listener->Port();
    return true;
}

}  // namespace quendric
