#pragma once

#include <cstdint>
#include <ctime>

namespace quendric {

// The time of day in whole seconds, behind an interface so that tests can set it.
class WallClockPort {
public:
    virtual ~WallClockPort() = default;
    virtual std::int64_t Now() const = 0;
};

class SystemWallClock : public WallClockPort {
public:
    std::int64_t Now() const override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

}  // namespace quendric
