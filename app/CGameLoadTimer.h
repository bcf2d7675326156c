#pragma once

#include "games/GameFilePorts.h"

#include <QTimer>

#include <functional>

namespace quendric {

// The wait between two moves of a loaded game as a one-shot timer of the user-interface
// thread, so that the window goes on reacting; and the wait cursor while a load runs.
class CGameLoadTimer : public quendric::GameLoadTimerPort {
public:
    // step runs when a wait is over; restartClock starts the one-second clock timers again.
    CGameLoadTimer(std::function<void()> step, std::function<void()> restartClock);
    ~CGameLoadTimer() override;

    void ScheduleStep(int ms) override;
    void CancelStep() override { m_timer.stop(); }
    void ShowWaitCursor(bool on) override;
    void RestartClockTimer() override;

    bool IsWaiting() const { return m_timer.isActive(); }
    bool ShowsWaitCursor() const { return m_bWaitCursor; }

private:
    QTimer m_timer;
    std::function<void()> m_step;
    std::function<void()> m_restartClock;
    bool m_bWaitCursor = false;
};

}  // namespace quendric
