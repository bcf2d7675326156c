/*
 * A repeating timer runs on the event loop being measured and notes the time of each tick. While
 * the loop is blocked no tick arrives, so the block shows as a gap.
 */
#include "tests/support/StallMeter.h"

#include "tests/support/ProcessProbe.h"

#include <algorithm>

namespace quendric::test {

StallMeter::StallMeter(int intervalMs) {
    m_timer.setInterval(intervalMs);
    // Qt's default coarse timers may shift their ticks, which would blur the gaps.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Tick(); });
    Reset();
    m_timer.start();
}

void StallMeter::Reset() {
    m_clock.start();
    m_lastTick = 0;
    m_longest = 0;
    m_peakKb = ResidentKb();
}

// Counts the gap still open: with the last tick at 10 ms and a call at 400 ms it gives at least
// 390.
qint64 StallMeter::LongestGapMs() const { return std::max(m_longest, m_clock.elapsed() - m_lastTick); }

void StallMeter::Tick() {
    const qint64 now = m_clock.elapsed();
    m_longest = std::max(m_longest, now - m_lastTick);
    m_lastTick = now;
    // Reading /proc at every tick would itself be the load measured.
    if (++m_ticks % 8 == 0) m_peakKb = std::max(m_peakKb, ResidentKb());
}

}  // namespace quendric::test
