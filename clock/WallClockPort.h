#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace quendric {

// The time of day in whole seconds, behind an interface so that tests can set it.
class WallClockPort {
public:
    virtual ~WallClockPort() = default;
    virtual std::int64_t Now() const = 0;
    // Milliseconds for the chess clock; only differences count.
    virtual std::int64_t NowMs() const { return Now() * 1000; }
};

class SystemWallClock : public WallClockPort {
public:
    std::int64_t Now() const override { return static_cast<std::int64_t>(std::time(nullptr)); }
    // A steady clock: setting the time of day does not move the chess clock.
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace quendric
