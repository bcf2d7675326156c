#pragma once

#include <string>

namespace quendric {

// What the engines remember of the game between two of its events: the position after the last
// event (to tell a plain next move from any other change) and the position the history starts
// from. Both are only candidates: the board may change without an event, so each is used only
// when the recorded moves lead from it to the board.
struct GameTrack {
    std::string lastFen;
    int lastIndex = -2;
    // Empty while not known.
    std::string startFen;
};

}  // namespace quendric
