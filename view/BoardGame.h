#pragma once

#include "clock/GameClock.h"
#include "core/ChessGame.h"
#include "core/GameEvent.h"
#include "notation/GameEndJudge.h"
#include "notation/MoveWriter.h"
#include "view/DisplayRelay.h"
#include "view/PromptRelay.h"
#include "view/ViewGameHooks.h"

namespace quendric {

// The game the board shows: the game itself, its clock and its move text, built on ports that
// the board view plugs itself into (prompts, display, clock timers), and the hub of its events
// that the session adds the listeners to. Until a view is attached, what would be shown goes nowhere.
class BoardGame {
public:
    BoardGame();
    BoardGame(const BoardGame&) = delete;
    BoardGame& operator=(const BoardGame&) = delete;

    ChessGame& Game() { return m_game; }
    const ChessGame& Game() const { return m_game; }
    GameClock& Clock() { return m_clock; }
    GameMoveWriter& MoveWriter() { return m_moveWriter; }
    PromptRelay& Prompts() { return m_prompts; }
    GameEventHub& Events() { return m_events; }
    DisplayRelay& Display() { return m_display; }
    ViewGameHooks& Hooks() { return m_hooks; }
    // The game's tree of moves: variations, comments and marks.
    GameTree& Tree() { return m_game.Moves(); }
    // The view is going: prompts, display and its part in a reset go nowhere from now on.
    void DetachView();

private:
    NullPrompts m_noPrompts;
    PromptRelay m_prompts{m_noPrompts};
    GameEventHub m_events;
    DisplayRelay m_display;
    ViewGameHooks m_hooks;
    ChessGame m_game;
    GameMoveWriter m_moveWriter;
    GameEndJudge m_endJudge;
    GameClock m_clock;
};

}  // namespace quendric
