#pragma once

#include "core/GameEvent.h"

#include <cstdint>
#include <string>

namespace quendric {

// What the rest of the program asks of the two engines: the commands a game event means to
// them, whether a side is played by an engine speaking WinBoard version 2, and a way to write an
// engine one line. The engine room implements it; until an engine is loaded nothing is there.
class EnginePort : public GameEventPort {
public:
    // Dispatch (of GameEventPort): the commands that a game event means to the engines.

    // The side (2 White, 1 Black) is played by an engine that speaks WinBoard version 2.
    virtual bool IsWinBoard2Side(int color) const = 0;
    virtual void WriteLine(int color, const std::string& line) = 0;
    // The side is given to an engine (Engine > As engine), and whether that engine only
    // analyses, so that the side is still moved by hand.
    virtual bool IsEngineSide(int color) const = 0;
    virtual bool IsAnalyzeOnly(int color) const = 0;
};

class NullEnginePort : public EnginePort {
public:
    void Dispatch(const GameEvent&, Origin) override {}
    bool IsWinBoard2Side(int) const override { return false; }
    void WriteLine(int, const std::string&) override {}
    bool IsEngineSide(int) const override { return false; }
    bool IsAnalyzeOnly(int) const override { return false; }
};

}  // namespace quendric
