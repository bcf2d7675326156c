#pragma once

#include "clock/WallClockPort.h"

#include <cstdint>

namespace quendric::test {

// A time of day the test sets: now in seconds, and ms more for the chess clock's milliseconds.
class FakeWallClock : public WallClockPort {
public:
    std::int64_t Now() const override { return now; }
    std::int64_t NowMs() const override { return now * 1000 + ms; }
    // Moves the time on by this many milliseconds.
    void Pass(std::int64_t passedMs) {
        const std::int64_t total = NowMs() + passedMs;
        now = total / 1000;
        ms = total % 1000;
    }

    std::int64_t now = 1'000'000;
    std::int64_t ms = 0;
};

}  // namespace quendric::test
