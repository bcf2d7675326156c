#pragma once

// A side's accuracy over a game and its average centipawn loss, averaged as Lichess does
// (lichess-org/lila modules/analyse/src/main/AccuracyPercent.scala, gameAccuracy, and
// AccuracyCP.scala): each move's accuracy, weighted by how much the win percentage swings
// around it, and the mean of that weighted mean and the harmonic mean.

#include <optional>
#include <vector>

#include "core/ChessValues.h"
#include "review/ReviewScore.h"

namespace quendric {

// One move as the averages see it.
struct ScoredMove {
    Color mover = Color::White;
    bool counted = true;  // false for a move that is not judged (a book move, a side not asked)
};

struct SideAccuracies {
    std::optional<double> white;
    std::optional<double> black;
};

// scores: the figures of the positions, White's view, one more than moves (the position before
// the first move first). A side with no counted move has no accuracy.
SideAccuracies GameAccuracies(const std::vector<EngineScore>& scores, const std::vector<ScoredMove>& moves);

// The mean, rounded, of the centipawns the counted moves of side lost (figures cut to the
// ceiling, a gain counting as no loss); nothing when the side has no counted move.
std::optional<int> AverageCentipawnLoss(const std::vector<EngineScore>& scores, const std::vector<ScoredMove>& moves,
                                        Color side);

}  // namespace quendric
