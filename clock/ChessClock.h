#pragma once

#include "clock/TimeControl.h"

#include <cstdint>
#include <string>

namespace quendric {

// What an engine is told of the chess clock before it thinks.
struct ClockTimes {
    std::int64_t whiteMs = 0;
    std::int64_t blackMs = 0;
    std::int64_t incrementMs = 0;
    // Moves to the next period of the side to move, 0 when the control has none.
    int movesToGo = 0;
};

// A two-sided chess clock in milliseconds. At most one side runs; the caller says which (the side
// to move while the game is on) and hands over after each move. Times are computed from the
// moments the caller gives, so a late tick of a timer loses nothing.
class ChessClock {
public:
    enum Side { kWhiteSide = 0, kBlackSide = 1, kNeither = -1 };

    // A classical control (moves in a period, an increment after each move) or a time per move;
    // a clock without a control keeps no time.
    void SetControl(const TimeControl& control) { m_control = control; }
    const TimeControl& Control() const { return m_control; }

    // Both sides to their starting time, nobody running, no moves counted.
    void Reset();
    // Runs side (or nobody) from now on; the side that ran until now is charged its time.
    void Run(Side side, std::int64_t nowMs);
    Side Running() const { return m_running; }
    // side has made a move at nowMs: its time is charged, then the increment, the next period or
    // the next move's time is given to it. The clock stops; Run the next side.
    void CompleteMove(Side side, std::int64_t nowMs);

    // side has ms left from nowMs on (a side given its time back); a running side runs on from it.
    void SetRemainingMs(Side side, std::int64_t ms, std::int64_t nowMs);
    // What side has left at nowMs; never below zero.
    std::int64_t RemainingMs(Side side, std::int64_t nowMs) const;
    // The side running whose time is up at nowMs, or kNeither.
    Side Flagged(std::int64_t nowMs) const;
    // Moves side has to make in the current period (conventional control with a move count), or 0.
    int MovesToGo(Side side) const;
    // The increment side gets after each move.
    std::int64_t IncrementMs() const;

    // The time each side starts with: the first period, or the time of one move.
    std::int64_t StartMs() const;

    // "h:m:s" as the status bar shows clocks, with tenths below ten seconds ("0:0:9.4").
    static std::string Text(std::int64_t ms);

private:
    TimeControl m_control = TimeControl::Classical(40, 5 * 60 * 1000, 0);
    std::int64_t m_remainingMs[2] = {0, 0};
    int m_moves[2] = {0, 0};
    Side m_running = kNeither;
    std::int64_t m_runningSinceMs = 0;
};

}  // namespace quendric
