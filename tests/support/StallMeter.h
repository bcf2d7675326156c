#pragma once

// Measures how well the event loop keeps answering while something heavy goes on: a timer of a
// few milliseconds notes the longest gap between its ticks, and the highest resident memory seen.

#include <QElapsedTimer>
#include <QTimer>

namespace quendric::test {

class StallMeter {
public:
    explicit StallMeter(int intervalMs = 5);

    // Starts measuring afresh from now.
    void Reset();
    // The longest time between two ticks (or since the last one), in milliseconds.
    qint64 LongestGapMs() const;
    // The highest resident memory of this process seen at a tick, in kilobytes.
    long PeakResidentKb() const { return m_peakKb; }

private:
    void Tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
    long m_peakKb = 0;
    int m_ticks = 0;
};

}  // namespace quendric::test
