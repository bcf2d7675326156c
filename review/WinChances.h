#pragma once

// Lichess's published model of how likely a side is to win from an engine's figure, and how
// accurate a move is from the winning chances before and after it. The constants are Lichess's
// own, from lichess-org/lila modules/tree/src/main/WinPercent.scala (with the ceiling of
// scalachess's eval.scala) and modules/analyse/src/main/AccuracyPercent.scala.

#include "review/ReviewScore.h"

namespace quendric {

// Figures beyond ten pawns count as ten pawns, and every mate as a ten-pawn lead.
constexpr int kWinCentipawnCeiling = 1000;

// White's winning chances on [-1, +1] from a centipawn figure, without the ceiling (the move
// judgement asks them this way).
double WinningChances(int centipawns);

// White's win percentage on [0, 100]: the figure cut to the ceiling, a mate as the ceiling.
double WinPercentFromCentipawns(int centipawns);
double WinPercent(const EngineScore& score);

// The accuracy on [0, 100] of a move that took the mover's win percentage from before to after
// (both from the mover's point of view): 100 when it did not drop.
double MoveAccuracy(double winPercentBefore, double winPercentAfter);

// The figure as centipawns cut to the ceiling, a mate as the ceiling with its sign (what the
// average centipawn loss counts).
int CeiledCentipawns(const EngineScore& score);

}  // namespace quendric
