// The review of a short game with fixed figures: every move's evaluation, the glyphs, the better
// lines, the remarks and the summary of both sides.

#include <gtest/gtest.h>

#include "review/GameReview.h"
#include "review/ReviewScore.h"
#include "tests/review/ReviewFixture.h"

namespace quendric::test {
namespace {

// Replays the moves before ply, so that the given line is read from the position where the move at
// ply was still to be chosen. It indexes review.moves by ply, which holds only for a review that
// begins at ply 0. For ply 6 three moves of each side are replayed, so the text starts with "4.".
std::string LineText(const Position& start, const GameReview& review, int ply, const std::vector<Move>& moves) {
    Position pos = start;
    for (int i = 0; i < ply; ++i) pos.Play(review.moves[static_cast<std::size_t>(i)].move);
    return LineToSan(pos, moves);
}

TEST(GameReview, TrapGameMovesAreJudgedOneByOne) {
    const ReviewRequest request = TrapRequest();
    const GameReview review = ReviewGame(request);
    ASSERT_EQ(review.moves.size(), 14u);
    EXPECT_EQ(review.stoppedAtPly, -1);

    struct Expected {
        const char* eval;
        const char* remark;
        int nag;  // 0: no judgement
        const char* betterLine;
    };
    // One row per ply. The eval is the fixture's figure after the move, while the better line
    // comes from the figure before it: ply 6 shows figure 7, -250, as -2.50 and takes its line
    // from figure 6. Ply 5 has "Nf6" in its figure, yet this inaccuracy expects neither a named
    // move nor a line.
    const Expected expected[] = {
        {"[%eval 0.30]", "Book.", 0, ""},
        {"[%eval 0.25]", "Book.", 0, ""},
        {"[%eval 0.30]", "Book.", 0, ""},
        {"[%eval 0.25]", "Book.", 0, ""},
        {"[%eval 0.20]", "", 0, ""},
        {"[%eval 0.80]", "Inaccuracy.", 6, ""},
        {"[%eval -2.50]", "Blunder. Nxd4 was best.", 4, "4. Nxd4 exd4 5. O-O"},
        {"[%eval -2.40]", "", 0, ""},
        {"[%eval -9.00]", "Blunder. Ng4 was best.", 4, "5. Ng4 d5"},
        {"[%eval -9.50]", "", 0, ""},
        {"[%eval #-2]", "Checkmate is now unavoidable. Qe2 was best.", 2, "6. Qe2 Qxh1+"},
        {"[%eval #-1]", "", 0, ""},
        {"[%eval #-1]", "", 0, ""},
        {"", "", 0, ""},  // the mate itself: nothing left to evaluate
    };
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "ply " << i);
        const MoveReview& move = review.moves[i];
        EXPECT_EQ(move.ply, static_cast<int>(i));
        EXPECT_EQ(move.book, i < 4);
        EXPECT_EQ(EvalCommandText(move.scoreAfter), expected[i].eval);
        EXPECT_EQ(move.remark, expected[i].remark);
        // No verdict becomes 0, a number none of the three judgements uses (6, 2 and 4), so one
        // column covers both cases.
        EXPECT_EQ(move.verdict ? JudgementNag(move.verdict->judgement) : 0, expected[i].nag);
        EXPECT_EQ(LineText(request.start, review, static_cast<int>(i), move.betterLine), expected[i].betterLine);
        EXPECT_EQ(move.accuracy.has_value(), i >= 4);
    }
}

TEST(GameReview, TrapGameSummaryForBothSides) {
    const GameReview review = ReviewGame(TrapRequest());
    EXPECT_EQ(review.white.inaccuracies, 0);
    // This is Rf1: White stood at -9.50 already when the forced mate appeared, so it counts as a
    // mistake and not as a third blunder.
    EXPECT_EQ(review.white.mistakes, 1);
    EXPECT_EQ(review.white.blunders, 2);
    EXPECT_EQ(review.black.inaccuracies, 1);
    EXPECT_EQ(review.black.mistakes, 0);
    EXPECT_EQ(review.black.blunders, 0);
    // Losses of the judged moves, book moves left out: White 5+330+660+50+0, Black 60+10+0+0+0.
    EXPECT_EQ(review.white.averageCentipawnLoss, 209);
    // The sums are 1045 / 5 = 209 and 70 / 5 = 14. White's 50 is Rf1, from -950 to a mate that
    // counts as -1000.
    EXPECT_EQ(review.black.averageCentipawnLoss, 14);
    ASSERT_TRUE(review.white.accuracy && review.black.accuracy);
    EXPECT_NEAR(*review.white.accuracy, 42.064035242824, 1e-9);
    EXPECT_NEAR(*review.black.accuracy, 91.12795987763053, 1e-9);
    EXPECT_NEAR(*review.moves[6].accuracy, 27.237225575674696, 1e-9);
}

