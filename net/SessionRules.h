#pragma once

// The parts of the network session that need no socket: connection ids, the local side of a
// new game, the status lines and the "Server Info" checks.

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "net/PeerConnections.h"
#include "net/PeerPorts.h"

#include <cstdint>
#include <string>
#include <utility>

namespace quendric {

// The time in seconds since 1970, as the id of a new connection; the next free value when
// another connection of this program already has that id.
std::int32_t NewConnectionId(std::int64_t now, const PeerConnections& links);

// This program's side of a new game with the peer: colour c (2 White, 1 Black) to play, with
// its turn, board orientation, status pane and name tag; then, for any colour, the clocks from
// zero, editing and replay off, and a redraw. The server sets up the colour it chose, the client
// the other one.
void SetUpLocalSide(ChessGame& game, GamePromptsPort& prompts, GameDisplayPort& display, PeerGameFilesPort& files,
                    PeerClocksPort& clocks, PeerReplayPort& replay, int color);

// What the "Connection Status" dialog shows.
struct SessionState {
    bool listening = false;
    int listenPort = 0;
    bool hasPeer = false;
    std::string peerAddress;
    unsigned peerPort = 0;
};
std::pair<std::string, std::string> ConnectionStatusLines(const SessionState& state);

// The checks of the "Server Info" dialog on OK: the text of the refusal, or empty when valid.
std::string CheckServerInfo(const std::string& name, const std::string& portText);

}  // namespace quendric
