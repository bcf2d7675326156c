#pragma once

#include "core/ChessGame.h"
#include "core/GamePorts.h"
#include "core/GameTags.h"
#include "games/ReplayPorts.h"

namespace quendric {

// Plays the recorded game back from its start, one move per timer tick, on this board and,
// through the game's events, on the peer's board and in the engines. With a peer connection
// Start only asks the peer; the peer handling starts the timer when the answer is yes.
class GameReplay {
public:
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 20;

    GameReplay(ChessGame& game, GamePromptsPort& prompts, GameEventPort& events, const GameTags& tags, ReplayTimerPort& timer,
               ReplayIntervalDialogPort& dialog);

    // View > Replay > Start, Stop and Pause.
    void StartCommand();
    void StopCommand();
    void PauseCommand();
    // One period of the replay timer.
    void Tick();
    // The peer accepted our request: the timer starts with the interval entered at Start.
    void StartTimer();

    // Where the replay stands; the game and the mouse ask through the session.
    const ReplayState& State() const { return m_state; }
    void SetRunning(bool running) { m_state.running = running; }
    // The position the replay has reached (Go to move, the peer's replay position).
    void SetStep(int step) { m_state.step = step; }
    // Running, editing off, the game at its start: what Start does before the timer, and what
    // the peer's acceptance does.
    void BeginFromFirstMove();

    // Seconds between two moves, as last entered in the dialog.
    int Interval() const { return m_nReplayInterval; }

private:
    ChessGame& m_game;
    GamePromptsPort& m_prompts;
    GameEventPort& m_events;
    const GameTags& m_tags;
    ReplayTimerPort& m_timer;
    ReplayIntervalDialogPort& m_dialog;
    int m_nReplayInterval = kMinInterval;
    ReplayState m_state;
};

}  // namespace quendric