TEST(GameReview, OnlyTheAskedSideAndMovesAreJudged) {
    ReviewRequest request = TrapRequest();
    request.options.white = false;
    // Plies count from 0, so the review starts at White's fourth move, Nxe5, and 14 - 6 = 8 moves
    // remain. An index into review.moves is then no longer the ply.
    request.options.firstPly = 6;
    const GameReview review = ReviewGame(request);
    ASSERT_EQ(review.moves.size(), 8u);
    EXPECT_EQ(review.moves.front().ply, 6);
    for (const MoveReview& move : review.moves) {
        EXPECT_EQ(move.judged, move.mover == Color::Black);
        if (move.mover == Color::White) {
            EXPECT_FALSE(move.verdict);
        }
    }
    EXPECT_EQ(EvalCommandText(review.moves.front().scoreAfter), "[%eval -2.50]");  // still evaluated
    // A side without judged moves has empty averages rather than zeros, which would read as
    // perfect play; its counts simply stay at 0.
    EXPECT_FALSE(review.white.accuracy);
    EXPECT_FALSE(review.white.averageCentipawnLoss);
    EXPECT_EQ(review.white.blunders, 0);
    EXPECT_TRUE(review.black.accuracy);
}

TEST(GameReview, MissingFiguresAndBadEngineMovesAreHandled) {
    struct Case {
        const char* name;
        void (*change)(ReviewRequest&);
        std::size_t reviewed;
        int stoppedAt;
    };
    // Reviewing ply n takes figure n for the position before the move and figure n + 1 for the one
    // after it. Losing figure 9 therefore stops the review at ply 8 and keeps plies 0 to 7, and
    // five figures, 0 to 4, reach only through ply 3.
    const Case cases[] = {
        {"engine stopped after ply 8", [](ReviewRequest& r) { r.analyses[9].reset(); }, 8, 8},
        {"fewer figures than positions", [](ReviewRequest& r) { r.analyses.resize(5); }, 4, 4},
        {"no figure for the start", [](ReviewRequest& r) { r.analyses[0].reset(); }, 0, 0},
        {"a move that cannot be played", [](ReviewRequest& r) { r.moves[3] = Move(Square(0), Square(63)); }, 3, 3},
        {"an unplayable start", [](ReviewRequest& r) { r.start = Position(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, as the change made by one must not carry over into the next.
        ReviewRequest request = TrapRequest();
        c.change(request);
        const GameReview review = ReviewGame(request);
        EXPECT_EQ(review.moves.size(), c.reviewed);
        EXPECT_EQ(review.stoppedAtPly, c.stoppedAt);
    }

    // An engine line that is not legal gives no variation, and names no move.
    ReviewRequest request = TrapRequest();
    request.analyses[6]->best = Move(Square(0), Square(63));
    // Both fields are replaced, so that no legal first move is left in the figure to be named.
    request.analyses[6]->line = {request.analyses[6]->best};
    const GameReview review = ReviewGame(request);
    EXPECT_EQ(review.moves[6].remark, "Blunder.");
    EXPECT_TRUE(review.moves[6].betterLine.empty());
    // A line past its first illegal move is cut there.
    request = TrapRequest();
    // The figure already holds Ng4 d5, so two moves must remain.
    request.analyses[8]->line.push_back(Move(Square(0), Square(63)));
    EXPECT_EQ(ReviewGame(request).moves[8].betterLine.size(), 2u);
    // The better line is cut to the length asked for.
    request = TrapRequest();
    // The limit counts single moves of either side: of Nxd4 exd4 O-O the first two stay and O-O is
    // dropped.
    request.options.variationPlies = 2;
    EXPECT_EQ(LineText(request.start, ReviewGame(request), 6, ReviewGame(request).moves[6].betterLine),
              "4. Nxd4 exd4");
}

}  // namespace
}  // namespace quendric::test
