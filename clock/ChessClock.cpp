/*
 * Keeps the remaining time of two sides, of which at most one runs, from timestamps the caller
 * passes in. The stored time of the running side dates from m_runningSinceMs; RemainingMs
 * subtracts what has passed since, and Run writes that back before it switches. CompleteMove stops
 * the mover and adds what the time control grants, so the caller starts the other side with Run.
 */
#include "clock/ChessClock.h"

#include <algorithm>
#include <cstdio>

namespace quendric {

void ChessClock::Reset() {
    m_remainingMs[kWhiteSide] = m_remainingMs[kBlackSide] = StartMs();
    m_moves[kWhiteSide] = m_moves[kBlackSide] = 0;
    m_running = kNeither;
}

void ChessClock::Run(Side side, std::int64_t nowMs) {
    // Must come before the two assignments below, which discard the old side and its starting
    // time.
    if (m_running != kNeither) m_remainingMs[m_running] = RemainingMs(m_running, nowMs);
    m_running = side;
    m_runningSinceMs = nowMs;
}

void ChessClock::CompleteMove(Side side, std::int64_t nowMs) {
    if (side == kNeither) return;
    // The time used is settled first, so the increment is added to what was really left.
    if (m_running == side) Run(kNeither, nowMs);
    std::int64_t& left = m_remainingMs[side];
    ++m_moves[side];
    switch (m_control.kind) {
    case TimeControl::Kind::PerMove:
        left = m_control.perMoveMs;
        break;
    case TimeControl::Kind::Classical:
        left += m_control.incrementMs;
        // With 40 moves to a period, the base time is added again after moves 40, 80 and so on.
        if (m_control.moves > 0 && m_moves[side] % m_control.moves == 0) left += m_control.baseMs;
        break;
    default:
        break;
    }
}

void ChessClock::SetRemainingMs(Side side, std::int64_t ms, std::int64_t nowMs) {
    if (side == kNeither) return;
    m_remainingMs[side] = std::max<std::int64_t>(0, ms);
    // Without a new starting time, the time already run would be taken off the new value.
    if (side == m_running) m_runningSinceMs = nowMs;
}

std::int64_t ChessClock::RemainingMs(Side side, std::int64_t nowMs) const {
    if (side == kNeither) return 0;
    std::int64_t left = m_remainingMs[side];
    // A clock set back while running charges nothing for the time that did not pass.
    if (side == m_running) left -= std::max<std::int64_t>(0, nowMs - m_runningSinceMs);
    return std::max<std::int64_t>(0, left);
}

ChessClock::Side ChessClock::Flagged(std::int64_t nowMs) const {
    if (m_running != kNeither && RemainingMs(m_running, nowMs) == 0) return m_running;
    return kNeither;
}

int ChessClock::MovesToGo(Side side) const {
    if (m_control.kind != TimeControl::Kind::Classical || m_control.moves <= 0 || side == kNeither) return 0;
    // With 40 moves to a period: 40 before the first move, 1 after 39, and 40 again after the
    // 40th.
    return m_control.moves - m_moves[side] % m_control.moves;
}

std::int64_t ChessClock::IncrementMs() const {
    return m_control.kind == TimeControl::Kind::Classical ? m_control.incrementMs : 0;
}

std::int64_t ChessClock::StartMs() const {
    switch (m_control.kind) {
    case TimeControl::Kind::Classical: return m_control.baseMs;
    case TimeControl::Kind::PerMove: return m_control.perMoveMs;
    default: return 0;
    }
}

std::string ChessClock::Text(std::int64_t ms) {
    if (ms < 0) ms = 0;
    char text[64];
    if (ms < 10000) {
        // Tenths are cut, not rounded: 0.05 s left is not shown as a tenth still there.
        std::snprintf(text, sizeof text, "0:0:%d.%d", static_cast<int>(ms / 1000), static_cast<int>(ms / 100 % 10));
        return text;
    }
    const std::int64_t seconds = ms / 1000;
    // Fields are not padded: 3725000 ms gives "1:2:5".
    std::snprintf(text, sizeof text, "%d:%d:%d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return text;
}

}  // namespace quendric
