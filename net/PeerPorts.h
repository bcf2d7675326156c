#pragma once

// What the peer handling needs from the other subsystems: game files and tags, clocks, engines,
// replay, and what the window shows. The window plugs the real parts in; tests record.

#include "core/EnginePort.h"
#include "core/GameTags.h"

#include <cstdint>
#include <string>

namespace quendric {

// Game information tags, FEN positions and PGN games.
class PeerGameFilesPort {
public:
    virtual ~PeerGameFilesPort() = default;
    // Empties all thirteen tags, then sets them in record order.
    virtual void SetGameTags(const GameTags& tags) = 0;
    virtual void SetTag(GameTag tag, const std::string& value) = 0;
    virtual std::string Tag(GameTag tag) const = 0;
    // ReadFenPosition: sets the board from FEN text.
    virtual void ReadFenPosition(const std::string& fen) = 0;
    // ReadPgn: loads the game of a PGN text.
    virtual void ReadPgn(const std::string& pgn) = 0;
    // WritePgn in mode 0: the current game as PGN text, for a joining observer.
    virtual std::string WritePgn() = 0;
};

// The clock fields of the game.
class PeerClocksPort {
public:
    virtual ~PeerClocksPort() = default;
    // Both counters to 0 and the game start time to now (New game).
    virtual void ZeroClocks() = 0;
    // ZeroClocks and the paused seconds to 0 (a new connection).
    virtual void ResetForConnection() = 0;
    // The peer paused or started the game.
    virtual void ApplyPause(bool paused) = 0;
};

// The replay timer (its interval belongs to the replay settings).
class PeerReplayPort {
public:
    virtual ~PeerReplayPort() = default;
    virtual void StartReplayTimer() = 0;
    virtual void SetReplayRunning(bool running) = 0;
    virtual void SetReplayStep(int step) = 0;
};

// What the window shows for the network side.
class PeerNoticesPort {
public:
    virtual ~PeerNoticesPort() = default;
    // Appends a line to the "Chat" window's transcript and scrolls it to the end.
    virtual void AppendChatLine(const std::string& line) = 0;
    virtual void ShowChatWindow() = 0;
    // Received data: tray icon with "Received data", blink timer, opponent-moved flag.
    virtual void NotifyReceivedData() = 0;
    // Text from the chess-server connection.
    virtual void HandleIcsText(const std::string& text) = 0;
    // Appends to the chess-server console transcript if the console window exists.
    virtual void AppendIcsConsole(const std::string& text) = 0;
};

// The ports bundled, as the handler and the commands take them.
struct PeerPorts {
    PeerGameFilesPort& files;
    PeerClocksPort& clocks;
    EnginePort& engines;
    PeerReplayPort& replay;
    PeerNoticesPort& notices;
};

}  // namespace quendric
