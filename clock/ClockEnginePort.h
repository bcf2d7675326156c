#pragma once

#include <string>

namespace quendric {

// What Pause clock needs of the engines: which side is played by a WinBoard 2 engine, and a
// way to write it a line. The engine layer implements it; until then nothing is an engine.
class ClockEnginePort {
public:
    virtual ~ClockEnginePort() = default;
    // The side (2 White, 1 Black) is an engine side whose engine speaks WinBoard version 2.
    virtual bool IsWinBoard2Side(int color) const = 0;
    virtual void WriteLine(int color, const std::string& line) = 0;
};

class NullClockEnginePort : public ClockEnginePort {
public:
    bool IsWinBoard2Side(int) const override { return false; }
    void WriteLine(int, const std::string&) override {}
};

}  // namespace quendric
