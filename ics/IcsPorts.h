#pragma once

// What the chess-server session needs from the rest of the program: the game, what the
// windows show, and the connection with its pause timer. The session owner and the Qt layer
// implement them; tests record.

#include <string>

namespace quendric {

class SeekList;

// The game as a board update changes it.
class IcsGamePort {
public:
    virtual ~IcsGamePort() = default;
    // Plays a move text of the server on the board through the game's door for moves, as the
    // server's: it is not sent back to the server.
    virtual void PlayMoveText(const std::string& text, int side) = 0;
    // The game's turn value: 2 White, 1 Black.
    virtual int TurnColor() const = 0;
    // The White and Black values of the game tags.
    virtual void SetPlayerNames(const std::string& white, const std::string& black) = 0;
    // The remaining seconds of the two countdown clocks.
    virtual void SetClocks(int whiteSeconds, int blackSeconds) = 0;
    // Whether an engine plays the side (color 2 White, 1 Black).
    virtual bool IsEngineSide(int color) const = 0;
    // SendClockTimes to the engine of color: its own and the other side's seconds.
    virtual void SendClockTimes(int color, int ownSeconds, int otherSeconds) = 0;
    // Set by the dispatch when it sent a local move to the server, until the server's echo.
    virtual bool IcsEchoPending() const = 0;
    virtual void SetIcsEchoPending(bool on) = 0;
    // The clocks' ICS logged-in flag, kept for the run.
    virtual void SetIcsLoggedIn() = 0;
};

// What the chess-server windows show. Each call does nothing for a window that does not exist.
class IcsViewPort {
public:
    virtual ~IcsViewPort() = default;
    // Console transcripts: upper for what was sent, the login text and the board updates;
    // lower for all other server output. The text may hold several lines.
    virtual void AppendUpper(const std::string& text) = 0;
    virtual void AppendLower(const std::string& text) = 0;
    // The console's "Expand Style12" check box.
    virtual bool ExpandStyle12() const = 0;
    virtual void SetSeekDescription(const std::string& text) = 0;
    virtual void SetGameNumberText(const std::string& text) = 0;
    // "Connected as" of the configuration dialog, and the console's login name.
    virtual void SetLoginName(const std::string& name) = 0;
    // The "Status" text of the configuration dialog.
    virtual void SetStatus(const std::string& text) = 0;
    virtual void ShowSeeks(const SeekList& seeks) = 0;
};

// The connection to the server and the login's pause timer.
class IcsConnectionPort {
public:
    virtual ~IcsConnectionPort() = default;
    virtual void Send(const std::string& text) = 0;
    // One shot: the session's OnLoginTimer runs after ms milliseconds; a new start replaces it.
    virtual void StartLoginTimer(int ms) = 0;
    virtual void StopLoginTimer() = 0;
};

}  // namespace quendric
