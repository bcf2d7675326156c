/*
 * Passes the time-control choices made for the engines straight on to the game's own clock,
 * keeping no copy of them; only a reference is held, so the GameClock must outlive this object.
 */
#pragma once

#include "clock/GameClock.h"
#include "engine/EnginePorts.h"

namespace quendric {

// The Time Control dialog's effect on the game's clocks.
class GameClockForEngines : public EngineClockPort {
public:
    explicit GameClockForEngines(GameClock& clock) : m_clock(clock) {}
    void SetTimeControlMode(int mode) override { m_clock.m_nTimeControlMode = mode; }
    void SetConventionalMinutes(int minutes) override { m_clock.m_nConventionalMinutes = minutes; }
    void SetClockControl(const TimeControlValues& values) override { m_clock.SetClockControl(TimeControlOf(values)); }

private:
    GameClock& m_clock;
};

}  // namespace quendric
