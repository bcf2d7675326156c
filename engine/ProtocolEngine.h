#pragma once

#include "engine/EngineCommands.h"
#include "engine/EngineNotice.h"
#include "engine/EngineSettings.h"

#include <optional>
#include <string>

namespace quendric {

class EngineSide;

// What one engine side does in the protocol its engine speaks. The side keeps what every
// protocol shares (its link, the game, whether an answer is due) and checks that its engine
// reads before any of these is called; the protocol writes the lines and keeps its own record of
// what the engine holds.
class ProtocolEngine {
public:
    explicit ProtocolEngine(EngineSide& side) : m_side(side) {}
    virtual ~ProtocolEngine() = default;
    ProtocolEngine(const ProtocolEngine&) = delete;
    ProtocolEngine& operator=(const ProtocolEngine&) = delete;

    // The protocol numbers this object serves (WinBoard 1 and 2 share one).
    virtual bool Serves(int protocol) const = 0;

    // A freshly started engine, and one that stopped: nothing is known of its board.
    virtual void OnStarted() {}
    virtual void OnStopped() {}
    virtual void SendStartup(const EngineLevel& level) = 0;
    virtual void NewGame() = 0;
    // The position on the board, which an engine can take, replaces whatever it had.
    virtual void SetPosition(const std::string& fen) = 0;
    // A move was made by someone else than this engine (previousFen may be empty).
    virtual void OnMovePlayed(const std::string& previousFen, const std::string& moveText) = 0;
    // This engine's own move was played: it is on its board already (positionKey: after it).
    virtual void OnOwnMovePlayed(const std::string& positionKey) { (void)positionKey; }
    // Stop thinking and forget the position.
    virtual void Halt() = 0;
    // Move Now while an answer for this very position is due, and while none is.
    virtual void HurryAnswer() {}
    virtual void MoveNow() = 0;
    // A move line arrived: false when it cannot be an answer to the latest request.
    virtual bool AcceptsAnswer() = 0;
    virtual void OnMoveRefused() {}
    virtual void OnPong(const std::string& number) { (void)number; }
    virtual void OnIllegalMove() {}
    // Analysis: the engine thinks about fen without end and without playing; a second call
    // moves it to another position. Stop gives false when no analysis ran.
    virtual void StartAnalysis(const std::string& fen) { (void)fen; }
    virtual bool StopAnalysis() { return false; }
    // The position (FEN) whose search the engine's thinking lines belong to now; nothing when
    // they may still be of an older search, or no search runs.
    virtual std::optional<std::string> SearchedFen() const { return std::nullopt; }
    // Lines that make the engine think of count principal variations at once; none when the
    // engine offers no such option.
    virtual CommandLines MultiPvCommands(int count) const {
        (void)count;
        return {};
    }

    // The lines of the menus' toggles and dialogs, and of a chess server's clock.
    virtual CommandLines PonderCommands(bool on) const = 0;
    virtual CommandLines LevelCommands(const EngineLevel& level) const = 0;
    virtual CommandLines TimeControlCommands(const TimeControlValues& values) const = 0;
    virtual CommandLines ClockTimeCommands(int ownSeconds, int otherSeconds) const = 0;

    // What the engine is told when the game ended by the rules (nothing by default: it is
    // simply not asked to move again).
    virtual CommandLines GameEndCommands(const std::string& result, const std::string& reason) const {
        (void)result;
        (void)reason;
        return {};
    }

    // One line of the engine's output, classified as this protocol reads it.
    virtual EngineNotice ReadLine(const std::string& line) const = 0;

protected:
    EngineSide& m_side;
};

}  // namespace quendric
