// The Variant tag: Chess960 games read from their FEN with their castling moves, other variants
// refused before a move is played.
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "notation/PgnVariant.h"
#include "notation/PositionCheck.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <gtest/gtest.h>

#include <string>

namespace quendric {
namespace {

TEST(PgnVariant, NamesOfStandardChessChess960AndOthers) {
    const std::pair<const char*, PgnVariant> cases[] = {
        {"", PgnVariant::Standard},          {"Standard", PgnVariant::Standard},
        {"chess", PgnVariant::Standard},     {"From Position", PgnVariant::Standard},
        {"Chess960", PgnVariant::Chess960},  {"chess 960", PgnVariant::Chess960},
        {"CHESS-960", PgnVariant::Chess960}, {"Fischerandom", PgnVariant::Chess960},
        {"fischer random", PgnVariant::Chess960}, {"Crazyhouse", PgnVariant::Other},
        {"chess960x", PgnVariant::Other},    {"Suicide", PgnVariant::Other},
    };
    for (const auto& [value, variant] : cases) EXPECT_EQ(ClassifyPgnVariant(value), variant) << value;
}

// Both sides castle long from start 0: the king from g1 to c1 past its rook on f1, which
// goes to d1. Castling is written in SAN, so the movetext of any program reads the same.
const char kMovetext[] = "1. b3 b6 2. Qb2 Qb7 3. Nd3 Nd6 4. Ne3 Ne6 5. O-O-O O-O-O *\n";
const char kAfter[] = "bbkr3r/pqpppppp/1p1nn3/8/8/1P1NN3/PQPPPPPP/BBKR3R w - - 8 6";

std::string Game(const std::string& variant, const std::string& fen) {
    return "[Event \"Hand-made\"]\n[Variant \"" + variant + "\"]\n[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n" + kMovetext;
}

TEST(PgnVariant, AChess960GameReadsAndWritesBackTheSame) {
    const std::string xFen = "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1";
    const std::string shredder = "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1";
    for (const auto& [variant, fen] : {std::pair{"Chess960", xFen}, std::pair{"Fischerandom", shredder},
                                       std::pair{"chess 960", shredder}}) {
        const std::string text = Game(variant, fen);
        EXPECT_TRUE(CheckGameText(text).Accepted()) << variant;
        EXPECT_TRUE(CheckGameText(text).chess960) << variant;
        const PgnTreeGame game = ReadPgnGameTree(text);
        EXPECT_EQ(game.refusal, "");
        EXPECT_EQ(game.read.warningCount, 0) << variant;
        const std::vector<Move> moves = game.read.tree.MainLineMoves();
        ASSERT_EQ(moves.size(), 10u) << variant;
        // Inside, the castling is the king onto its rook, as Chess960 engines write it.
        EXPECT_EQ(ToCoordinate(moves[8]), "g1f1");
        EXPECT_EQ(ToCoordinate(moves[9]), "g8f8");
        EXPECT_EQ(ToFen(game.read.tree.PositionAt(game.read.tree.MainLine().back())), kAfter) << variant;
        EXPECT_EQ(WritePgnMovetext(game.read.tree), kMovetext) << variant;
    }
}

TEST(PgnVariant, AChess960GameWithoutAFenStartsFrom518CastlingOntoTheRook) {
    const PgnTreeGame game = ReadPgnGameTree("[Variant \"Chess960\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O *\n");
    const std::vector<Move> moves = game.read.tree.MainLineMoves();
    ASSERT_EQ(moves.size(), 7u);
    EXPECT_EQ(ToCoordinate(moves.back()), "e1h1");
    // The same game as standard chess castles the king two squares.
    const PgnTreeGame standard = ReadPgnGameTree("1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O *\n");
    EXPECT_FALSE(CheckGameText("1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O *\n").chess960);
    ASSERT_EQ(standard.read.tree.MainLineMoves().size(), 7u);
    EXPECT_EQ(ToCoordinate(standard.read.tree.MainLineMoves().back()), "e1g1");
}

TEST(PgnVariant, AGameOfAnotherVariantIsRefused) {
    const std::string text = "[Event \"x\"]\n[Variant \"Crazyhouse\"]\n\n1. e4 e5 2. Nf3 *\n";
    const GameTextCheck check = CheckGameText(text);
    EXPECT_FALSE(check.Accepted());
    EXPECT_EQ(RefusalMessage(check, "x.pgn"), "Not a standard chess game: Variant Crazyhouse");
    const PgnTreeGame game = ReadPgnGameTree(text);
    EXPECT_EQ(game.refusal, "Not a standard chess game: Variant Crazyhouse");
    EXPECT_TRUE(game.read.tree.MainLineMoves().empty());
    EXPECT_EQ(game.tags.size(), 2u);
}

// The tags are the ones the game reader takes, past a broken tag and its junk: a game
// written back after loading keeps its Variant tag, and must not be refused only then.
TEST(PgnVariant, AVariantTagAfterABrokenTagIsSeenAsTheGameReaderSeesIt) {
    const std::string text = "[Event \"x\"]junk\"]\n[Variant \"Crazyhouse\"]\n\n1. e4 *\n";
    EXPECT_EQ(RefusalMessage(CheckGameText(text), "x.pgn"), "Not a standard chess game: Variant Crazyhouse");
}

TEST(PgnVariant, TheFenTagOfAChess960GameIsCheckedAsChess960) {
    // The rooks' files pass only in a Chess960 game; a bad field is refused in either.
    const std::string shredder = "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1";
    EXPECT_TRUE(CheckGameText(Game("Chess960", shredder)).Accepted());
    EXPECT_EQ(RefusalMessage(CheckGameText(Game("Standard", shredder)), "x"),
              "Not a valid position: the castling field \"HFhf\" is not - or some of KQkq in that order");
    for (const char* field : {"HFhfH", "KX", "HH"}) {
        const std::string fen = std::string("bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w ") + field + " - 0 1";
        EXPECT_EQ(RefusalMessage(CheckGameText(Game("Chess960", fen)), "x"),
                  std::string("Not a valid position: the castling field \"") + field +
                      "\" is not - or some of KQkq and the rooks' files")
            << field;
    }
}

}  // namespace
}  // namespace quendric
