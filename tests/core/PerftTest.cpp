// Counts legal move paths with the program's own legality test, PlayMove and TakeBack, and
// compares them with the reference counts of the chess-programming field.
#include "tests/support/TestPorts.h"

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Tries each piece of the side to move against each square it does not occupy itself, so the
// counts measure the legality test rather than a move generator. A legal move is played on g,
// counted or searched one ply deeper, then taken back. depth must be at least 1, because the
// recursion ends only where it equals 1.
long long Perft(ChessGame& g, int depth) {
    const int side = g.TurnColor();
    const int promotions[] = {kQueen, kRook, kBishop, kKnight};
    long long nodes = 0;
    for (int fr = 0; fr < 8; ++fr) {
        for (int fc = 0; fc < 8; ++fc) {
            if (g.At(fr, fc).m_nColor != side) continue;
            const bool pawn = g.At(fr, fc).m_nType == kPawn;
            for (int tr = 0; tr < 8; ++tr) {
                for (int tc = 0; tc < 8; ++tc) {
                    if (g.At(tr, tc).m_nColor == side) continue;
                    if (!g.IsLegalMove(BoardMove{fr, fc, tr, tc, kNoPiece})) continue;
                    // Testing both end rows serves both colours, as a pawn can only arrive on its
                    // own far row. The four pieces are four different moves, so one promoting step
                    // adds four nodes at depth 1.
                    const bool promotion = pawn && (tr == 0 || tr == 7);
                    for (int choice = 0; choice < (promotion ? 4 : 1); ++choice) {
                        const int piece = promotion ? promotions[choice] : kNoPiece;
                        // A move that PlayMove turns down is neither counted nor taken back, which
                        // keeps one TakeBack for each accepted move.
                        if (g.PlayMove(BoardMove{fr, fc, tr, tc, piece}) != 0) continue;
                        nodes += depth == 1 ? 1 : Perft(g, depth - 1);
                        // The loops go on reading g, so the board and the turn must be restored
                        // before the next square is tried.
                        g.TakeBack(false);
                    }
                }
            }
        }
    }
    return nodes;
}

struct PerftCase {
    const char* name;
    const char* placement;
    int turn;
    const char* castling;
    std::vector<long long> counts;  // depth 1, 2, ...
};

class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, MatchesReferenceCounts) {
    const PerftCase& pc = GetParam();
    TestGame t;
    t.SetPosition(pc.placement, pc.turn, pc.castling);
    const std::string before = t.Placement();
    for (std::size_t depth = 1; depth <= pc.counts.size(); ++depth) {
        // All depths run on the same game, so a move left behind at one depth would spoil the next
        // count too.
        EXPECT_EQ(Perft(t.game, static_cast<int>(depth)), pc.counts[depth - 1]) << pc.name << " depth " << depth;
        // Making and taking back every move leaves the position as it was.
        EXPECT_EQ(t.Placement(), before);
        EXPECT_EQ(t.game.HistoryIndex(), -1);
        EXPECT_EQ(t.game.TurnColor(), pc.turn);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReferencePositions, PerftTest,
    ::testing::Values(
        PerftCase{"initial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", kWhite, "KQkq", {20, 400, 8902, 197281}},
        PerftCase{"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", kWhite, "KQkq",
                  {48, 2039, 97862}},
        PerftCase{"endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", kWhite, "-", {14, 191, 2812, 43238}}),
    [](const ::testing::TestParamInfo<PerftCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendric::test
