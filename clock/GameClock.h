#pragma once

#include "core/ChessGame.h"
#include "core/EnginePort.h"
#include "core/GamePorts.h"
#include "clock/ChessClock.h"
#include "clock/WallClockPort.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quendric {

// The two clocks of the status bar and Pause clock. The window's two one-second timers call
// ElapsedTick and CountdownTick; each does its work only while its display is the one that runs.
// With the chess clock on (Preferences) neither runs: the window's tenth-of-a-second timer calls
// FineTick, only the side to move's clock runs, and a side whose time is up loses. The clock
// hears of moves as a listener of the game's events, before the engines do, so that an engine
// asked to move is told the times after the increment.
class GameClock : public GameEventPort {
public:
    static constexpr int kWhiteClockPane = 3;
    static constexpr int kBlackClockPane = 5;

    GameClock(ChessGame& game, GamePromptsPort& prompts, GameEventPort& events);

    void SetWallClock(const WallClockPort* clock) { m_wall = clock != nullptr ? clock : &m_systemClock; }
    void SetEnginePort(EnginePort* port) { m_engines = port != nullptr ? port : &m_noEngines; }

    // Board reset: both counters to the conventional time (to zero for the elapsed display), the
    // start time now, no paused seconds.
    void Reset();
    // New game: both counters 0 and the start time now, before the board is reset.
    void ZeroForNewGame();
    // A new connection: as New game, and no paused seconds.
    void ResetForConnection();
    // The countdown display runs after an ICS login, or in the conventional and exact modes.
    bool CountdownRuns() const;
    void ElapsedTick();
    void CountdownTick();
    // Edit > Manual Edit > Pause clock: the pause turned over and told to the peer.
    void PauseClockCommand();
    // The game paused or started, by Pause clock or by the peer's record: the status line
    // (logged when log is true) and the WinBoard 2 engine's "pause" or "resume".
    void SetPaused(bool paused, bool log);
    // Whether the game is paused; a game starts paused.
    bool IsPaused() const { return m_paused; }
    // The flag alone, without the status line or a word to the engines (engine commands that
    // tell the peer themselves).
    void MarkPaused(bool paused) {
        m_paused = paused;
        SyncChessClock();
    }

    // The chess clock on or off; either way the clocks start again from the time control.
    void SetChessClock(bool on);
    bool ChessClockOn() const { return m_chessClockOn; }
    // The time control of the chess clock: at once while no move has been made, else from the
    // next reset.
    void SetClockControl(const TimeControl& control);
    const TimeControl& Control() const { return m_chess.Control(); }
    void FineTick();
    // The times for an engine: only while the chess clock keeps the game's time.
    std::optional<ClockTimes> EngineTimes() const;
    // What side (2 White, 1 Black) has left on the chess clock now.
    std::int64_t RemainingMs(int color) const;
    // Moves change the chess clock's side (and give the increment); anything else that changes
    // the side to move or the pause only changes which clock runs. The first Undo after a flag
    // gives the flagged side back the time it had at the undone move, so that the reopened game
    // goes on instead of ending again at once.
    void Dispatch(const GameEvent& event, Origin origin) override;

    // "%d:%d:%d": hours modulo 24, minutes and seconds modulo 60, no leading zeros.
    static std::string ClockText(std::int64_t seconds);

    int m_nWhiteSeconds = 0;
    int m_nBlackSeconds = 0;
    std::int64_t m_tGameStart = 0;
    int m_nPausedSeconds = 0;
    int m_nTickCount = 0;
    // Time control: 1 conventional, 2 exact seconds per move, 3 incremental.
    int m_nTimeControlMode = 1;
    int m_nConventionalMinutes = 5;
    // Set by the chess-server login and kept for the run.
    bool m_bIcsLoggedIn = false;

private:
    // The chess clock counts: it is on, and no chess server keeps the time.
    bool ChessClockCounts() const { return m_chessClockOn && !m_bIcsLoggedIn; }
    void ResetChessClock();
    // Runs the clock of the side to move, or none while paused or after the end.
    void SyncChessClock();
    void ShowChessClocks();
    void RefreshMessageLine();
    // 2 White, 1 Black, 0 nobody.
    int SideToMove() const;
    void TellWinBoard2Engine(const std::string& line);
    // Both sides' times right after the move at index was played on the chess clock.
    void RememberTimesAfter(int index);
    void GiveFlaggedSideItsTimeBack();

    ChessGame& m_game;
    bool m_paused = true;
    GamePromptsPort& m_prompts;
    GameEventPort& m_events;
    SystemWallClock m_systemClock;
    const WallClockPort* m_wall = &m_systemClock;
    NullEnginePort m_noEngines;
    EnginePort* m_engines = &m_noEngines;
    bool m_chessClockOn = false;
    ChessClock m_chess;
    // By history index: the times after each move played on the chess clock (none for moves read
    // from a file or the chess server).
    std::vector<std::optional<std::array<std::int64_t, 2>>> m_timesAfterMove;
    // The side whose flag fell, until the next Undo or reset.
    ChessClock::Side m_flagged = ChessClock::kNeither;
};

}  // namespace quendric
