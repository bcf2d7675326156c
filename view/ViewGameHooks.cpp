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

}  // namespace quendric
