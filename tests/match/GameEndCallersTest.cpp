// The window and --match end a game by the same rules, each in its own words: every line of
// moves is played through the rules themselves, the window's judge and the match's record.
#include "match/MatchGameRecord.h"
#include "notation/GameEndRules.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// One line of moves with the end it must reach. When end is empty, the result and both reasons are
// empty too and nothing compares them: the window and match helpers return before they get there.
struct Case {
    const char* name;
    const char* fen;  // empty: the start
    const char* moves;
    std::optional<RulesEnd> end;  // on the last move, and not before
    const char* result;
    const char* windowReason;  // as the window's engines and hooks hear it
    const char* matchReason;   // the comment after the result in --match's games
};

// The counts are worked out by hand. "fifty moves" starts at 99 half-moves, so the quiet Ra2 makes
// 100, while the capture Rxh1 from the same count sets it back. In "threefold" the start position
// stands before the first move, after the 4th and after the 8th, which makes three; with one move
// fewer no position has stood more than twice.
const Case kCases[] = {
    {"fool's mate", "", "f3 e5 g4 Qh4", RulesEnd::Checkmate, "0-1", "Black mates", "Black mates"},
    {"scholar's mate", "", "e4 e5 Bc4 Nc6 Qh5 Nf6 Qxf7", RulesEnd::Checkmate, "1-0", "White mates", "White mates"},
    {"stalemate", "k7/8/1K6/8/8/8/2Q5/8 w - - 0 1", "Qc7", RulesEnd::Stalemate, "1/2-1/2", "Stalemate",
     "Draw by stalemate"},
    {"bare kings", "8/8/8/8/3q4/3K4/8/7k w - - 0 1", "Kxd4", RulesEnd::InsufficientMaterial, "1/2-1/2",
     "Insufficient material", "Draw by insufficient mating material"},
    {"king and knight", "8/8/8/8/3r4/3K4/4N3/7k w - - 0 1", "Kxd4", RulesEnd::InsufficientMaterial, "1/2-1/2",
     "Insufficient material", "Draw by insufficient mating material"},
    {"king and bishop", "8/8/8/8/3r4/3K4/5B2/7k w - - 0 1", "Kxd4", RulesEnd::InsufficientMaterial, "1/2-1/2",
     "Insufficient material", "Draw by insufficient mating material"},
    {"bishops of both sides on squares of one colour", "8/8/8/2b1k3/8/8/3K1B2/6r1 w - - 0 1", "Bxg1",
     RulesEnd::InsufficientMaterial, "1/2-1/2", "Insufficient material", "Draw by insufficient mating material"},
    {"bishops on squares of both colours", "8/8/8/1b2k3/8/8/3K1B2/6r1 w - - 0 1", "Bxg1", std::nullopt, "", "", ""},
    {"a rook still there", "8/8/8/2b1k3/8/8/3K1B2/7r w - - 0 1", "Bg1", std::nullopt, "", "", ""},
    {"fifty moves", "8/8/8/4k3/8/8/3K4/R7 w - - 99 80", "Ra2", RulesEnd::FiftyMoves, "1/2-1/2", "50 move rule",
     "Draw by fifty moves rule"},
    {"a mate on the hundredth half-move is a mate", "7k/8/6K1/8/8/8/8/R7 w - - 99 80", "Ra8", RulesEnd::Checkmate,
     "1-0", "White mates", "White mates"},
    {"a capture on the hundredth half-move counts again from naught", "8/8/8/4k3/8/8/3K4/R6r w - - 99 80", "Rxh1",
     std::nullopt, "", "", ""},
    {"threefold", "", "Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8", RulesEnd::Repetition, "1/2-1/2", "Draw by repetition",
     "Draw by 3-fold repetition"},
    {"twice is not enough", "", "Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1", std::nullopt, "", "", ""},
    {"a pawn move between: only the positions after it count", "",
     "Nf3 Nf6 Ng1 Ng8 e4 Nf6 Nf3 Ng8 Ng1 Nf6 Nf3 Ng8 Ng1", RulesEnd::Repetition, "1/2-1/2", "Draw by repetition",
     "Draw by 3-fold repetition"},
    // After d5 the pawn on e5 may take en passant; when the knights are back it may not.
    {"an en-passant capture makes the first position another one",
     "rnbqkbnr/pppppppp/8/4P3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", "d5 Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8",
     std::nullopt, "", "", ""},
    {"a double step that no pawn can take is no other position",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "d5 Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8",
     RulesEnd::Repetition, "1/2-1/2", "Draw by repetition", "Draw by 3-fold repetition"},
    {"a castling right makes the first position another one", "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
     "Rg1 Kd8 Rh1 Ke8 Rg1 Kd8 Rh1 Ke8", std::nullopt, "", "", ""},
    {"without the castling right the first position counts", "4k3/8/8/8/8/8/8/4K2R w - - 0 1",
     "Rg1 Kd8 Rh1 Ke8 Rg1 Kd8 Rh1 Ke8", RulesEnd::Repetition, "1/2-1/2", "Draw by repetition",
     "Draw by 3-fold repetition"},
};

