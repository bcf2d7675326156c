#pragma once

// The small interfaces through which the engine logic reaches the engine processes, the game
// and the dialogs. The Qt layer implements them with QProcess and real dialogs; tests with
// scripts and records.

#include "clock/ChessClock.h"
#include "core/GameEvent.h"
#include "engine/EngineSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quendric {

// How an engine's process ended by itself: its exit status, or a crash (killed by a signal).
struct EngineEnd {
    bool crashed = false;
    int exitStatus = 0;
};

// One engine child process: its life, its input and its transcript.
class EngineProcessPort {
public:
    virtual ~EngineProcessPort() = default;
    // Starts the engine of a command line (an executable file, or such a file followed by its
    // arguments) in the engine's own folder. False when it could not be started.
    virtual bool Load(const std::string& commandLine) = 0;
    // The folder the next Load starts the engine in; empty: the program's own folder.
    virtual void SetWorkingFolder(const std::string& folder) { (void)folder; }
    // Why the last Load failed, in words for the user ("" after a Load that worked).
    virtual std::string LoadError() const = 0;
    // Output from here on is delivered as lines (output that came before is delivered first).
    virtual void StartReading() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsReading() const = 0;
    // One command line; dropped unless the engine is being read.
    virtual void WriteLine(const std::string& line) = 0;
    // Writes arriving during the next milliseconds wait and follow in order (an engine that
    // switches its input mode on "xboard" drops what arrives with it).
    virtual void HoldWrites(int milliseconds) = 0;
    // "quit", a short grace time, then the process is ended. Not loaded afterwards.
    virtual void Quit() = 0;
    virtual std::string CommandLine() const = 0;
};

// The game as an engine's protocol needs it: the position now, the moves that led there, the
// side to move, whether the game is over and the clocks.
class ProtocolGamePort {
public:
    virtual ~ProtocolGamePort() = default;
    // FEN of the board with the side to move, without a line end.
    virtual std::string CurrentFen() const = 0;
    // 2 White, 1 Black.
    virtual int SideToMove() const = 0;
    // The coordinate texts of the moves up to the current one; movesKnown false when the history
    // holds something else (a placement of manual editing).
    virtual std::vector<std::string> MovesSoFar(bool& movesKnown) const = 0;
    // The game ended by the rules: no side is asked to move.
    virtual bool IsGameOver() const = 0;
    // The times of the chess clock when it keeps the game's time (Preferences), else none.
    virtual std::optional<ClockTimes> ChessClockTimes() const { return std::nullopt; }
};

// Which sides engines play, and which of them only analyse.
class EngineSeatsPort {
public:
    virtual ~EngineSeatsPort() = default;
    virtual bool IsEngineSide(int color) const = 0;
    virtual void SetEngineSide(int color, bool on) = 0;
    virtual bool IsAnalyzeOnly(int color) const = 0;
    virtual void SetAnalyzeOnly(int color, bool on) = 0;
};

// Whom else the game is played with: a peer, a chess server, or nobody (a game watched).
class EngineSessionPort {
public:
    virtual ~EngineSessionPort() = default;
    // The turn value: the side to move without a peer, the local colour with one.
    virtual int TurnValue() const = 0;
    virtual bool PeerConnected() const = 0;
    virtual bool ObserverMode() const = 0;
    virtual bool IcsConnected() const = 0;
};

// What the window does for the engines: plays their moves, keeps their names and comments,
// passes their events on, redraws and logs.
class EngineWindowPort {
public:
    virtual ~EngineWindowPort() = default;
    virtual int HistoryIndex() const = 0;
    // The coordinate text of the move at the current history index (e2e4, e7e8q).
    virtual std::string CurrentMoveText() const = 0;
    // Plays an engine's move text for side as the board would; true when a move was made.
    virtual bool PlayEngineMove(const std::string& text, int side) = 0;
    virtual void SetGamePaused(bool paused) = 0;
    virtual void Dispatch(const GameEvent& event, Origin origin) = 0;
    // The White or Black tag of the game.
    virtual void SetPlayerName(int color, const std::string& name) = 0;
    // The comment of the move now on the board, and a new one for it.
    virtual std::string CurrentMoveComment() const { return {}; }
    virtual void SetCurrentMoveComment(const std::string& comment) { (void)comment; }
    virtual void Redraw() = 0;
    virtual void LogAction(const std::string& text) = 0;
};

// All of it, as the real game gives it to the engines' pair.
class EngineGamePort : public ProtocolGamePort,
                       public EngineSeatsPort,
                       public EngineSessionPort,
                       public EngineWindowPort {};

// What the Time Control dialog sets on the clocks: the display mode at once, the conventional
// minutes for the next reset.
class EngineClockPort {
public:
    virtual ~EngineClockPort() = default;
    virtual void SetTimeControlMode(int mode) = 0;
    virtual void SetConventionalMinutes(int minutes) = 0;
    // The whole control, for the chess clock.
    virtual void SetClockControl(const TimeControlValues& values) { (void)values; }
};

// The dialogs of the engine menus and of Edit > Levels and Edit > Time Control.
class EngineDialogsPort {
public:
    virtual ~EngineDialogsPort() = default;
    // What Load offers before its file dialog: the engine list. Listed: an engine was chosen
    // (its command and protocol are given); OtherFile: the file dialog is wanted; Cancelled;
    // NoList: there is no list to offer.
    enum class ListChoice { Listed, OtherFile, Cancelled, NoList };
    virtual ListChoice ChooseListedEngine(std::string& command, int& protocol) {
        (void)command;
        (void)protocol;
        return ListChoice::NoList;
    }
    // The open-file dialog (no filter). False on Cancel.
    virtual bool ChooseEngineFile(std::string& path) = 0;
    // "Engine configuration": protocol comes in as the one to preselect (kProtocolNotChosen for
    // none; OK is refused until one is chosen). A click sets protocol at once, kept also on
    // Cancel. False on Cancel.
    virtual bool ChooseProtocol(int color, int& protocol) = 0;
    // "Engine Options": the commands added, in order, on OK; nothing otherwise.
    virtual std::vector<std::string> EngineOptions(const std::string& optionsText) = 0;
    // "Engine Level": false on Cancel, level unchanged then.
    virtual bool EditLevel(EngineLevel& level) = 0;
    // "Time Control": a radio click sets values.mode at once (kept on Cancel) and calls
    // modeClicked with it; the other values change only on OK. False on Cancel.
    virtual bool EditTimeControl(TimeControlValues& values, const std::function<void(int)>& modeClicked) = 0;
};

}  // namespace quendric
