#pragma once

#include "core/ChessGame.h"
#include "games/GameFilePorts.h"
#include "notation/GameLoadScript.h"

#include <functional>
#include <memory>

namespace quendric {

// Plays a load script on the game. Each wait of the script becomes a timer of the Interval:
// Run returns at the first wait, and the timer's Step plays on, so that the window stays
// responsive. With an interval of 0 the whole script runs straight through inside Run.
class GameScriptPlayer {
public:
    GameScriptPlayer(ChessGame& game, GameLoadTimerPort& timer) : m_game(game), m_timer(timer) {}

    // Starts the script; a script still running is dropped first. done runs after the last step.
    void Run(std::unique_ptr<GameLoadScript> script, int intervalMs, std::function<void()> done);
    // Called by the timer when a wait is over.
    void Step();
    // Drops the running script without calling its done.
    void Cancel();
    bool IsRunning() const { return m_script != nullptr; }

private:
    void PlayOn();
    void Play(const GameLoadStep& step);

    ChessGame& m_game;
    GameLoadTimerPort& m_timer;
    std::unique_ptr<GameLoadScript> m_script;
    std::function<void()> m_done;
    int m_intervalMs = 0;
    bool m_waiting = false;
};

}  // namespace quendric