Position StartOf(const Case& c) {
    const std::optional<Position> start = *c.fen == '\0' ? Position::Start() : ReadFen(c.fen);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one. An unreadable FEN is recorded as a failure and the
    // start position takes its place.
    EXPECT_TRUE(start.has_value()) << c.name;
    return start.value_or(Position::Start());
}

void PlayThroughTheRules(const Case& c) {
    Position now = StartOf(c);
    // The start goes in before any move, since it counts as an occurrence: "threefold" finds its
    // key at places 0, 4 and 8, and without place 0 there would be only two.
    std::vector<std::uint64_t> keys{now.Key()};
    std::optional<RulesEnd> end;
    for (const std::string& text : SplitWords(c.moves)) {
        // An end found on an earlier move fails here as soon as another move follows it.
        ASSERT_FALSE(end.has_value()) << "ended before " << text;
        const std::optional<Move> move = ParseSan(now, text);
        ASSERT_TRUE(move.has_value()) << text;
        now.Play(*move);
        // The new key goes in before the judging, so the list ends with the position being judged.
        keys.push_back(now.Key());
        end = JudgeByRules(now, keys);
    }
    EXPECT_EQ(end, c.end);
}

void PlayThroughTheWindow(const Case& c) {
    TestGame t;
    // A move refused: the game ended before the last one.
    ASSERT_TRUE(PlaySanLine(t, c.fen, c.moves)) << (t.prompts.messages.empty() ? "" : t.prompts.messages.back());
    EXPECT_EQ(t.game.IsOver(), c.end.has_value());
    if (!c.end) {
        EXPECT_TRUE(t.hooks.ends.empty());
        return;
    }
    // Comparing the whole list also fails when an end is announced twice. Fool's mate must leave
    // just the one text "0-1 Black mates".
    EXPECT_EQ(t.hooks.ends, std::vector<std::string>{std::string(c.result) + " " + c.windowReason});
}

void PlayThroughTheMatch(const Case& c) {
    MatchGameRecord game(StartOf(c));
    // No case may start in a finished position; a clock of 99 half-moves, for one, is still short
    // of the limit.
    ASSERT_FALSE(game.EndByRules().has_value());
    std::optional<GameEndText> end;
    for (const std::string& text : SplitWords(c.moves)) {
        ASSERT_FALSE(end.has_value()) << "ended before " << text;
        // The record keeps the position itself, so each move is read against Current() and no
        // second board can drift from it.
        const std::optional<Move> move = ParseSan(game.Current(), text);
        ASSERT_TRUE(move.has_value()) << text;
        end = game.Play(*move);
    }
    // Fatal, because the checks below dereference end and may do so only when both sides agree
    // that there is one.
    ASSERT_EQ(end.has_value(), c.end.has_value());
    if (!end) return;
    EXPECT_STREQ(ResultText(end->outcome), c.result);
    EXPECT_EQ(end->reason, c.matchReason);
    EXPECT_EQ(end->termination, "normal");
}

// A failed ASSERT leaves only the helper it stands in, so the other two still play the same line,
// and the trace names the case.
TEST(GameEndCallers, EveryLineEndsAlikeInTheRulesTheWindowAndTheMatch) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayThroughTheRules(c);
        PlayThroughTheWindow(c);
        PlayThroughTheMatch(c);
    }
}

}  // namespace
}  // namespace quendric::test
