/*
 * Forwards the peer handling's clock requests to a GameClock held by reference; it keeps no time
 * of its own, and the clock must outlive it.
 */
#pragma once

#include "clock/GameClock.h"
#include "net/PeerPorts.h"

namespace quendric {

// The peer handling's way to the two clocks.
class PeerClocksAdapter : public quendric::PeerClocksPort {
public:
    explicit PeerClocksAdapter(quendric::GameClock& clock) : m_clock(clock) {}

    void ZeroClocks() override { m_clock.ZeroForNewGame(); }
    void ResetForConnection() override { m_clock.ResetForConnection(); }
    void ApplyPause(bool paused) override { m_clock.SetPaused(paused, false); }

private:
    quendric::GameClock& m_clock;
};

}  // namespace quendric
