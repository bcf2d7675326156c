/*
 * Turns the peer handling's clock requests into changes of a GameClock that it does not own.
 */
#pragma once

#include "clock/GameClock.h"
#include "net/PeerPorts.h"

// The peer handling's way to the two clocks.
class PeerClocksBridge : public quendric::PeerClocks {
public:
    explicit PeerClocksBridge(quendric::GameClock& clock) : m_clock(clock) {}

    void ZeroClocks() override { m_clock.ZeroForNewGame(); }
    void ResetForConnection() override {
        m_clock.ZeroForNewGame();
        // Set after the zeroing, so the count is 0 whatever that call leaves in it.
        m_clock.m_nPausedSeconds = 0;
    }

private:
    quendric::GameClock& m_clock;
};
