#pragma once

#include "core/ChessGame.h"
#include "core/GameEvent.h"
#include "net/PeerConnections.h"
#include "net/PeerPorts.h"

namespace quendric {

// The network's part in every game event: a move goes as text to the chess server (unless the
// server sent it), and the record to the peer and to the observers (unless the peer sent it,
// whose handling forwards its own record).
class NetworkEventSender : public GameEventPort {
public:
    NetworkEventSender(ChessGame& game, PeerConnections& links, PeerNoticesPort& notices)
        : m_game(game), m_links(links), m_notices(notices) {}

    void Dispatch(const GameEvent& event, Origin origin) override;

private:
    void SendMoveToIcs();

    ChessGame& m_game;
    PeerConnections& m_links;
    PeerNoticesPort& m_notices;
};

}  // namespace quendric
