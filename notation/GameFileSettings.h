#pragma once

namespace quendric {

// The settings that reading and writing game files consult; the window keeps them up to date.
struct GameFileSettings {
    // SaveWithComments: move comments go into PGN and the last comment into EPD.
    bool saveWithComments = false;
    // EvalComments: comments that hold an engine's evaluation ("+0.35/18 1.2s") go into PGN even
    // without SaveWithComments.
    bool saveEvaluations = false;
    // PGNMailFormat: no space after move numbers.
    bool pgnMailFormat = false;
    // Interval: seconds between the moves of a loaded game.
    int intervalSeconds = 0;
};

}  // namespace quendric
