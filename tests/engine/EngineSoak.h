#pragma once

// Engine against engine, game after game on one board, with two scripted test engines that
// answer at once: White speaks UCI, Black the xboard protocol. Each game follows a fixed script
// chosen by its number, so that what was played can be checked against what the engines sent.

#include "tests/engine/EnginesHarness.h"

#include <string>
#include <vector>

namespace quendric::test {

struct ScriptedGame {
    std::vector<std::string> moves;  // both sides, coordinate text
    std::string result;              // claimed by the engine that plays the last move
};

class EngineSoak {
public:
    // The scripts, used round the list by game number.
    static const std::vector<ScriptedGame>& Games();
    static const ScriptedGame& Game(int number) { return Games()[number % Games().size()]; }

    // Starts the test engine (its file) on both sides and waits for their handshakes; false with
    // the reason in error.
    bool Start(const std::string& engineFile, std::string& error);
    // Plays game number (from 0) from a new game to its result; false with the reason in error.
    bool PlayGame(int number, std::string& error);

    EnginesHarness h;

private:
    int m_nResults = 0;
};

}  // namespace quendric::test
