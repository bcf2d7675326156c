#include "net/CListenSocket.h"

namespace quendric {

bool CListenSocket::Listen(quint16 port) {
    setMaxPendingConnections(5);
    if (!listen(QHostAddress::Any, port)) return false;
    m_nPort = serverPort();
    return true;
}

}  // namespace quendric
