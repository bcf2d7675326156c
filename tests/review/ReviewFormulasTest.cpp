// The win percentage, move accuracy, advice and game accuracy against figures worked out from
// Lichess's published formulas, and against the figures of Lichess's own accuracy tests.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "review/GameAccuracy.h"
#include "review/MoveJudgement.h"
#include "review/ReviewScore.h"
#include "review/WinChances.h"

namespace quendric::test {
namespace {

EngineScore Cp(int cp) { return EngineScore::Centipawns(cp); }
EngineScore Mate(int moves) { return EngineScore::MateIn(moves); }

TEST(ReviewFormulas, WinPercentOfCentipawnsAndMates) {
    struct Case {
        EngineScore score;
        double winPercent;
    };
    const Case cases[] = {
        {Cp(0), 50.0},
        {Cp(15), 51.380429102931544},
        {Cp(100), 59.10258971916128},
        {Cp(-100), 40.89741028083871},
        {Cp(300), 75.11255009383484},
        {Cp(-450), 16.017373139259597},
        {Cp(1000), 97.54474363414323},
        {Cp(1500), 97.54474363414323},  // past the ceiling
        {Cp(-2500), 2.4552563658567763},
        {Mate(1), 97.54474363414323},  // a mate counts as the ceiling, however near
        {Mate(25), 97.54474363414323},
        {Mate(-3), 2.4552563658567763},
        {EngineScore::MatedOnBoard(false), 2.4552563658567763},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EvalValueText(c.score));
        EXPECT_NEAR(WinPercent(c.score), c.winPercent, 1e-9);
        if (!c.score.IsMate()) {
            EXPECT_NEAR(WinPercentFromCentipawns(c.score.value), c.winPercent, 1e-9);
        }
    }
}

TEST(ReviewFormulas, MoveAccuracyFromWinPercents) {
    struct Case {
        double before;
        double after;
        double accuracy;
    };
    const Case cases[] = {
        {50, 50, 100.0},
        {70, 71, 100.0},  // a gain is a perfect move
        {60, 55, 80.81529992041436},
        {80, 60, 41.016818741417126},
        {50, 20, 25.772047746869696},
        {97.5, 2.5, 0.0},  // floored at zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        EXPECT_NEAR(MoveAccuracy(c.before, c.after), c.accuracy, 1e-9);
    }
}

TEST(ReviewFormulas, JudgementByDropOfWinningChancesAndByMates) {
    using J = Judgement;
    using R = JudgementReason;
    struct Case {
        EngineScore before;
        EngineScore after;
        Color mover;
        std::optional<MoveVerdict> verdict;
    };
    const Case cases[] = {
        {Cp(0), Cp(-50), Color::White, std::nullopt},                     // drop 0.092
        {Cp(0), Cp(-60), Color::White, MoveVerdict{J::Inaccuracy, R::WinningChances}},  // 0.110
        {Cp(0), Cp(-120), Color::White, MoveVerdict{J::Mistake, R::WinningChances}},    // 0.217
        {Cp(0), Cp(-200), Color::White, MoveVerdict{J::Blunder, R::WinningChances}},    // 0.352
        {Cp(100), Cp(-50), Color::White, MoveVerdict{J::Mistake, R::WinningChances}},   // 0.274
        {Cp(300), Cp(100), Color::White, MoveVerdict{J::Blunder, R::WinningChances}},   // 0.320
        {Cp(800), Cp(500), Color::White, MoveVerdict{J::Inaccuracy, R::WinningChances}},  // 0.174
        {Cp(1500), Cp(900), Color::White, std::nullopt},  // still winning: 0.062
        // The judgement takes the figures past the ceiling as they are: 0.140 (0.092 if cut).
        {Cp(2000), Cp(700), Color::White, MoveVerdict{J::Inaccuracy, R::WinningChances}},
        // Black's drop is White's gain.
        {Cp(0), Cp(200), Color::Black, MoveVerdict{J::Blunder, R::WinningChances}},
        {Cp(0), Cp(-200), Color::Black, std::nullopt},
        {Cp(-100), Cp(50), Color::Black, MoveVerdict{J::Mistake, R::WinningChances}},
        // A mate for the opponent appears: judged by how lost the mover was already.
        {Cp(-300), Mate(-4), Color::White, MoveVerdict{J::Blunder, R::MateCreated}},
        {Cp(-800), Mate(-4), Color::White, MoveVerdict{J::Mistake, R::MateCreated}},
        {Cp(-1200), Mate(-4), Color::White, MoveVerdict{J::Inaccuracy, R::MateCreated}},
        {Cp(-700), Mate(-4), Color::White, MoveVerdict{J::Blunder, R::MateCreated}},
        {Cp(-701), Mate(-4), Color::White, MoveVerdict{J::Mistake, R::MateCreated}},
        {Cp(-999), Mate(-4), Color::White, MoveVerdict{J::Mistake, R::MateCreated}},
        {Cp(-1000), Mate(-4), Color::White, MoveVerdict{J::Inaccuracy, R::MateCreated}},
        {Cp(300), Mate(5), Color::Black, MoveVerdict{J::Blunder, R::MateCreated}},
        // The mover's own mate goes: judged by what is left.
        {Mate(3), Cp(200), Color::White, MoveVerdict{J::Blunder, R::MateLost}},
        {Mate(3), Cp(800), Color::White, MoveVerdict{J::Mistake, R::MateLost}},
        {Mate(3), Cp(1200), Color::White, MoveVerdict{J::Inaccuracy, R::MateLost}},
        {Mate(3), Cp(700), Color::White, MoveVerdict{J::Blunder, R::MateLost}},
        {Mate(3), Cp(701), Color::White, MoveVerdict{J::Mistake, R::MateLost}},
        {Mate(3), Cp(999), Color::White, MoveVerdict{J::Mistake, R::MateLost}},
        {Mate(3), Cp(1000), Color::White, MoveVerdict{J::Inaccuracy, R::MateLost}},
        {Mate(3), Mate(-2), Color::White, MoveVerdict{J::Blunder, R::MateLost}},
        {Mate(-2), Cp(-1500), Color::Black, MoveVerdict{J::Inaccuracy, R::MateLost}},
        // A mate kept, even a slower one, and a mate the mover finds are no fault.
        {Mate(2), Mate(7), Color::White, std::nullopt},
        {Cp(50), Mate(3), Color::White, std::nullopt},
        {Mate(-2), Mate(-1), Color::White, std::nullopt},
        {Mate(1), EngineScore::MatedOnBoard(true), Color::White, std::nullopt},
        // Figures at the ends of what an engine can send are taken as they come.
        {Cp(INT_MIN), Cp(INT_MAX), Color::Black, MoveVerdict{J::Blunder, R::WinningChances}},
        {Cp(INT_MIN), Cp(INT_MIN), Color::Black, std::nullopt},
        {Cp(INT_MAX), Cp(INT_MIN), Color::White, MoveVerdict{J::Blunder, R::WinningChances}},
        {Cp(INT_MIN), Mate(INT_MIN), Color::White, MoveVerdict{J::Inaccuracy, R::MateCreated}},
        {Mate(INT_MIN), Cp(INT_MIN), Color::Black, MoveVerdict{J::Inaccuracy, R::MateLost}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EvalValueText(c.before) + " -> " + EvalValueText(c.after) +
                     (c.mover == Color::White ? " by White" : " by Black"));
        EXPECT_EQ(JudgeMove(c.before, c.after, c.mover), c.verdict);
    }
}

TEST(ReviewFormulas, GlyphsAndEvalTexts) {
    EXPECT_EQ(JudgementNag(Judgement::Inaccuracy), 6);
    EXPECT_EQ(JudgementNag(Judgement::Mistake), 2);
    EXPECT_EQ(JudgementNag(Judgement::Blunder), 4);
    const std::pair<EngineScore, const char*> texts[] = {
        {Cp(35), "[%eval 0.35]"},   {Cp(-120), "[%eval -1.20]"}, {Cp(0), "[%eval 0.00]"},
        {Cp(-5), "[%eval -0.05]"},  {Cp(1234), "[%eval 12.34]"}, {Mate(3), "[%eval #3]"},
        {Mate(-3), "[%eval #-3]"},  {EngineScore::MatedOnBoard(true), ""},
        {Cp(INT_MIN), "[%eval -21474836.48]"},
    };
    for (const auto& [score, text] : texts) EXPECT_EQ(EvalCommandText(score), text);
}

// Lichess's game accuracy, starting from its own figure for the start position (15).
std::vector<EngineScore> FromStart(const std::vector<int>& after, int start = 15) {
    std::vector<EngineScore> scores{Cp(start)};
    for (const int cp : after) scores.push_back(Cp(cp));
    return scores;
}

std::vector<ScoredMove> Alternating(std::size_t count, Color first = Color::White) {
    std::vector<ScoredMove> moves;
    for (std::size_t i = 0; i < count; ++i) moves.push_back({i % 2 == 0 ? first : ~first, true});
    return moves;
}

std::vector<int> Repeated(std::vector<int> pattern, int times) {
    std::vector<int> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

// Swings of a few pawns, and at moves 31 and 32 each side losing a won game.
std::vector<int> LongGame() {
    return {0,   169, 262, 240,  116,  -48, -170, -190, -94, 76,  244, 335, 310, 184,
            20,  -100, -117, -19, 152, 319,  408,  379,  252, 88,  -30, -44, 57,  229,
            394, 480, -1000, 1000, 157, 40,  29,   132,  305, 470, 553, 519};
}

TEST(ReviewFormulas, GameAccuracyMatchesLichessFigures) {
    struct Case {
        const char* name;
        std::vector<int> cps;
        Color first;
        double white;
        double black;
        double tolerance;
    };
    const std::vector<int> twentyGood(20, 15);
    std::vector<int> whiteBlunder = twentyGood;
    whiteBlunder.push_back(-900);
    std::vector<int> blackBlunder(21, 15);
    blackBlunder.push_back(900);
    const Case cases[] = {
        // Exact figures worked out from the formulas.
        {"white blunders at once", {-900, -900}, Color::White, 10.664056896199494, 100.0, 1e-9},
        {"black blunders at once", {15, 900}, Color::White, 100.0, 12.303138647232768, 1e-9},
        {"five average moves each", Repeated({-50, 15}, 5), Color::White, 77.38304879688927, 77.38304879688927, 1e-9},
        {"a mixed game", {20, 30, -40, -35, 250, 240, -300, -310, -290, -600}, Color::White, 49.57994984554871,
         99.48089597189035, 1e-9},
        // Forty moves: a window of four, and a move from each side that throws a won game away.
        {"a long game", LongGame(), Color::White, 47.49690218436133, 46.589818563068654, 1e-9},
        // The bands of Lichess's own tests.
        {"two good moves", {15, 15}, Color::White, 100, 100, 1},
        {"both blunder", {-900, 0}, Color::White, 10, 10, 5},
        {"twenty good moves", twentyGood, Color::White, 100, 100, 1},
        {"twenty good moves and a white blunder", whiteBlunder, Color::White, 50, 100, 5},
        {"twenty-one good moves and a black blunder", blackBlunder, Color::White, 100, 50, 5},
        {"fifty average moves each", Repeated({-50, 15}, 50), Color::White, 76, 76, 8},
        {"fifty mediocre moves each", Repeated({-135, 15}, 50), Color::White, 54, 54, 8},
        {"fifty terrible moves each", Repeated({-435, 15}, 50), Color::White, 20, 20, 8},
        {"black first, black blunders", {900, 900}, Color::Black, 100, 10, 5},
        {"black first, white blunders", {15, -900}, Color::Black, 10, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideAccuracies a = GameAccuracies(FromStart(c.cps), Alternating(c.cps.size(), c.first));
        ASSERT_TRUE(a.white && a.black);
        EXPECT_NEAR(*a.white, c.white, c.tolerance);
        EXPECT_NEAR(*a.black, c.black, c.tolerance);
    }
}

TEST(ReviewFormulas, SideWithoutCountedMovesHasNoFigures) {
    const std::vector<EngineScore> scores = FromStart({15});
    const SideAccuracies single = GameAccuracies(scores, Alternating(1));
    EXPECT_TRUE(single.white.has_value());
    EXPECT_FALSE(single.black.has_value());
    EXPECT_FALSE(AverageCentipawnLoss(scores, Alternating(1), Color::Black).has_value());
    const SideAccuracies none = GameAccuracies({Cp(15)}, {});
    EXPECT_FALSE(none.white || none.black);
    // Figures that do not fit the moves give nothing rather than reading past the end.
    EXPECT_FALSE(GameAccuracies(FromStart({15, 15}), Alternating(3)).white);
}

TEST(ReviewFormulas, AverageCentipawnLossCountsDropsWithTheCeiling) {
    const std::vector<int> cps = {20, 30, -40, -35, 250, 240, -300, -310, -290, -600};
    const std::vector<EngineScore> scores = FromStart(cps);
    EXPECT_EQ(AverageCentipawnLoss(scores, Alternating(cps.size()), Color::White), 122);
    EXPECT_EQ(AverageCentipawnLoss(scores, Alternating(cps.size()), Color::Black), 3);
    const std::vector<EngineScore> longScores = FromStart(LongGame());
    EXPECT_EQ(AverageCentipawnLoss(longScores, Alternating(40), Color::White), 152);
    EXPECT_EQ(AverageCentipawnLoss(longScores, Alternating(40), Color::Black), 161);
    // Halves round up, as Lichess rounds: (10 + 15) / 2.
    EXPECT_EQ(AverageCentipawnLoss(FromStart({5, 5, -10}), Alternating(3), Color::White), 13);
    // A mate counts as the ceiling: from +9 to being mated costs 19 pawns, not more.
    const std::vector<EngineScore> mated = {Cp(900), Mate(-2)};
    EXPECT_EQ(AverageCentipawnLoss(mated, Alternating(1), Color::White), 1900);
}

}  // namespace
}  // namespace quendric::test
