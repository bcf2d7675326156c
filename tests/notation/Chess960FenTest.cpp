// Castling in FEN both ways: X-FEN (K, Q, k, q for the outermost rook, a file letter for any
// other) and Shredder-FEN (the files), read with and without knowing the game is Chess960.
#include "notation/PositionFen.h"

#include <gtest/gtest.h>

#include <string>

namespace quendric {
namespace {

struct FenCase {
    const char* name;
    const char* in;
    bool knownChess960;  // read as a Chess960 game's FEN
    bool chess960;       // the position castles as Chess960
    const char* xFen;    // the castling field written back
    const char* shredder;
};

const FenCase kFenCases[] = {
    {"standard", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, false, "KQkq", "HAha"},
    {"standard_as_shredder", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1", false, false, "KQkq", "HAha"},
    {"standard_board_in_a_chess960_game", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true, true,
     "KQkq", "HAha"},
    {"start_0_x_fen", "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1", false, true, "KQkq", "HFhf"},
    {"start_0_shredder", "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1", false, true, "KQkq", "HFhf"},
    {"some_rights", "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w Hf - 0 1", false, true, "Kq", "Hf"},
    {"inner_rook_needs_its_letter", "4k3/8/8/8/8/8/8/1K4RR w G - 0 1", false, true, "G", "G"},
    {"k_is_the_outermost_rook", "4k3/8/8/8/8/8/8/1K4RR w K - 0 1", false, true, "K", "H"},
    {"black_letters", "rk4r1/8/8/8/8/8/8/4K3 w ga - 0 1", false, true, "kq", "ga"},
    {"black_inner_rook", "r1k1rr2/8/8/8/8/8/8/4K3 w ae - 0 1", false, true, "eq", "ea"},
    // With the king on e1, K means the corner rook unless the game is known to be Chess960.
    {"e_file_king_k_without_corner_rook", "4k3/8/8/8/8/8/8/4K1R1 w K - 0 1", false, false, "-", "-"},
    {"e_file_king_k_in_a_chess960_game", "4k3/8/8/8/8/8/8/4K1R1 w K - 0 1", true, true, "G", "G"},
    {"e_file_king_g_letter", "4k3/8/8/8/8/8/8/4K1R1 w G - 0 1", false, true, "G", "G"},
    // Rights that name no rook of the side on its wing are dropped, not refused.
    {"letter_without_a_rook", "4k3/8/8/8/8/8/8/1K5R w G - 0 1", false, false, "-", "-"},
    {"letter_on_the_kings_file", "4k3/8/8/8/8/8/8/RK5R w B - 0 1", false, false, "-", "-"},
    {"king_off_its_back_rank", "4k3/8/8/8/8/8/1K6/R6R w HA - 0 1", false, false, "-", "-"},
    {"rook_of_the_other_side", "4k3/8/8/8/8/8/8/1K5r w H - 0 1", false, false, "-", "-"},
};

std::string CastlingField(const std::string& fen) {
    std::size_t at = 0;
    for (int field = 0; field < 2; ++field) at = fen.find(' ', at) + 1;
    return fen.substr(at, fen.find(' ', at) - at);
}

TEST(Chess960Fen, CastlingReadAndWrittenBothWays) {
    for (const FenCase& c : kFenCases) {
        std::string error;
        const std::optional<Position> pos = c.knownChess960 ? ReadChess960Fen(c.in, &error) : ReadFen(c.in, &error);
        ASSERT_TRUE(pos.has_value()) << c.name << ": " << error;
        EXPECT_EQ(pos->IsChess960(), c.chess960) << c.name;
        const std::string xFen = ToFen(*pos);
        EXPECT_EQ(CastlingField(xFen), c.xFen) << c.name;
        EXPECT_EQ(CastlingField(ToShredderFen(*pos)), c.shredder) << c.name;
        // Both written forms read back as the same position, with the same key.
        for (const std::string& written : {xFen, ToShredderFen(*pos)}) {
            const std::optional<Position> again = c.knownChess960 ? ReadChess960Fen(written) : ReadFen(written);
            ASSERT_TRUE(again.has_value()) << c.name << ": " << written;
            EXPECT_EQ(*again, *pos) << c.name << ": " << written;
            EXPECT_EQ(again->Key(), pos->Key()) << c.name << ": " << written;
        }
    }
}

TEST(Chess960Fen, TheRookEachRightCastlesWith) {
    const Position pos = *ReadFen("r1k1rr2/8/8/8/8/8/8/1RK3RR w GBea - 0 1");
    EXPECT_EQ(pos.CastlingRook(kWhiteShort).Name(), "g1");
    EXPECT_EQ(pos.CastlingRook(kWhiteLong).Name(), "b1");
    EXPECT_EQ(pos.CastlingRook(kBlackShort).Name(), "e8");
    EXPECT_EQ(pos.CastlingRook(kBlackLong).Name(), "a8");
    EXPECT_EQ(CastlingField(ToFen(pos)), "GQeq");
}

TEST(Chess960Fen, AFieldOfOtherLettersIsRefused) {
    for (const char* field : {"X", "KQkqZ", "1", "K-"}) {
        std::string error;
        EXPECT_FALSE(ReadFen(std::string("4k3/8/8/8/8/8/8/RK5R w ") + field + " - 0 1", &error).has_value()) << field;
        EXPECT_EQ(error, std::string("castling field '") + field + "' is not valid");
    }
}

}  // namespace
}  // namespace quendric
