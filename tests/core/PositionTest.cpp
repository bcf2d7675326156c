// The Position value on its own: move counts of the standard perft positions, the Polyglot key,
// and the questions a game asks of a position (check, mate, stalemate, material).
#include "core/Position.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <gtest/gtest.h>

#include <string>

namespace quendric {
namespace {

Position FromFen(const std::string& fen) {
    std::string error;
    const std::optional<Position> pos = ReadFen(fen, &error);
    EXPECT_TRUE(pos.has_value()) << fen << ": " << error;
    return pos.value_or(Position::Start());
}

// The sanitizer build is many times slower; it stops the two deepest counts one ply earlier.
#ifdef QUENDRIC_SANITIZED_BUILD
constexpr int kDeepCut = 1;
#else
constexpr int kDeepCut = 0;
#endif

struct PerftCase {
    const char* name;
    const char* fen;
    std::vector<std::uint64_t> counts;  // depth 1, 2, ...
};

// The reference counts of the chess-programming field.
const PerftCase kPerftCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     {20, 400, 8902, 197281, 4865609, 119060324}},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
     {48, 2039, 97862, 4085603, 193690690}},
    {"ep_and_checks", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
     {14, 191, 2812, 43238, 674624}},
    {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
     {6, 264, 9467, 422333}},
    {"promotion_traps", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
     {44, 1486, 62379, 2103487}},
    {"middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
     {46, 2079, 89890, 3894594}},
    // The small positions of the field's list of traps (en passant, castling, promotion,
    // stalemate); the shallower counts were taken from Debian's stockfish.
    {"illegal_ep_1", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", {18, 92, 1670, 10138, 185429, 1134888}},
    {"illegal_ep_2", "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", {13, 102, 1266, 10276, 135655, 1015133}},
    {"ep_gives_check", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", {15, 126, 1928, 13931, 206379, 1440467}},
    {"short_castle_check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", {15, 66, 1198, 6399, 120330, 661072}},
    {"long_castle_check", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", {16, 71, 1286, 7418, 141077, 803711}},
    {"castle_rights", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", {26, 1141, 27826, 1274206}},
    {"castling_prevented", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", {44, 1494, 50509, 1720476}},
    {"promote_out_of_check", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", {11, 133, 1442, 19174, 266199, 3821001}},
    {"discovered_check", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", {29, 165, 5160, 31961, 1004658}},
    {"promote_to_check", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", {9, 40, 472, 2661, 38983, 217342}},
    {"underpromote_to_check", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", {6, 27, 273, 1329, 18135, 92683}},
    {"self_stalemate", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", {2, 6, 13, 63, 382, 2217}},
    {"stalemate_and_mate", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", {10, 25, 268, 926, 10857, 43261, 567584}},
    {"stalemate_and_mate_2", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", {37, 183, 6559, 23527}},
    // Chess960 positions of games with castling rights on both wings (counts from stockfish):
    // the key, IsLegal and LegalMovesTo are walked through their castling moves too.
    {"chess960_both_wings", "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
     {21, 528, 12189, 326672}},
    {"chess960_rook_beside_king", "qnbnr1kr/ppp1b1pp/4p3/3p1p2/8/2NPP3/PPP1BPPP/QNB1R1KR w HEhe - 1 9",
     {29, 899, 26578, 824055}},
    {"chess960_black_only", "q1bnrkr1/ppppp2p/2n2p2/4b1p1/2NP4/8/PPP1PPPP/QNB1RRKB w ge - 1 9",
     {30, 860, 24566, 732757}},
};

TEST(PositionPerft, CountsMatchTheReferenceAtEveryDepth) {
    for (const PerftCase& c : kPerftCases) {
        const Position pos = FromFen(c.fen);
        const int deepest = static_cast<int>(c.counts.size());
        for (int depth = 1; depth <= deepest; ++depth) {
            if (depth == deepest && depth >= 5 && kDeepCut) continue;
            EXPECT_EQ(pos.Perft(depth), c.counts[depth - 1]) << c.name << " depth " << depth;
        }
    }
}

TEST(PositionPerft, PlayingKeepsTheKeyEqualToAFreshlyBuiltOne) {
    // Walk the first moves of every perft position and rebuild each position from its FEN:
    // the key kept move by move must equal the key computed from scratch.
    for (const PerftCase& c : kPerftCases) {
        const Position root = FromFen(c.fen);
        for (Move first : root.LegalMoves()) {
            Position pos = root;
            pos.Play(first);
            for (Move second : pos.LegalMoves()) {
                Position next = pos;
                next.Play(second);
                const Position rebuilt = FromFen(ToFen(next));
                ASSERT_EQ(next.Key(), rebuilt.Key()) << c.name << " " << ToFen(next);
                ASSERT_EQ(next, rebuilt);
            }
        }
    }
}

// IsLegal answers one move without listing them all: over every pattern of a move's bits, in
// the perft positions and one move into them, it must agree with the list of legal moves.
TEST(PositionPerft, IsLegalAgreesWithTheLegalMovesForEveryMove) {
    const auto expectAgreement = [](const Position& pos, const char* name) {
        std::vector<bool> listed(1 << 15, false);
        for (Move m : pos.LegalMoves()) listed[m.bits()] = true;
        for (std::uint16_t bits = 0; bits < (1 << 15); ++bits)
            if (pos.IsLegal(Move::FromBits(bits)) != listed[bits]) {
                ADD_FAILURE() << name << " " << ToFen(pos) << " " << Move::FromBits(bits).from().Name() << Move::FromBits(bits).to().Name() << " promotion " << (bits >> 12);
                return;
            }
    };
    for (const PerftCase& c : kPerftCases) {
        const Position root = FromFen(c.fen);
        expectAgreement(root, c.name);
        for (Move first : root.LegalMoves()) {
            Position pos = root;
            pos.Play(first);
            expectAgreement(pos, c.name);
        }
    }
}

// The moves to one square are found from the pieces that could reach it: in the perft
// positions and two moves into them, each square's list must be the full list's moves to it.
TEST(PositionPerft, LegalMovesToAgreesWithTheLegalMovesForEverySquare) {
    const auto expectAgreement = [](const Position& pos, const char* name) {
        const MoveList all = pos.LegalMoves();
        int found = 0;
        for (int square = 0; square < 64; ++square) {
            const MoveList to = pos.LegalMovesTo(Square(square));
            found += to.size();
            for (Move m : to)
                if (m.to().index() != square || !all.Contains(m)) {
                    ADD_FAILURE() << name << " " << ToFen(pos) << " gives " << ToCoordinate(m);
                    return;
                }
        }
        EXPECT_EQ(found, all.size()) << name << " " << ToFen(pos);
    };
    // The position and every one up to `plies` moves into it.
    const auto walk = [&](const auto& self, const Position& pos, int plies, const char* name) -> void {
        expectAgreement(pos, name);
        if (plies == 0) return;
        for (Move m : pos.LegalMoves()) {
            Position next = pos;
            next.Play(m);
            self(self, next, plies - 1, name);
        }
    };
    for (const PerftCase& c : kPerftCases) walk(walk, FromFen(c.fen), 2, c.name);
}

TEST(PositionKey, MatchesThePolyglotVectors) {
    struct Vector {
        const char* moves;
        std::uint64_t key;
    };
    const Vector kVectors[] = {
        {"", 0x463b96181691fc9cULL},
        {"e4", 0x823c9b50fd114196ULL},
        {"e4 d5", 0x0756b94461c50fb0ULL},
        {"e4 d5 e5", 0x662fafb965db29d4ULL},
        {"e4 d5 e5 f5", 0x22a48b5a8e47ff78ULL},
        // The rest were read back from a book that Debian's polyglot make-book wrote.
        {"e4 d5 e5 f5 Ke2", 0x652a607ca3f242c1ULL},
        {"e4 d5 e5 f5 Ke2 Kf7", 0x00fdd303c946bdd9ULL},
        {"a4 b5 h4 b4 c4", 0x3c8123ea7b067637ULL},
        {"a4 b5 h4 b4 c4 bxc3 Ra3", 0x5c3f9b829b279560ULL},
    };
    for (const Vector& v : kVectors) {
        Position pos = Position::Start();
        const std::vector<Move> moves = ReadLine(pos, v.moves);
        for (Move m : moves) pos.Play(m);
        EXPECT_EQ(pos.Key(), v.key) << "after '" << v.moves << "'";
    }
}

TEST(PositionRules, EndingsAndMaterial) {
    struct Case {
        const char* fen;
        bool check, mate, stalemate, insufficient;
    };
    const Case kCases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", true, true, false, false},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false, false, true, false},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, false, false, true},
        {"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", false, false, false, true},
        {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, false, true},   // same-colour bishops
        {"4k1b1/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, false, false}, // opposite colours
        {"4k3/8/8/8/8/8/8/2NNK3 w - - 0 1", false, false, false, false},
        {"4k3/4P3/4K3/8/8/8/8/8 b - - 0 1", false, false, true, false},
        {"4k3/8/8/8/8/8/8/R3K3 b - - 0 1", false, false, false, false},
        {"R3k3/8/4K3/8/8/8/8/8 b - - 0 1", true, true, false, false},
    };
    for (const Case& c : kCases) {
        const Position pos = FromFen(c.fen);
        EXPECT_EQ(pos.InCheck(), c.check) << c.fen;
        EXPECT_EQ(pos.IsCheckmate(), c.mate) << c.fen;
        EXPECT_EQ(pos.IsStalemate(), c.stalemate) << c.fen;
        EXPECT_EQ(pos.IsInsufficientMaterial(), c.insufficient) << c.fen;
    }
}

TEST(PositionRules, IsLegalOnlyAsks) {
    const Position start = Position::Start();
    const Position copy = start;
    const Square e2 = *Square::Parse("e2"), e4 = *Square::Parse("e4"), e5 = *Square::Parse("e5");
    EXPECT_TRUE(start.IsLegal(Move(e2, e4)));
    EXPECT_FALSE(start.IsLegal(Move(e2, e5)));
    EXPECT_FALSE(start.IsLegal(Move(*Square::Parse("e7"), *Square::Parse("e5"))));  // not Black's move
    EXPECT_FALSE(start.IsLegal(Move(Square::None(), e4)));
    EXPECT_EQ(start, copy);
}

TEST(PositionRules, CastlingRightsFollowKingsAndRooks) {
    Position pos = FromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    for (const char* text : {"Rxa8+", "Kd7"}) {
        const std::optional<Move> m = ParseSan(pos, text);
        ASSERT_TRUE(m) << text;
        pos.Play(*m);
    }
    // White's a-rook took Black's a-rook: White long and Black long are gone; Black's king moved.
    EXPECT_EQ(pos.Castling(), kWhiteShort);
    EXPECT_EQ(ToFen(pos), "R6r/3k4/8/8/8/8/8/4K2R w K - 1 2");
}

}  // namespace
}  // namespace quendric
