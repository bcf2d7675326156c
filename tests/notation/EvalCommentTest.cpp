/*
 * Checks the short evaluation text that can stand at the start of a move's comment: a score in
 * pawns or a mate distance, then optional depth and time. Tables of cases run through the writer,
 * the reader or both, so that what is written must read back and what is foreign or broken is
 * either understood or refused whole. The last test joins the two: an evaluation put into a
 * comment replaces one already at its start and leaves the user's words alone. Scores are held in
 * centipawns and times in milliseconds.
 */
#include "notation/EvalComment.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quendric::test {
namespace {

using Kind = MoveEvaluation::Kind;

// Leaving out timeMs means that no time is known, which differs from a time of 0: the latter is
// written as "0.0s". A depth of 0 stands for no depth and is not written.
MoveEvaluation Eval(Kind kind, int value, int depth, std::optional<std::int64_t> timeMs = std::nullopt) {
    MoveEvaluation e;
    e.kind = kind;
    e.value = value;
    e.depth = depth;
    e.timeMs = timeMs;
    return e;
}

// Gives failure messages a readable value: a mate of -3 at depth 9 without a time shows as "mate
// -3 depth 9 ms -".
std::string Show(const std::optional<MoveEvaluation>& e) {
    if (!e) return "nothing";
    return std::string(e->kind == Kind::Mate ? "mate " : "cp ") + std::to_string(e->value) + " depth " +
           std::to_string(e->depth) + " ms " + (e->timeMs ? std::to_string(*e->timeMs) : "-");
}

// This program's own texts: each is what the evaluation writes and reads back to it.
TEST(EvalComment, OwnTextsWriteAndReadBack) {
    // A zero score is written without a sign when a depth follows, but as "+0.00" when none does.
    // The reader needs a sign or a depth to tell a score from ordinary text, so a bare "0.00"
    // could not be relied on to read back.
    const struct {
        MoveEvaluation evaluation;
        const char* text;
    } cases[] = {
        {Eval(Kind::Centipawns, 35, 18, 1200), "+0.35/18 1.2s"},
        {Eval(Kind::Centipawns, -120, 7), "-1.20/7"},
        {Eval(Kind::Centipawns, 0, 12, 0), "0.00/12 0.0s"},
        {Eval(Kind::Centipawns, -5, 3), "-0.05/3"},
        {Eval(Kind::Centipawns, 0, 0), "+0.00"},
        {Eval(Kind::Centipawns, 0, 0, 100), "+0.00 0.1s"},
        {Eval(Kind::Centipawns, 1250, 0, 65000), "+12.50 65.0s"},
        {Eval(Kind::Centipawns, kMaxEvalCentipawns, kMaxEvalDepth), "+10000.00/1000"},
        {Eval(Kind::Mate, 5, 20, 400), "+M5/20 0.4s"},
        {Eval(Kind::Mate, -3, 9), "-M3/9"},
        {Eval(Kind::Mate, 1, 0), "+M1"},
        {Eval(Kind::Centipawns, 7, 1, kMaxEvalTimeMs), "+0.07/1 1000000000.0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EvaluationCommentText(c.evaluation), c.text);
        const std::optional<MoveEvaluation> read = ReadEvaluationComment(c.text);
        // Stops the test here on a failed read, since the next line dereferences the result.
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.evaluation) << c.text << " read as " << Show(read);
    }
}

// The time is kept in tenths of a second, rounded half up; values out of range are written at
// the limit so that the text always reads back.
TEST(EvalComment, WriterRoundsTheTimeAndClampsValues) {
    // 1249 ms is 12.49 tenths and goes down to 1.2s, 1250 ms goes up to 1.3s, and 99960 ms carries
    // over to 100.0s. A negative time becomes 0.0s, and a negative depth becomes 0 and so
    // disappears. INT_MIN is among the cases because it has no positive counterpart in an int.
    const struct {
        MoveEvaluation evaluation;
        const char* text;
    } cases[] = {
        {Eval(Kind::Centipawns, 35, 18, 1249), "+0.35/18 1.2s"},
        {Eval(Kind::Centipawns, 35, 18, 1250), "+0.35/18 1.3s"},
        {Eval(Kind::Centipawns, 35, 18, 49), "+0.35/18 0.0s"},
        {Eval(Kind::Centipawns, 35, 18, 99960), "+0.35/18 100.0s"},
        {Eval(Kind::Centipawns, 35, 18, -5), "+0.35/18 0.0s"},
        {Eval(Kind::Centipawns, 35, -4), "+0.35"},
        {Eval(Kind::Centipawns, INT_MIN, INT_MAX, INT64_MAX), "-10000.00/1000 1000000000.0s"},
        {Eval(Kind::Mate, INT_MAX, 5), "+M10000/5"},
        {Eval(Kind::Mate, INT_MIN, 5), "-M10000/5"},
    };
    for (const auto& c : cases) {
        const std::string text = EvaluationCommentText(c.evaluation);
        EXPECT_EQ(text, c.text);
        // Just the reading is checked, not equality, because rounding and clamping lose detail:
        // 1249 ms comes back as 1200.
        EXPECT_TRUE(ReadEvaluationComment(text)) << text;
    }
}

// What other programs write, with spaces around and text after.
TEST(EvalComment, ReadsOtherProgramsForms) {
    // Scores round to the nearest centipawn, so 0.355 gives 36 and -0.354 gives -35, and 1.2345s
    // gives 1235 ms. A number after the depth counts as a time when an "s" closes it; in "12 moves
    // to go" it stays text. "#5" stands alone, while "M5" needs a sign or a depth.
    const struct {
        const char* text;
        MoveEvaluation evaluation;
    } cases[] = {
        {"+0.35/18", Eval(Kind::Centipawns, 35, 18)},
        {"0.35/18 1s", Eval(Kind::Centipawns, 35, 18, 1000)},
        {"-12.50/30 65s", Eval(Kind::Centipawns, -1250, 30, 65000)},
        {"#5/20", Eval(Kind::Mate, 5, 20)},
        {"#-3/9", Eval(Kind::Mate, -3, 9)},
        {"#5", Eval(Kind::Mate, 5, 0)},
        {"+M5", Eval(Kind::Mate, 5, 0)},
        {"-M3/9 0.4s", Eval(Kind::Mate, -3, 9, 400)},
        {"  +0.35/18 1.2s  ", Eval(Kind::Centipawns, 35, 18, 1200)},
        {"\r\n-1.2/7\r\n", Eval(Kind::Centipawns, -120, 7)},
        {"+0.35/18 1.2s Good move", Eval(Kind::Centipawns, 35, 18, 1200)},
        {"+0.35/18 Good move", Eval(Kind::Centipawns, 35, 18)},
        {"+0.35/18 12 moves to go", Eval(Kind::Centipawns, 35, 18)},
        {"+0.5", Eval(Kind::Centipawns, 50, 0)},
        {"+0.355/4", Eval(Kind::Centipawns, 36, 4)},
        {"-0.354/4", Eval(Kind::Centipawns, -35, 4)},
        {"+0.999/4", Eval(Kind::Centipawns, 100, 4)},
        {"+1/10", Eval(Kind::Centipawns, 100, 10)},
        {"0.00/0", Eval(Kind::Centipawns, 0, 0)},
        {"+0.1/2 1.2345s", Eval(Kind::Centipawns, 10, 2, 1235)},
        {"-10000.00/1000 1000000000s", Eval(Kind::Centipawns, -kMaxEvalCentipawns, kMaxEvalDepth, kMaxEvalTimeMs)},
        {"+M10000", Eval(Kind::Mate, kMaxEvalMateMoves, 0)},
        {"M5/20", Eval(Kind::Mate, 5, 20)},
    };
    for (const auto& c : cases) {
        const std::optional<MoveEvaluation> read = ReadEvaluationComment(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.evaluation) << c.text << " read as " << Show(read);
    }
}

// Comments that do not start with an evaluation, broken evaluations and numbers out of range.
TEST(EvalComment, RefusesWhatIsNoEvaluation) {
    // What looks like ordinary text is refused. A score with decimals needs a sign or a depth, so
    // "3.5 hours" fails where "+0.5" reads; a whole number needs both, so "1/2" and "+1 more" fail
    // where "+1/10" reads. A malformed or too large depth or time refuses the whole evaluation
    // instead of dropping that part.
    const char* const cases[] = {
        "", "   ", "Good move", "+", "-", "#", "+M", "#-", "M5", "/18", "+.5/3", "+0./3", "1.2.3/4",
        "+0.35/", "+0.35/x", "+0.35/18x", "+0.35x", "+0.35/18 1.2.3s", "+0.35/18 1.s",
        "3.5 hours", "1/2", "+1 more", "12", "+-0.35/4", "-#-3/9", "+0,35/18",
        // Out of range, and numbers that overflow any integer.
        "+10000.01/5", "+10001/5", "-99999999999999999999999.00/5", "+M10001", "#-99999999999999999999",
        "+0.35/1001", "+0.35/99999999999999999999", "+0.35/18 1000000000.1s",
        "+0.35/18 99999999999999999999999s",
    };
    for (const char* text : cases) EXPECT_FALSE(ReadEvaluationComment(text)) << text << " read as "
                                                                            << Show(ReadEvaluationComment(text));
}

// Blanks before the user's text shrink to the one separating blank, while line breaks inside it
// stay. What the reader refuses counts as the user's text, so even the out of range "+M99999" is
// kept behind the new evaluation.
TEST(EvalComment, WithEvaluationPutsItFirstAndKeepsTheUsersText) {
    const MoveEvaluation e = Eval(Kind::Centipawns, 35, 18, 1200);
    const struct {
        const char* comment;
        const char* result;
    } cases[] = {
        {"", "+0.35/18 1.2s"},
        {"   ", "+0.35/18 1.2s"},
        {"Good move", "+0.35/18 1.2s Good move"},
        {"  Good move", "+0.35/18 1.2s Good move"},
        {"-1.20/7 0.3s", "+0.35/18 1.2s"},
        {"-1.20/7 0.3s Good move", "+0.35/18 1.2s Good move"},
        {"#-3/9 Only move\r\nsecond line", "+0.35/18 1.2s Only move\r\nsecond line"},
        {"+0.10/2 12 moves to go", "+0.35/18 1.2s 12 moves to go"},
        // Not an evaluation: kept whole.
        {"3.5 hours of thought", "+0.35/18 1.2s 3.5 hours of thought"},
        {"1.2.3/4", "+0.35/18 1.2s 1.2.3/4"},
        {"+M99999 mate", "+0.35/18 1.2s +M99999 mate"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithEvaluation(c.comment, e), c.result) << c.comment;

    // Done twice, the second evaluation replaces the first.
    const MoveEvaluation mate = Eval(Kind::Mate, -2, 30);
    // The inner call gives "+0.35/18 1.2s Good move". The mate has no time of its own, so the old
    // 1.2s must go together with the old score.
    EXPECT_EQ(WithEvaluation(WithEvaluation("Good move", e), mate), "-M2/30 Good move");
}

}  // namespace
}  // namespace quendric::test
