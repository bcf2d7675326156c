/*
 * Spaces out the steps of a game load without blocking the event loop. Each ScheduleStep leads to
 * at most one call of the step callback, so a load goes on only if another step is scheduled.
 */
#include "app/CGameLoadTimer.h"

#include <QCursor>
#include <QGuiApplication>

namespace quendric {

CGameLoadTimer::CGameLoadTimer(std::function<void()> step, std::function<void()> restartClock)
    : m_step(std::move(step)), m_restartClock(std::move(restartClock)) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_step) m_step();
    });
}

// Otherwise a load cut short would leave the application's wait cursor on.
CGameLoadTimer::~CGameLoadTimer() { ShowWaitCursor(false); }

// Starting a running timer begins its wait anew, so two steps never queue up.
void CGameLoadTimer::ScheduleStep(int ms) { m_timer.start(ms); }

void CGameLoadTimer::ShowWaitCursor(bool on) {
    // Set and restored in pairs: the application keeps a stack of override cursors.
    if (on == m_bWaitCursor) return;
    m_bWaitCursor = on;
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void CGameLoadTimer::RestartClockTimer() {
    if (m_restartClock) m_restartClock();
}

}  // namespace quendric
