/*
 * Turns a game's scores into an accuracy and an average centipawn loss per side. For accuracy, the
 * scores become White's win percentages, and their swings over the whole game give one weight per
 * move. Each counted move then goes, seen from its mover's side, into that side's Means. The
 * centipawn loss uses the scores directly and no weights.
 */
#include "review/GameAccuracy.h"

#include <algorithm>
#include <cmath>

#include "review/WinChances.h"

namespace quendric {

namespace {

constexpr std::size_t kMinWindow = 2;
constexpr std::size_t kMaxWindow = 8;
constexpr double kMinWeight = 0.5;
constexpr double kMaxWeight = 12.0;

// The range must not be empty, as its length is the divisor.
double PopulationDeviation(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last) {
    const double count = static_cast<double>(last - first);
    double sum = 0;
    for (auto it = first; it != last; ++it) sum += *it;
    const double mean = sum / count;
    double squares = 0;
    for (auto it = first; it != last; ++it) squares += (*it - mean) * (*it - mean);
    return std::sqrt(squares / count);
}

// One weight per move: the swing of the win percentages in a window around it. The first moves
// share the first window, so there are as many weights as moves.
std::vector<double> VolatilityWeights(const std::vector<double>& winPercents) {
    // Needs at least two percentages, which GameAccuracies ensures; with none the subtraction
    // would wrap around.
    const std::size_t moves = winPercents.size() - 1;
    const std::size_t window = std::clamp(moves / 10, kMinWindow, kMaxWindow);
    const std::size_t span = std::min(window, winPercents.size());
    std::vector<double> weights;
    weights.reserve(moves);
    for (std::size_t i = 0; i < moves; ++i) {
        // The window ends with the position after move i. With 40 moves it spans 4 positions:
        // moves 0 to 2 use positions 0 to 3, move 3 uses 1 to 4. The test keeps the unsigned
        // subtraction from going below zero.
        const std::size_t start = i + 2 > span ? i + 2 - span : 0;
        const double deviation =
            PopulationDeviation(winPercents.begin() + static_cast<long>(start),
                                winPercents.begin() + static_cast<long>(start + span));
        // The lower bound lets moves in a flat stretch still count.
        weights.push_back(std::clamp(deviation, kMinWeight, kMaxWeight));
    }
    return weights;
}

// Accuracies 100 and 50 with equal weights give a weighted mean of 75 and a harmonic mean of 66.7,
// so 70.8: poor moves pull the result down.
struct Means {
    double weightedSum = 0;
    double weightSum = 0;
    double inverseSum = 0;
    int count = 0;

    void Add(double accuracy, double weight) {
        weightedSum += accuracy * weight;
        weightSum += weight;
        // Accuracies below 1 count as 1 here, which avoids dividing by zero.
        inverseSum += 1.0 / std::max(1.0, accuracy);
        ++count;
    }
    std::optional<double> Result() const {
        if (count == 0 || weightSum == 0) return std::nullopt;
        const double weighted = weightedSum / weightSum;
        const double harmonic = count / inverseSum;
        return (weighted + harmonic) / 2;
    }
};

}  // namespace

SideAccuracies GameAccuracies(const std::vector<EngineScore>& scores, const std::vector<ScoredMove>& moves) {
    if (scores.size() != moves.size() + 1 || moves.empty()) return {};
    std::vector<double> winPercents;
    winPercents.reserve(scores.size());
    for (const EngineScore& score : scores) winPercents.push_back(WinPercent(score));
    const std::vector<double> weights = VolatilityWeights(winPercents);

    Means white;
    Means black;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // A move left out still had its share in the weights, which were taken from all the
        // positions.
        if (!moves[i].counted) continue;
        const bool byWhite = moves[i].mover == Color::White;
        const double before = byWhite ? winPercents[i] : 100.0 - winPercents[i];
        const double after = byWhite ? winPercents[i + 1] : 100.0 - winPercents[i + 1];
        (byWhite ? white : black).Add(MoveAccuracy(before, after), weights[i]);
    }
    return {white.Result(), black.Result()};
}

std::optional<int> AverageCentipawnLoss(const std::vector<EngineScore>& scores, const std::vector<ScoredMove>& moves,
                                        Color side) {
    if (scores.size() != moves.size() + 1) return std::nullopt;
    long long total = 0;
    int count = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!moves[i].counted || moves[i].mover != side) continue;
        // From 50 to 20 White's gain is -30: a loss of 30 for White, none for Black.
        const int whiteGain = CeiledCentipawns(scores[i + 1]) - CeiledCentipawns(scores[i]);
        total += std::max(0, side == Color::White ? -whiteGain : whiteGain);
        ++count;
    }
    if (count == 0) return std::nullopt;
    // Halves round up: a total of 5 over 2 moves is 2.5 and gives 3.
    return static_cast<int>(std::floor(static_cast<double>(total) / count + 0.5));
}

}  // namespace quendric
