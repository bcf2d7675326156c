#pragma once
// The figures of a match from its results: the Elo difference with its 95% margin, the
// likelihood of superiority, the draw ratio, and the log-likelihood ratio of a sequential test.
// Scores are those of the first engine.
#include <array>
#include <optional>
#include <string>

namespace quendric {

struct Score {
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int Games() const { return wins + losses + draws; }
};

// Pairs of games played from one opening with colours swapped, counted by the pair's points for
// the first engine: [0] 0, [1] 0.5, [2] 1, [3] 1.5, [4] 2.
using PairCounts = std::array<int, 5>;

struct EloEstimate {
    double elo = 0.0;
    double margin = 0.0;     // 95%; infinite when it cannot be bounded
    double los = 0.5;        // 0..1
    double drawRatio = 0.0;  // 0..1
};

// Nothing without a game.
std::optional<EloEstimate> EstimateElo(const Score& score);

struct SprtBounds {
    double lower = 0.0;  // ln(beta / (1 - alpha))
    double upper = 0.0;  // ln((1 - beta) / alpha)
};
SprtBounds SprtLimits(double alpha, double beta);

// Log-likelihood ratio of elo1 against elo0 (logistic Elo), from the games one by one.
double TrinomialLlr(const Score& score, double elo0, double elo1);
// The same from pairs of games.
double PentanomialLlr(const PairCounts& pairs, double elo0, double elo1);

// The printed lines.
std::string ScoreLine(const std::string& first, const std::string& second, const Score& score);
std::string EloLine(const Score& score);
std::string SprtLine(double llr, const SprtBounds& bounds);

}  // namespace quendric
