// SAN, coordinates and FEN on a Position: a table of moves in and out, lines cut at their first
// illegal move, and FEN fields that are read and used.
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

Position FromFen(const char* fen) {
    std::string error;
    const std::optional<Position> pos = ReadFen(fen, &error);
    EXPECT_TRUE(pos.has_value()) << fen << ": " << error;
    return pos.value_or(Position::Start());
}

struct SanCase {
    const char* fen;
    const char* in;         // what a user or a file may write
    const char* coordinate; // the move it names, or "" when it names none
    const char* out;        // the SAN written for that move
};

const SanCase kSanCases[] = {
    // Disambiguation by file, by rank and by both.
    {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rad1", "a1d1", "Rad1"},
    {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rd1", "", ""},
    {"4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "R1a4", "a1a4", "R1a4"},
    {"4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "Ra4", "", ""},
    {"k7/8/8/8/8/2Q1Q3/8/2Q1K3 w - - 0 1", "Qc3d2", "c3d2", "Qc3d2"},
    {"k7/8/8/8/8/2Q1Q3/8/2Q1K3 w - - 0 1", "Qe3d2", "e3d2", "Qed2"},
    {"k7/8/8/8/8/2Q1Q3/8/2Q1K3 w - - 0 1", "Qc1d2", "c1d2", "Q1d2"},
    // Castling both ways, in letters and in zeros.
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", "e1c1", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O-O", "e8c8", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", "O-O", "", ""},
    // Promotions with and without capture, with check.
    {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=Q+", "a7a8q", "a8=Q"},
    {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=Q", "a7b8q", "axb8=Q+"},
    {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=N", "a7b8n", "axb8=N"},
    {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8R", "a7a8r", "a8=R"},
    {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8", "", ""},
    // Check and mate marks, ignored on the way in.
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "Ra8", "a1a8", "Ra8#"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "Ra8#!", "a1a8", "Ra8#"},
    {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8+", "a1a8", "Ra8+"},
    // En passant, and a pawn capture not to be read as a bishop move.
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "exd6", "e5d6", "exd6"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "exd6 e.p.", "e5d6", "exd6"},
    {"4k3/8/8/8/8/2n5/1P6/2B1K3 w - - 0 1", "bxc3", "b2c3", "bxc3"},
    // Pins: the knight on d2 may not move; the rook on e2 may, only along the pin.
    {"4k3/8/8/b7/8/8/3N4/4K3 w - - 0 1", "Nf3", "", ""},
    {"4r1k1/8/8/8/8/8/4R3/4K3 w - - 0 1", "Rxe8+", "e2e8", "Rxe8+"},
    {"4r1k1/8/8/8/8/8/4R3/4K3 w - - 0 1", "Rd2", "", ""},
    // A second knight that is pinned is no rival: no disambiguation is written.
    {"4k3/4r3/8/8/8/8/4N3/2N1K3 w - - 0 1", "Nd3", "c1d3", "Nd3"},
    {"4k3/4r3/8/8/8/8/4N3/2N1K3 w - - 0 1", "Ncd3", "c1d3", "Nd3"},
    // Text that names nothing.
    {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Zz9", "", ""},
    {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "", ""},
};

TEST(SanMoves, TableInAndOut) {
    for (const SanCase& c : kSanCases) {
        const Position pos = FromFen(c.fen);
        const std::optional<Move> move = ParseSan(pos, c.in);
        if (std::string(c.coordinate).empty()) {
            EXPECT_FALSE(move.has_value()) << c.fen << " '" << c.in << "'";
            continue;
        }
        ASSERT_TRUE(move.has_value()) << c.fen << " '" << c.in << "'";
        EXPECT_EQ(ToCoordinate(*move), c.coordinate) << c.in;
        EXPECT_EQ(ToSan(pos, *move), c.out) << c.in;
        EXPECT_EQ(ParseSan(pos, c.out), move) << "SAN written must read back: " << c.out;
        EXPECT_EQ(ParseCoordinate(pos, c.coordinate), move) << c.coordinate;
    }
}

TEST(SanMoves, EveryLegalMoveReadsBackFromItsSan) {
    const char* kFens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    };
    for (const char* fen : kFens) {
        const Position pos = FromFen(fen);
        for (Move m : pos.LegalMoves()) {
            const std::string san = ToSan(pos, m);
            EXPECT_EQ(ParseSan(pos, san), m) << fen << " " << san;
            EXPECT_EQ(ParseMove(pos, ToCoordinate(m)), m) << fen << " " << ToCoordinate(m);
        }
    }
}

TEST(SanMoves, LinesAreCutAtTheirFirstIllegalMove) {
    const Position start = Position::Start();
    struct LineCase {
        const char* text;
        const char* san;
    };
    const LineCase kLines[] = {
        {"e2e4 e7e5 g1f3 b8c6 f1b5", "1. e4 e5 2. Nf3 Nc6 3. Bb5"},
        {"1. e4 e5 2. Nf3 Nc6 3.Bb5 a6", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6"},
        {"e2e4 e7e5 e1e3 g8f6", "1. e4 e5"},  // the king cannot jump: the rest is dropped
        {"e2e4 e2e4", "1. e4"},
        {"Nf6", ""},
        {"", ""},
    };
    for (const LineCase& c : kLines) {
        const std::vector<Move> moves = ReadLine(start, c.text);
        EXPECT_EQ(LineToSan(start, moves), c.san) << c.text;
    }
    // A line read from a position with Black to move starts with its move number and dots,
    // and a list holding an illegal move is written up to it.
    const Position black = FromFen("4k3/8/8/8/8/8/8/R3K3 b Q - 0 12");
    const std::vector<Move> moves = {*ParseSan(black, "Kd7"), *ParseSan(Position::Start(), "e4"),
                                     Move(*Square::Parse("a1"), *Square::Parse("a7"))};
    EXPECT_EQ(LineToSan(black, moves), "12... Kd7");
}

TEST(PositionFen, FieldsAreReadAndWrittenBack) {
    const char* kRoundTrips[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
        "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 17 40",
    };
    for (const char* fen : kRoundTrips) EXPECT_EQ(ToFen(FromFen(fen)), fen);

    // The en passant square is used: exd6 is legal only when the FEN names d6.
    const Position withEp = FromFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    const Position withoutEp = FromFen("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 2");
    EXPECT_TRUE(ParseSan(withEp, "exd6").has_value());
    EXPECT_FALSE(ParseSan(withoutEp, "exd6").has_value());
    EXPECT_NE(withEp.Key(), withoutEp.Key());

    // Short forms are completed; rights and squares that cannot be are dropped.
    EXPECT_EQ(ToFen(FromFen("4k3/8/8/8/8/8/8/4K3")), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(ToFen(FromFen("4k3/8/8/8/8/8/8/4K2R w KQkq e3 0 1")),
              "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
}

TEST(PositionFen, BadTextIsRefusedWithTheReason) {
    struct BadCase {
        const char* fen;
        const char* reason;
    };
    const BadCase kBad[] = {
        {"", "the FEN is empty"},
        {"4k3/8/8/8/8/8/8 w - - 0 1", "the board does not have 8 full ranks"},
        {"4k3/8/8/8/8/8/8/4K3/8 w - - 0 1", "the board has more than 8 ranks"},
        {"4k3/9/8/8/8/8/8/4K3 w - - 0 1", "unknown piece letter '9'"},
        {"4k4/8/8/8/8/8/8/4K3 w - - 0 1", "rank 8 has more than 8 squares"},
        {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "side to move 'x' is not w or b"},
        {"4k3/8/8/8/8/8/8/4K3 w KX - 0 1", "castling field 'KX' is not valid"},
        {"4k3/8/8/8/8/8/8/4K3 w - z9 0 1", "en passant field 'z9' is not a square"},
        {"4k3/8/8/8/8/8/8/4K3 w - - -1 1", "halfmove clock '-1' is not a number"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", "move number '0' is not a number from 1"},
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", "Black has no king"},
        {"4k3/8/8/8/8/8/8/4KK2 w - - 0 1", "White has more than one king"},
        {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "a pawn stands on the first or last rank"},
        {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", "White is in check while Black is to move"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra", "the FEN has more than six fields"},
    };
    for (const BadCase& c : kBad) {
        std::string error;
        EXPECT_FALSE(ReadFen(c.fen, &error).has_value()) << c.fen;
        EXPECT_EQ(error, c.reason) << c.fen;
    }
}

}  // namespace
}  // namespace quendric
