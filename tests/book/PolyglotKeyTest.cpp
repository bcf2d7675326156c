// The book key: the published keys of the format, and the key computed from the pieces up
// agreeing with the one Position keeps move by move.
#include "book/PolyglotBook.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

namespace quendric::test {
namespace {

TEST(PolyglotKeyTest, PublishedKeysOfTheFormat) {
    struct Case {
        std::vector<const char*> moves;
        std::uint64_t key;
    };
    // The format's own examples: en passant counts after 1.e4 d5 2.e5 f5 (a pawn can take on
    // f6) and not after 1.e4 (none can take on e3); castling rights go with the king moves.
    const Case cases[] = {
        {{}, 0x463b96181691fc9cULL},
        {{"e4"}, 0x823c9b50fd114196ULL},
        {{"e4", "d5"}, 0x0756b94461c50fb0ULL},
        {{"e4", "d5", "e5"}, 0x662fafb965db29d4ULL},
        {{"e4", "d5", "e5", "f5"}, 0x22a48b5a8e47ff78ULL},
        {{"e4", "d5", "e5", "f5", "Ke2"}, 0x652a607ca3f242c1ULL},
        {{"e4", "d5", "e5", "f5", "Ke2", "Kf7"}, 0x00fdd303c946bdd9ULL},
        {{"a4", "b5", "h4", "b4", "c4"}, 0x3c8123ea7b067637ULL},
        {{"a4", "b5", "h4", "b4", "c4", "bxc3", "Ra3"}, 0x5c3f9b829b279560ULL},
    };
    for (const Case& c : cases) {
        Position pos = Position::Start();
        std::string line;
        for (const char* san : c.moves) {
            const auto move = ParseSan(pos, san);
            ASSERT_TRUE(move) << san;
            pos.Play(*move);
            line += std::string(san) + " ";
        }
        EXPECT_EQ(PolyglotKey(pos), c.key) << "after " << line;
    }
}

TEST(PolyglotKeyTest, FenPositionsWithEnPassantSquares) {
    struct Case {
        const char* fen;
        bool capturePossible;
    };
    // An en passant square counts only with a capturer beside the pawn, pinned or not.
    const Case cases[] = {
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", true},
        {"rnbqkbnr/pppp1ppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 2", false},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", true},
        {"rnbqkbnr/pppppp1p/8/6pP/8/8/PPPPPPP1/RNBQKBNR w KQkq g6 0 3", true},
        {"rnbqkbnr/1ppppppp/8/pP6/8/8/P1PPPPPP/RNBQKBNR w KQkq a6 0 3", true},
        {"rnbqkbnr/ppppppp1/8/P6p/8/8/1PPPPPPP/RNBQKBNR w KQkq h6 0 3", false},
    };
    for (const Case& c : cases) {
        const auto pos = ReadFen(c.fen);
        ASSERT_TRUE(pos) << c.fen;
        auto without = ReadFen(c.fen);
        without->SetEnPassant(Square::None());
        EXPECT_EQ(PolyglotKey(*pos) != PolyglotKey(*without), c.capturePossible) << c.fen;
        EXPECT_EQ(PolyglotKey(*pos), pos->Key()) << c.fen;
    }
}

TEST(PolyglotKeyTest, AgreesWithThePositionsKeyThroughRandomGames) {
    std::mt19937 random(2024);
    int positions = 0;
    for (int game = 0; game < 200; ++game) {
        Position pos = Position::Start();
        for (int ply = 0; ply < 120; ++ply) {
            const MoveList moves = pos.LegalMoves();
            if (moves.empty()) break;
            const Move move = moves[static_cast<int>(random() % moves.size())];
            // The book's encoding names the same move again in this position.
            ASSERT_EQ(DecodePolyglotMove(pos, EncodePolyglotMove(pos, move)), move) << ToFen(pos);
            pos.Play(move);
            ASSERT_EQ(PolyglotKey(pos), pos.Key()) << ToFen(pos);
            ++positions;
        }
    }
    EXPECT_GT(positions, 10000);
}

TEST(PolyglotKeyTest, BookMoveEncoding) {
    struct Case {
        const char* fen;
        std::uint16_t bookMove;
        const char* move;  // coordinates, "" when the book move is not legal there
    };
    auto code = [](const char* from, const char* to, int promotion = 0) {
        const Square f = *Square::Parse(from), t = *Square::Parse(to);
        return static_cast<std::uint16_t>(t.index() | f.index() << 6 | promotion << 12);
    };
    const char* castles = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    const char* castlesBlack = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";
    const char* promotes = "8/1P5k/8/8/8/8/8/K7 w - - 0 1";
    const Case cases[] = {
        {castles, code("e1", "h1"), "e1g1"},
        {castles, code("e1", "a1"), "e1c1"},
        {castlesBlack, code("e8", "h8"), "e8g8"},
        {castlesBlack, code("e8", "a8"), "e8c8"},
        {castles, code("e1", "g1"), "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", code("e1", "h1"), ""},
        {castles, code("e8", "h8"), ""},
        {promotes, code("b7", "b8", 4), "b7b8q"},
        {promotes, code("b7", "b8", 1), "b7b8n"},
        {promotes, code("b7", "b8", 2), "b7b8b"},
        {promotes, code("b7", "b8", 3), "b7b8r"},
        {promotes, code("b7", "b8", 7), ""},
        {promotes, code("a1", "a3"), ""},
        {promotes, code("c3", "c4"), ""},
    };
    for (const Case& c : cases) {
        const auto pos = ReadFen(c.fen);
        ASSERT_TRUE(pos);
        const Move move = DecodePolyglotMove(*pos, c.bookMove);
        EXPECT_EQ(move.IsNull() ? "" : ToCoordinate(move), c.move) << c.fen << " " << c.bookMove;
    }
}

}  // namespace
}  // namespace quendric::test
