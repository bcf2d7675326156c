#include "review/WinChances.h"

#include <algorithm>
#include <cmath>

namespace quendric {

namespace {

// Fitted by Lichess to its players' results (lila pull request 11148).
constexpr double kWinningChancesSlope = 0.00368208;

// Lichess's fit of accuracy against the drop in win percentage: a * exp(-k * drop) + b, and one
// point of allowance for the engine's own imprecision.
constexpr double kAccuracyScale = 103.1668100711649;
constexpr double kAccuracyDecay = 0.04354415386753951;
constexpr double kAccuracyOffset = -3.166924740191411;
constexpr double kAccuracyAllowance = 1.0;

int Ceiled(int centipawns) { return std::clamp(centipawns, -kWinCentipawnCeiling, kWinCentipawnCeiling); }

}  // namespace

double WinningChances(int centipawns) {
    const double chances = 2.0 / (1.0 + std::exp(-kWinningChancesSlope * centipawns)) - 1.0;
    return std::clamp(chances, -1.0, 1.0);
}

double WinPercentFromCentipawns(int centipawns) { return 50.0 + 50.0 * WinningChances(Ceiled(centipawns)); }

double WinPercent(const EngineScore& score) { return WinPercentFromCentipawns(CeiledCentipawns(score)); }

double MoveAccuracy(double winPercentBefore, double winPercentAfter) {
    if (winPercentAfter >= winPercentBefore) return 100.0;
    const double drop = winPercentBefore - winPercentAfter;
    const double raw = kAccuracyScale * std::exp(-kAccuracyDecay * drop) + kAccuracyOffset + kAccuracyAllowance;
    return std::clamp(raw, 0.0, 100.0);
}

int CeiledCentipawns(const EngineScore& score) {
    if (score.IsMate()) return score.MateSign() * kWinCentipawnCeiling;
    return Ceiled(score.value);
}

}  // namespace quendric
