// Positions no game can reach are refused with their reason, whatever reads them; positions with
// promoted pieces that a game can reach still load.
#include "notation/PositionCheck.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Each row breaks one limit for one side: eight pawns, sixteen men, or promotions. For promotions,
// the pieces beyond one queen and two each of rooks, bishops and knights are added up and may not
// exceed the missing pawns. Two queens, three bishops and seven pawns make 1 + 1 = 2 extras
// against 8 - 7 = 1, so the row is refused.
TEST(PositionCheck, MaterialNoGameCanReachIsRefusedWithItsReason) {
    const struct {
        const char* name;
        const char* fen;
        // Compared as a whole, so it also fixes which limit is reported: the seventeen men include
        // three knights beside eight pawns, yet the count of men is the reason given.
        const char* reason;
    } cases[] = {
        {"nine white pawns", "4k3/8/8/8/P7/8/PPPPPPPP/4K3 w - - 0 1", "White has 9 pawns"},
        {"nine black pawns", "4k3/pppppppp/8/p7/8/8/8/4K3 b - - 0 1", "Black has 9 pawns"},
        {"seventeen white men", "4k3/8/8/N7/PPPPPPPP/8/8/RNBQKBNR w - - 0 1", "White has 17 men"},
        {"two queens and eight pawns", "3qk3/8/8/8/8/Q7/PPPPPPPP/3QK3 w - - 0 1",
         "White has 2 queens and 8 pawns: more than promotions allow"},
        {"three rooks and eight pawns", "r3k3/pppppppp/8/8/8/8/8/rr2K3 w - - 0 1",
         "Black has 3 rooks and 8 pawns: more than promotions allow"},
        {"three knights and eight pawns", "4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w - - 0 1",
         "White has 3 knights and 8 pawns: more than promotions allow"},
        // One pawn missing allows one extra piece, not two of different kinds.
        {"a third bishop and a second queen for one pawn", "4k3/8/8/8/8/BQ6/PPPPPPP1/Q1B1KB2 w - - 0 1",
         "White has 2 queens, 3 bishops and 7 pawns: more than promotions allow"},
        {"ten queens, no pawns", "QQQQQQQQ/QQ6/8/8/8/8/8/4K2k b - - 0 1",
         "White has 10 queens and 0 pawns: more than promotions allow"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> problem = ValidatePosition(c.fen);
        // Must be an ASSERT, since the next line dereferences the optional; a failure here ends
        // the test and skips the remaining rows.
        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_EQ(*problem, c.reason) << c.name;
        const GameTextCheck check = CheckGameText(c.fen);
        EXPECT_FALSE(check.Accepted()) << c.name;
        // The source name passed in does not appear in this message; only the prefix and the same
        // reason do.
        EXPECT_EQ(RefusalMessage(check, "the clipboard"), std::string("Not a valid position: ") + c.reason) << c.name;
    }
    // A FEN tag of a game is held to the same limits.
    const GameTextCheck game = CheckGameText("[FEN \"4k3/8/8/8/P7/8/PPPPPPPP/4K3 w - - 0 1\"]\n\n1. e3 *");
    EXPECT_EQ(RefusalMessage(game, "x.pgn"), "Not a valid position: White has 9 pawns");
}

// Several rows sit exactly on the limit: four bishops and three knights are 2 + 1 = 3 extras, with
// 8 - 5 = 3 pawns missing.
TEST(PositionCheck, PromotedPiecesThatMissingPawnsAllowAreAccepted) {
    const struct {
        const char* name;
        const char* fen;
    } cases[] = {
        {"the starting position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"two queens and seven pawns", "4k3/8/8/8/8/Q7/PPPPPPP1/3QK3 w - - 0 1"},
        {"nine queens, no pawns", "QQQQQQQQ/Q7/8/8/8/8/8/4K2k b - - 0 1"},
        {"three knights and four bishops for three pawns", "4k3/8/8/8/8/BB6/PPPPP3/NNNBKB2 w - - 0 1"},
        {"sixteen men: eight pawns and the pieces", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"},
        {"black under-promotions: four rooks for two pawns", "rrrrk3/pppppp2/8/8/8/8/8/4K3 w - - 0 1"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> problem = ValidatePosition(c.fen);
        // The fallback text keeps the failure message valid when there is no problem to print.
        EXPECT_FALSE(problem.has_value()) << c.name << ": " << problem.value_or("");
        EXPECT_EQ(CheckGameText(c.fen).kind, GameTextKind::Positions) << c.name;
    }
}

}  // namespace
}  // namespace quendric::test
