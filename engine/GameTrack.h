#pragma once

#include <string>

namespace quendric {

// What the engines remember of the game between two of its events: the position after the last
// event (to tell a plain next move from any other change) and the position the history starts
// from. A change made without an event (a board reset, the steps of a file writer) makes the
// last position unknown, so the next event tells the engines the whole position.
struct GameTrack {
    std::string lastFen;
    int lastIndex = -1;
    bool lastValid = false;
    // Empty while not known.
    std::string startFen;
};

}  // namespace quendric
