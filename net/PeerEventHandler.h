#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "net/PeerConnections.h"
#include "net/PeerPorts.h"
#include "net/RecordReader.h"

#include <cstdint>

namespace quendric {

// HandlePeerEvent: applies one record that arrived from a connection, asks the local player
// about the opponent's requests and answers them, then forwards the record to the observers and
// announces it. Every record is checked first; a malformed one is dropped whole.
class PeerEventHandler {
public:
    static constexpr int kRecordMode = 0;
    static constexpr int kIcsTextMode = 1;

    PeerEventHandler(ChessGame& game, GamePromptsPort& prompts, GameDisplayPort& display, GameEventPort& events,
                     PeerConnections& links, const PeerPorts& ports)
        : m_game(game), m_prompts(prompts), m_display(display), m_events(events), m_links(links), m_ports(ports) {}

    // Mode 1 hands the bytes to the chess-server input; mode 0 applies a record. Returns false
    // for a record that was dropped as malformed.
    bool HandlePeerEvent(const std::uint8_t* record, int length, int mode);

private:
    void Apply(const RecordReader& r);
    bool ApplyNavigation(const RecordReader& r);
    bool ApplyConversation(const RecordReader& r);
    bool ApplyEditing(const RecordReader& r);
    bool ApplyReplay(const RecordReader& r);
    bool ApplyObserverRecords(const RecordReader& r);
    bool ApplyPositionRecords(const RecordReader& r);
    void ApplyMove(const std::uint8_t* record, int length);
    void ApplyAccepted(const RecordReader& r);
    void ApplyNewGame(const RecordReader& r);
    void ApplySetPosition(const std::uint8_t* record, int length);
    // The New game command: clocks to zero, a new game, EventNewGame to the peer.
    void NewGameCommand();
    // The peer's resignation, draw agreement or new game, for the engines.
    void PassToEngines(const RecordReader& r);
    void Dispatch(const GameEvent& event) { m_events.Dispatch(event, Origin::Local); }

    ChessGame& m_game;
    GamePromptsPort& m_prompts;
    GameDisplayPort& m_display;
    GameEventPort& m_events;
    PeerConnections& m_links;
    PeerPorts m_ports;
};

}  // namespace quendric
