#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "net/PeerLinks.h"
#include "net/PeerPorts.h"

namespace quendric {

// DispatchEvent: the one exit of local game events. In order: the move text to the chess
// server, the frame to the peer, the record to the observers, the commands to the engines.
// The marks on the game keep a move that came from the peer or the server from going back.
class EventDispatcher : public EventSink {
public:
    EventDispatcher(ChessGame& game, PeerLinks& links, EnginePort& engines, PeerNotices& notices)
        : m_game(game), m_links(links), m_engines(engines), m_notices(notices) {}

    void DispatchEvent(const std::uint8_t* record, int length) override;

private:
    void SendMoveToIcs();

    ChessGame& m_game;
    PeerLinks& m_links;
    EnginePort& m_engines;
    PeerNotices& m_notices;
};

}  // namespace quendric
