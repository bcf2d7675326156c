/*
 * Turns game counts into match figures: an Elo difference with its 95% margin, the likelihood of
 * superiority, and the ratio and bounds of a sequential test. EloOf and ScoreOf convert between
 * expected score and logistic Elo in opposite directions, and the estimates and the test are built
 * on them. Both likelihood ratios go through Llr and differ only in the outcome values they pass.
 * The line functions format these results as text. Nothing is stored here, so the functions can be
 * called in any order.
 */
#include "match/MatchStats.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace quendric {
namespace {

// The two-sided 95% point of the standard normal distribution: 95% of it lies within this many
// deviations of the mean.
constexpr double kZ95 = 1.959963984540054;

// Inverse of ScoreOf: a score of 0.75 gives -400 * log10(1/3), about 190.8. The ends are caught
// first because 0 would divide by zero and 1 would take the logarithm of zero; a mean plus or
// minus its deviation can also fall outside 0..1.
double EloOf(double score) {
    if (score <= 0.0) return -std::numeric_limits<double>::infinity();
    if (score >= 1.0) return std::numeric_limits<double>::infinity();
    const double elo = -400.0 * std::log10(1.0 / score - 1.0);
    return elo == 0.0 ? 0.0 : elo;  // never "-0.0"
}

double ScoreOf(double elo) { return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0)); }

// The normal approximation of the generalised test: n outcomes of values x with counts c.
double Llr(const std::vector<double>& values, const std::vector<int>& counts, double elo0, double elo1) {
    double n = 0.0;
    for (int c : counts) n += c;
    if (n <= 0.0) return 0.0;
    double mean = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) mean += values[i] * counts[i];
    mean /= n;
    double variance = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) variance += counts[i] * (values[i] - mean) * (values[i] - mean);
    variance /= n;
    // Identical outcomes, such as wins only, have no variance to divide by; the ratio then stays
    // at 0, between the bounds.
    if (variance <= 0.0) return 0.0;
    const double s0 = ScoreOf(elo0);
    const double s1 = ScoreOf(elo1);
    // Positive when the mean lies above the midpoint of s0 and s1, negative below it, and growing
    // in proportion to n.
    return n * (s1 - s0) * (2.0 * mean - s0 - s1) / (2.0 * variance);
}

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

}  // namespace

std::optional<EloEstimate> EstimateElo(const Score& score) {
    const int n = score.Games();
    if (n == 0) return std::nullopt;
    EloEstimate e;
    const double mean = (score.wins + 0.5 * score.draws) / n;
    const double variance = (score.wins * std::pow(1.0 - mean, 2) + score.losses * std::pow(mean, 2) +
                             score.draws * std::pow(0.5 - mean, 2)) / n;
    const double deviation = kZ95 * std::sqrt(variance / n);
    e.elo = EloOf(mean);
    const double high = EloOf(mean + deviation);
    const double low = EloOf(mean - deviation);
    // Elo is not linear in the score, so the interval is lopsided around elo; the margin is half
    // its whole width. With one win and no other game the upper end is infinite, and so is the
    // margin.
    e.margin = std::isfinite(high) && std::isfinite(low) ? (high - low) / 2.0 : std::numeric_limits<double>::infinity();
    const int decisive = score.wins + score.losses;
    // Draws carry no weight here: 10 wins and 10 losses give 0.5 however many games were drawn.
    e.los = decisive == 0 ? 0.5 : 0.5 * (1.0 + std::erf((score.wins - score.losses) / std::sqrt(2.0 * decisive)));
    e.drawRatio = static_cast<double>(score.draws) / n;
    return e;
}

SprtBounds SprtLimits(double alpha, double beta) {
    // With alpha and beta both 0.05 the limits are ln(0.05 / 0.95) and ln(0.95 / 0.05), about
    // -2.94 and 2.94.
    return {std::log(beta / (1.0 - alpha)), std::log((1.0 - beta) / alpha)};
}

double TrinomialLlr(const Score& score, double elo0, double elo1) {
    return Llr({0.0, 0.5, 1.0}, {score.losses, score.draws, score.wins}, elo0, elo1);
}

double PentanomialLlr(const PairCounts& pairs, double elo0, double elo1) {
    // A pair's points are halved to a score per game, so the mean is on the same 0..1 scale as
    // ScoreOf, while n counts pairs and not games.
    return Llr({0.0, 0.25, 0.5, 0.75, 1.0}, {pairs[0], pairs[1], pairs[2], pairs[3], pairs[4]}, elo0, elo1);
}

std::string ScoreLine(const std::string& first, const std::string& second, const Score& score) {
    const int n = score.Games();
    const double points = n == 0 ? 0.0 : (score.wins + 0.5 * score.draws) / n;
    char text[64];
    std::snprintf(text, sizeof text, "%d - %d - %d  [%.3f] %d", score.wins, score.losses, score.draws, points, n);
    return "Score of " + first + " vs " + second + ": " + text;
}

std::string EloLine(const Score& score) {
    const auto e = EstimateElo(score);
    if (!e) return "Elo difference: -nan +/- nan, LOS: -nan %, DrawRatio: -nan %";
    const std::string elo = std::isfinite(e->elo) ? Format("%.1f", e->elo) : (e->elo > 0 ? "inf" : "-inf");
    const std::string margin = std::isfinite(e->margin) ? Format("%.1f", e->margin) : "nan";
    return "Elo difference: " + elo + " +/- " + margin + Format(", LOS: %.1f %%, DrawRatio: %.1f %%", e->los * 100.0,
                                                                 e->drawRatio * 100.0);
}

std::string SprtLine(double llr, const SprtBounds& bounds) {
    // The way covered towards the bound on the ratio's own side. The lower bound is negated to
    // keep the sign: -1.47 against a bound of -2.94 shows as -50%.
    const double share = llr >= 0.0 ? llr / bounds.upper : llr / -bounds.lower;
    return Format("SPRT: llr %.2f (%.1f%%), lbound %.2f, ubound %.2f", llr, share * 100.0, bounds.lower, bounds.upper);
}

}  // namespace quendric
