/*
 * Handles the clock and the notice first, then passes each event on to the other hooks.
 */
#include "view/ViewGameHooks.h"

#include <utility>

namespace quendric {

ViewGameHooks::ViewGameHooks(GameClock& clock, std::function<void()> restartClockTimers)
    : m_clock(clock), m_restartClockTimers(std::move(restartClockTimers)) {}

void ViewGameHooks::OnResetBoard() {
    m_notice->ClearOpponentMoved();
    m_clock.Reset();
    if (m_restartClockTimers) m_restartClockTimers();
    m_other->OnResetBoard();
}

void ViewGameHooks::OnGameEnded(const GameEnd& end) {
    // Read before the clock is paused: a clock already paused by then stays paused when the game
    // is reopened.
    m_bPausedByEnd = !m_clock.IsPaused();
    m_clock.MarkPaused(true);
    m_other->OnGameEnded(end);
}

void ViewGameHooks::OnGameReopened() {
    if (m_bPausedByEnd) m_clock.MarkPaused(false);
    m_bPausedByEnd = false;
    m_other->OnGameReopened();
}

}  // namespace quendric
