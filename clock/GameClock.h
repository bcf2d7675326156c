#pragma once

#include "core/ChessGame.h"
#include "core/EnginePort.h"
#include "core/GamePorts.h"
#include "clock/WallClockPort.h"

#include <cstdint>
#include <string>

namespace quendric {

// The two clocks of the status bar and Pause clock. The window's two one-second timers call
// ElapsedTick and CountdownTick; each does its work only while its display is the one that runs.
class GameClock {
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
    void MarkPaused(bool paused) { m_paused = paused; }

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
    void RefreshMessageLine();
    // 2 White, 1 Black, 0 nobody.
    int SideToMove() const;
    void TellWinBoard2Engine(const std::string& line);

    ChessGame& m_game;
    bool m_paused = true;
    GamePromptsPort& m_prompts;
    GameEventPort& m_events;
    SystemWallClock m_systemClock;
    const WallClockPort* m_wall = &m_systemClock;
    NullEnginePort m_noEngines;
    EnginePort* m_engines = &m_noEngines;
};

}  // namespace quendric
