// The bytes of a game's moves: every kind of tree comes back the same, and damaged bytes are
// refused rather than read as some other game.
#include "database/GameCodec.h"

#include <gtest/gtest.h>

#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "notation/PositionFen.h"

namespace quendric::test {
namespace {

struct TreeCase {
    const char* name;
    const char* fen;  // empty: the standard start
    const char* movetext;
};

// The order matters: AMainLineTakesOneBytePerMove takes entry 0 as a bare main line and entry 3 as
// a tree with variations, so new cases belong at the end.
const TreeCase kTrees[] = {
    {"bare main line", "", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0"},
    {"no moves, a result", "", "1/2-1/2"},
    {"no moves, no result", "", "*"},
    {"variations nested", "", "1. e4 (1. d4 d5 (1... Nf6 2. c4) 2. c4) e5 (1... c5 2. Nf3) 2. Nf3 *"},
    {"two variations at one move", "", "1. e4 (1. d4) (1. c4) (1. Nf3) e5 *"},
    {"comments before and after, game comment", "", "{Game} 1. e4 {good} e5 {also} 2. {before} Nf3 0-1"},
    {"glyphs", "", "1. e4 $1 $14 e5 $2 2. Nf3 ! Nc6 ?? *"},
    {"marks and clock", "", "1. e4 { [%clk 0:05:00] [%csl Rd5] [%cal Ge2e4,Rd7d5] text } e5 *"},
    {"null move", "", "1. e4 -- 2. d4 e5 *"},
    {"promotion, castling and en passant", "4k3/1P6/8/3pP3/8/8/8/R3K2R w KQ d6 0 1",
     "1. exd6 Kf7 2. b8=N Kg6 3. O-O-O Kf5 *"},
    {"set-up start with black to move", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 40", "40... Kd7 41. e4 Kc6 *"},
    {"odd result in the movetext", "", "1. e4 e5"},
};

// Any warning fails the test, since a tree read only in part would make a case check less than its
// text says. A FEN in the table must be valid, because the result of ReadFen is dereferenced
// unchecked.
MoveTree ReadTree(const TreeCase& c) {
    const Position start = *c.fen ? *ReadFen(c.fen) : Position::Start();
    const PgnTreeRead read = ReadPgnMovetext(start, c.movetext);
    EXPECT_EQ(read.warningCount, 0) << c.name << ": " << (read.warnings.empty() ? "" : read.warnings[0]);
    return read.tree;
}

TEST(GameCodec, EveryKindOfTreeComesBackTheSame) {
    for (const TreeCase& c : kTrees) {
        const MoveTree tree = ReadTree(c);
        const GameBytes bytes = EncodeMoveTree(tree);
        // The decoder is handed the start position by its caller; a set-up start has to be
        // supplied again to get the same tree back.
        const std::optional<MoveTree> back = DecodeMoveTree(tree.Start(), bytes.data(), bytes.size());
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_TRUE(*back == tree) << c.name;
        EXPECT_EQ(back->Result(), tree.Result()) << c.name;
        // Comparing the written movetext is a second check that does not rest on the tree's own
        // operator==.
        EXPECT_EQ(WritePgnMovetext(*back), WritePgnMovetext(tree)) << c.name;
    }
}

TEST(GameCodec, AMainLineTakesOneBytePerMove) {
    const MoveTree tree = ReadTree(kTrees[0]);
    // Two leading bytes, then one for each of the six half-moves e4 e5 Nf3 Nc6 Bb5 a6: 8 bytes in
    // all.
    EXPECT_EQ(EncodeMoveTree(tree).size(), 2u + 6u);
    EXPECT_FALSE(HoldsWholeTree(EncodeMoveTree(tree)));
    EXPECT_TRUE(HoldsWholeTree(EncodeMoveTree(ReadTree(kTrees[3]))));
}

TEST(GameCodec, DamagedBytesAreRefused) {
    for (const TreeCase& c : kTrees) {
        const MoveTree tree = ReadTree(c);
        const GameBytes bytes = EncodeMoveTree(tree);
        // Every cut short version but those that end exactly after a whole main-line move.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // A bare main line has no end mark, so cutting it after the second byte or later
            // leaves a valid shorter game. For that form only sizes 0 and 1 must be refused; a
            // whole tree must be refused at every cut.
            if (!HoldsWholeTree(bytes) && size >= 2) continue;
            EXPECT_FALSE(DecodeMoveTree(tree.Start(), bytes.data(), size).has_value()) << c.name << " cut at " << size;
        }
        GameBytes longer = bytes;
        longer.push_back(0);
        // An extra byte after a bare main line could be read as one more move, so only the
        // whole-tree form can be held to refuse it.
        if (HoldsWholeTree(bytes)) {
            EXPECT_FALSE(DecodeMoveTree(tree.Start(), longer.data(), longer.size()).has_value()) << c.name;
        }
    }
    // Each of the three has one bad byte: 200 as a move from the start position, where 20 moves
    // are legal, then a first byte of 7, then a second byte of 9.
    const GameBytes badCode = {0, 1, 200};
    const GameBytes badFormat = {7, 1};
    const GameBytes badResult = {0, 9};
    for (const GameBytes& bytes : {badCode, badFormat, badResult})
        EXPECT_FALSE(DecodeMoveTree(Position::Start(), bytes.data(), bytes.size()).has_value());
}

}  // namespace
}  // namespace quendric::test
