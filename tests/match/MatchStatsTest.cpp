/*
 * Checks the match statistics against figures worked out apart from the code: Elo with its margin,
 * LOS and draw ratio, log likelihood ratios, SPRT bounds, and the printed lines built on them.
 * Scores are written as wins, losses, draws. Numbers may differ by a small error, while printed
 * lines are compared as text.
 */
#include "match/MatchStats.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quendric::test {
namespace {

// Expected figures computed independently with python3:
//   m = (w + d/2)/n; v = (w(1-m)^2 + l m^2 + d(1/2-m)^2)/n; dev = 1.959964 sqrt(v/n)
//   elo(s) = -400 log10(1/s - 1); margin = (elo(m+dev) - elo(m-dev))/2
//   los = (1 + erf((w-l)/sqrt(2(w+l))))/2
TEST(MatchStatsTest, EloMarginLosAndDrawRatioOfKnownResults) {
    struct Case {
        Score score;
        double elo, margin, los, draws;
    };
    // The first row traced: m = (5 + 6)/20 = 0.55, so elo = -400 log10(1/0.55 - 1) = 34.86. The
    // second row has the same m over five times the games and a smaller margin. The last swaps
    // wins and losses, which turns the sign of elo and makes los 1 - 0.760250.
    const Case cases[] = {
        {{5, 3, 12}, 34.8601, 98.7035, 0.760250, 0.60},
        {{30, 20, 50}, 34.8601, 48.4702, 0.921350, 0.50},
        {{10, 10, 0}, 0.0, 163.3214, 0.5, 0.0},
        {{120, 80, 300}, 27.8544, 19.2489, 0.997661, 0.60},
        {{3, 5, 12}, -34.8601, 98.7035, 0.239750, 0.60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score.wins);
        const auto e = EstimateElo(c.score);
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(e->elo, c.elo, 1e-3);
        EXPECT_NEAR(e->margin, c.margin, 1e-3);
        EXPECT_NEAR(e->los, c.los, 1e-5);
        EXPECT_NEAR(e->drawRatio, c.draws, 1e-9);
    }
    EXPECT_FALSE(EstimateElo(Score{}).has_value());
}

TEST(MatchStatsTest, OneSidedResultsHaveNoFiniteElo) {
    const auto all = EstimateElo(Score{4, 0, 0});
    ASSERT_TRUE(all.has_value());
    EXPECT_TRUE(std::isinf(all->elo) && all->elo > 0);
    // The spread is 0 here, so the margin is inf - inf, which is nan. Searching backwards from
    // position 0 makes rfind a test of how the line begins.
    EXPECT_EQ(EloLine(Score{4, 0, 0}).rfind("Elo difference: inf +/- nan", 0), 0u);
    EXPECT_EQ(EloLine(Score{0, 0, 6}), "Elo difference: 0.0 +/- 0.0, LOS: 50.0 %, DrawRatio: 100.0 %");
    EXPECT_EQ(EloLine(Score{3, 3, 0}).rfind("Elo difference: 0.0 +/- ", 0), 0u);
}

// python3: n (s1-s0)(2m-s0-s1) / (2 var) over the outcomes, s = 1/(1+10^(-elo/400))
TEST(MatchStatsTest, LogLikelihoodRatiosOfKnownResults) {
    EXPECT_NEAR(TrinomialLlr(Score{5, 3, 12}, 0, 5), 0.068486, 1e-5);
    EXPECT_NEAR(TrinomialLlr(Score{120, 80, 300}, 0, 5), 1.330888, 1e-5);
    EXPECT_NEAR(TrinomialLlr(Score{80, 120, 300}, -5, 5), -2.924830, 1e-5);
    EXPECT_NEAR(PentanomialLlr(PairCounts{5, 20, 50, 30, 10}, 0, 5), 0.570002, 1e-5);
    EXPECT_NEAR(PentanomialLlr(PairCounts{1, 3, 10, 2, 4}, -2, 3), 0.119791, 1e-5);
    // No spread, nothing learnt.
    EXPECT_EQ(TrinomialLlr(Score{0, 0, 10}, 0, 5), 0.0);
    EXPECT_EQ(PentanomialLlr(PairCounts{}, 0, 5), 0.0);
}

TEST(MatchStatsTest, SprtBoundsFollowAlphaAndBeta) {
    const auto b = SprtLimits(0.05, 0.05);
    EXPECT_NEAR(b.lower, -2.944439, 1e-6);
    EXPECT_NEAR(b.upper, 2.944439, 1e-6);
    // ln(0.1/0.95) = -2.2513 and ln(0.9/0.05) = 2.8904. Unequal error rates show whether the two
    // were swapped, which the equal pair above can't.
    const auto c = SprtLimits(0.05, 0.1);
    EXPECT_NEAR(c.lower, -2.251292, 1e-6);
    EXPECT_NEAR(c.upper, 2.890372, 1e-6);
}

TEST(MatchStatsTest, PrintedLinesHaveTheirForm) {
    EXPECT_EQ(ScoreLine("A", "B", Score{5, 3, 12}), "Score of A vs B: 5 - 3 - 12  [0.550] 20");
    EXPECT_EQ(EloLine(Score{5, 3, 12}), "Elo difference: 34.9 +/- 98.7, LOS: 76.0 %, DrawRatio: 60.0 %");
    const auto b = SprtLimits(0.05, 0.05);
    EXPECT_EQ(SprtLine(0.52, b), "SPRT: llr 0.52 (17.7%), lbound -2.94, ubound 2.94");
    EXPECT_EQ(SprtLine(-1.472, b), "SPRT: llr -1.47 (-50.0%), lbound -2.94, ubound 2.94");
}

}  // namespace
}  // namespace quendric::test
