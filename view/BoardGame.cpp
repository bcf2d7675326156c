#include "view/BoardGame.h"

namespace quendric {

BoardGame::BoardGame()
    : m_hooks(m_clock, {}),
      m_game(m_prompts, m_events, m_display, m_hooks),
      m_moveWriter(m_game),
      m_clock(m_game, m_prompts, m_events) {
    m_game.SetMoveTextWriter(&m_moveWriter);
    m_game.SetGameEndJudge(&m_endJudge);
    // First of the listeners: the chess clock has handed over before an engine is asked to move.
    m_events.Add(m_clock);
}

void BoardGame::DetachView() {
    m_prompts.SetTarget(m_noPrompts);
    m_display.SetTarget(nullptr);
    m_hooks.SetRestartClockTimers({});
    m_hooks.SetNotificationPort(nullptr);
}

}  // namespace quendric
