#pragma once

#include "clock/ChessClock.h"
#include "core/Position.h"
#include "engine/ProtocolEngine.h"

#include <cstdint>
#include <string>

namespace quendric {

// The command texts and the line reader of WinBoard 1 and 2 engines.
namespace xboard {

// WinBoard 1: "xboard"; WinBoard 2 also "protover 2".
CommandLines HandshakeCommands(int protocol);
// The handshake, then the level line.
CommandLines StartupCommands(int protocol, const EngineLevel& level);
// "level %d %d %d": moves per control, minutes, increment.
std::string LevelCommand(const EngineLevel& level);
// A classical control: "level MOVES BASE INC", the base in minutes ("1:30" with seconds), the
// increment in seconds ("0.5" with a fraction); a time per move: "st S". None for no control.
CommandLines TimeControlCommands(const TimeControl& control);
std::string LevelCommand(int moves, std::int64_t baseMs, std::int64_t incrementMs);
// "st S": seconds a move, with a fraction where there is one.
std::string SearchTimeCommand(std::int64_t ms);
std::string DepthCommand(int depth);
std::string NodesPerSecondCommand(std::int64_t nodes);
// "option NAME=VALUE".
std::string OptionCommand(const std::string& name, const std::string& value);
std::string PingCommand(int number);
// "accepted NAME", the answer to a feature.
std::string AcceptedCommand(const std::string& feature);
// A move as the engine reads it: its coordinate text, after "usermove " when it asked for that.
std::string MoveCommand(Move move, bool userMovePrefix);
// "time" and "otim" in centiseconds: the engine's own time, then its opponent's.
CommandLines ClockCommands(std::int64_t ownMs, std::int64_t otherMs);
std::string NewCommand();
std::string ForceCommand();
std::string GoCommand();
// "post": the engine shows its thinking.
std::string PostCommand();
// "hard" (ponder on the opponent's time) or "easy".
std::string PonderModeCommand(bool on);
// The lines that set a position on an engine already in force mode after "new": "setboard"
// when the engine declared it, else the edit sequence.
CommandLines PositionInForceMode(const Position& position, bool engineHasSetboard);
// The WinBoard 1 way to set a position: "new", "force", "a2a3" when Black is to move, "edit",
// "#", one "Ke1"-style line per piece with "c" at every change of colour, ".".
CommandLines EditCommands(const std::string& fen);
// A position that leaves the engine in force mode: "force" and "setboard <fen>" when the engine
// declared setboard=1, else the edit sequence.
CommandLines SetBoardCommands(const std::string& fen, bool engineHasSetboard);
// On: "hard", "post"; off: "nopost", "easy".
CommandLines PonderCommands(bool on);
// On: "analyze"; off: "exit".
CommandLines AnalyzeCommands(bool on);
// By the dialog's mode: "level %d %d 0", "st %d" or "level 0 %d %d".
CommandLines TimeControlCommands(const TimeControlValues& values);
// "time" and "otim" in centiseconds: the engine's own time, then its opponent's.
CommandLines ClockTimeCommands(int ownSeconds, int otherSeconds);
// "time" and "otim" in centiseconds from the chess clock, for the engine playing color.
CommandLines ChessClockCommands(const ClockTimes& times, int color);

// "move X" and the numbered "N. ... X" (the form may stand anywhere after the start of the
// line), "feature ...", "pong N", and the lines both protocols share.
EngineNotice ReadLine(int side, const std::string& line);

}  // namespace xboard

// A WinBoard engine's side. The engine keeps a board of its own and plays one colour unless it
// is in force mode, so the side keeps a record of both; a ping after every interrupted search
// marks the moves that were already on their way as late.
class XboardEngine : public ProtocolEngine {
public:
    // The engine's own settling time after "xboard" before more commands reach it.
    static constexpr int kSettleMs = 150;

    explicit XboardEngine(EngineSide& side) : ProtocolEngine(side) {}

    bool Serves(int protocol) const override { return IsWinBoard(protocol); }
    void OnStarted() override;
    void OnStopped() override;
    void SendStartup(const EngineLevel& level) override;
    void NewGame() override;
    void SetPosition(const std::string& fen) override;
    void OnMovePlayed(const std::string& previousFen, const std::string& moveText) override;
    void OnOwnMovePlayed(const std::string& positionKey) override;
    void Halt() override;
    void MoveNow() override;
    bool AcceptsAnswer() override { return m_nAwaitedPong == 0; }
    void OnMoveRefused() override;
    void OnPong(const std::string& number) override;
    void OnIllegalMove() override;
    void StartAnalysis(const std::string& fen) override;
    bool StopAnalysis() override;
    // xboard lines carry no mark of their search: they are taken as of the board's position
    // while the engine analyses it or thinks about its move there.
    std::optional<std::string> SearchedFen() const override;

    // "result 1-0 {White mates}": the engine stops thinking and knows the game is over.
    CommandLines GameEndCommands(const std::string& result, const std::string& reason) const override {
        return {"result " + result + " {" + reason + "}"};
    }
    CommandLines PonderCommands(bool on) const override { return xboard::PonderCommands(on); }
    CommandLines LevelCommands(const EngineLevel& level) const override { return {xboard::LevelCommand(level)}; }
    CommandLines TimeControlCommands(const TimeControlValues& values) const override {
        return xboard::TimeControlCommands(values);
    }
    CommandLines ClockTimeCommands(int ownSeconds, int otherSeconds) const override {
        return xboard::ClockTimeCommands(ownSeconds, otherSeconds);
    }
    EngineNotice ReadLine(const std::string& line) const override;

private:
    void StartThinking();
    // "time" and "otim" from the chess clock, when it keeps the game's time.
    void TellClock();
    void Ping();

    // What the engine holds: the position (as PositionKey), force mode and the colour it plays.
    // In analyze mode; and whether "post" was sent, which makes the engine show its thinking.
    bool m_bAnalysing = false;
    bool m_bPosted = false;
    bool m_bKnown = false;
    std::string m_strKnownPosition;
    bool m_bForce = false;
    int m_nPlays = 0;
    // Moves are late until the engine answers this ping.
    int m_nAwaitedPong = 0;
    // One new start per position after a refused move, so a confused engine cannot loop.
    std::string m_strRetriedPosition;
};

}  // namespace quendric
