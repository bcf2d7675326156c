#pragma once

#include "clock/GameClock.h"
#include "engine/EnginePorts.h"

namespace quendric {

// The chess clock's control from the Time Control dialog's values: moves in minutes, seconds for
// every move, or base minutes with an increment.
inline ClockControl ClockControlOf(const TimeControlValues& v) {
    ClockControl control;
    switch (v.mode) {
    case TimeControlValues::kExactSeconds:
        control.kind = ClockControl::Kind::PerMove;
        control.periodMs = static_cast<std::int64_t>(v.exactSeconds) * 1000;
        break;
    case TimeControlValues::kIncremental:
        control.kind = ClockControl::Kind::Increment;
        control.periodMs = static_cast<std::int64_t>(v.baseMinutes) * 60000;
        control.incrementMs = static_cast<std::int64_t>(v.incrementSeconds) * 1000;
        break;
    default:
        control.kind = ClockControl::Kind::Conventional;
        control.moves = v.moves;
        control.periodMs = static_cast<std::int64_t>(v.minutes) * 60000;
        break;
    }
    return control;
}

// The Time Control dialog's effect on the game's clocks.
class GameClockForEngines : public EngineClockPort {
public:
    explicit GameClockForEngines(GameClock& clock) : m_clock(clock) {}
    void SetTimeControlMode(int mode) override { m_clock.m_nTimeControlMode = mode; }
    void SetConventionalMinutes(int minutes) override { m_clock.m_nConventionalMinutes = minutes; }
    void SetClockControl(const TimeControlValues& values) override { m_clock.SetClockControl(ClockControlOf(values)); }

private:
    GameClock& m_clock;
};

}  // namespace quendric
