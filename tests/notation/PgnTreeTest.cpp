// PGN movetext read into a move tree and written back in export form.
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"
#include "tests/notation/MoveTreeChecks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quendric::test {
namespace {

// One movetext with everything both parameterized tests expect of it. The row has to hold for
// reading, for writing and for reading the written text again.
struct TreeCase {
    const char* name;
    const char* in;
    const char* mainLine;  // SANs of the main line
    // Counts alternatives at any depth, not only those of the main line: NestedVariations has c5
    // beside e5 and c3 beside Nf3, so 2.
    int variations;
    // Counts places in the tree that hold text, not the braces of the input. Three comments after
    // one move join and count as 1, and a brace holding only marks, such as [%csl Gd4], counts as
    // 0.
    int comments;
    // Only says whether there was a warning, not how many. Words after the result are kept as a
    // comment without one.
    bool warns;
    // The exact text, line breaks included. It ends with a result and a newline, and the result is
    // * where the input gives none.
    const char* out;
    // Null means the standard starting position. It stands last with a default so that a row can
    // leave it out.
    const char* fen = nullptr;
};

// Text that can't be played is kept as a comment on the last move before it. In "1. e4 (1. d4 Ke5
// {x} d5) e5 *" the king can't go to e5, so "Ke5 {x} d5" goes to d4 and the closing parenthesis
// ends the damage. As that text holds a brace it is written after a semicolon, which needs a line
// break before the parenthesis. Black's move number is repeated after a comment or a variation,
// but not after a glyph.
const TreeCase kCases[] = {
    {"NestedVariations", "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) 2. Nf3 *", "e4 e5 Nf3", 2, 0, false,
     "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) 2. Nf3 *\n"},
    {"VariationsOfTheFirstMove", "1. e4 (1. d4 d5) (1.c4) e5 1/2-1/2", "e4 e5", 2, 0, false,
     "1. e4 (1. d4 d5) (1. c4) 1... e5 1/2-1/2\n"},
    {"VariationOfBlacksMove", "1. e4 e5 (1... e6 2. d4) 2. Nf3 Nc6 (2...d6) 3. Bb5 0-1", "e4 e5 Nf3 Nc6 Bb5", 2, 0,
     false, "1. e4 e5 (1... e6 2. d4) 2. Nf3 Nc6 (2... d6) 3. Bb5 0-1\n"},
    {"CommentsInEveryPlace",
     "{Start} 1. e4 {after e4} 1... {before e5} e5 ( {before c5} 1... c5 {after c5} ) {before Nf3} 2. Nf3 {last} *",
     "e4 e5 Nf3", 1, 7, false,
     "{Start} 1. e4 {after e4} 1... {before e5} e5 (1... {before c5} c5 {after c5})\n"
     "2. {before Nf3} Nf3 {last} *\n"},
    {"CommentsJoinAndLoseTheirLineBreaks", "1. e4 {one\n  two} {three} ;four  five\n e5 *", "e4 e5", 0, 1, false,
     "1. e4 {one two three four five} 1... e5 *\n"},
    {"GlyphsOfBothKinds", "1. e4! e5? 2. Nf3!! Nc6?? 3. Bb5!? a6?! 4. Ba4 $14 $0 Nf6 $255 5. O-O ! *",
     "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O", 0, 0, false,
     "1. e4 $1 e5 $2 2. Nf3 $3 Nc6 $4 3. Bb5 $5 a6 $6 4. Ba4 $14 $0 Nf6 $255 5. O-O\n$1 *\n"},
    {"GlyphsAsSymbols", "1. e4 += e5 =+ 2. Nf3 +- Nc6 -+ 3. Bb5 N = 3... a6 \xE2\x88\x9E *", "e4 e5 Nf3 Nc6 Bb5 a6", 0, 0,
     false, "1. e4 $14 e5 $15 2. Nf3 $18 Nc6 $19 3. Bb5 $146 $10 a6 $13 *\n"},
    {"EscapeLinesAreSkipped", "% a line for another program ( {\n1. e4 e5\n%(\n2. Nf3 *", "e4 e5 Nf3", 0, 0, false,
     "1. e4 e5 2. Nf3 *\n"},
    {"MoveNumbersInAnySpacing", "1.e4 e5 2.Nf3 2...Nc6 3 . Bb5 3... a6 4.  Ba4 4 ... Nf6", "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6",
     0, 0, false, "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 *\n"},
    {"MarksComeOutOfTheComments",
     "{[%csl Gd4]} 1. e4 {[%clk 0:05:00] good [%cal Ge2e4,Rd7d5]} e5 {[%csl Rd5,Gf3]} 2. Nf3 {[%clk 1:02:03.5]} *",
     "e4 e5 Nf3", 0, 1, false,
     "{[%csl Gd4]} 1. e4 {[%clk 0:05:00] [%cal Ge2e4,Rd7d5] good} 1... e5\n"
     "{[%csl Rd5,Gf3]} 2. Nf3 {[%clk 1:02:03.5]} *\n"},
    {"MarksThatDoNotReadStayText", "1. e4 {[%cal Ge2e9] [%csl Xd5] [%clk 0:61:00] [%eval 0.3]} *", "e4", 0, 1, false,
     "1. e4 {[%cal Ge2e9] [%csl Xd5] [%clk 0:61:00] [%eval 0.3]} *\n"},
    {"NullMoveInAVariation", "1. e4 e5 (1... -- 2. d4) 2. Nf3 *", "e4 e5 Nf3", 1, 0, false,
     "1. e4 e5 (1... -- 2. d4) 2. Nf3 *\n"},
    {"CommentWithParentheses", "1. e4 {the (main) idea ( is} e5 *", "e4 e5", 0, 1, false,
     "1. e4 {the (main) idea ( is} 1... e5 *\n"},
    {"CommentWithABraceIsWrittenAfterASemicolon", "1. e4 ; a } brace {x\ne5 *", "e4 e5", 0, 1, false,
     "1. e4 ;a } brace {x\n1... e5 *\n"},
    {"IllegalMoveKeepsTheRestOfTheLine", "1. e4 e5 2. Qxf7 Nc6 (3. d4) 1-0", "e4 e5", 0, 1, true,
     "1. e4 e5 {Qxf7 Nc6 (3. d4)} 1-0\n"},
    {"IllegalMoveInAVariationEndsOnlyThatVariation", "1. e4 (1. d4 Ke5 {x} d5) e5 *", "e4 e5", 1, 1, true,
     "1. e4 (1. d4 ;Ke5 {x} d5\n) 1... e5 *\n"},
    {"TextThatCannotBePlaced", "{c} ) $7 1. e4 (1. d4 1-0) e5 $300 ?? *", "e4 e5", 1, 3, true,
     "{c ) $7} 1. e4 (1. d4 {1-0}) 1... e5 $4 {$300} *\n"},
    {"VariationBeforeAnyMove", "(1. d4 (1. c4)) 1. e4 *", "e4", 0, 1, true, "{(1. d4 (1. c4))} 1. e4 *\n"},
    {"TextAfterTheResult", "1. e4 1-0 extra words", "e4", 0, 1, false, "1. e4 {extra words} 1-0\n"},
    {"UnclosedVariationAndComment", "1. e4 (1. d4 {open", "e4", 1, 1, true, "1. e4 (1. d4 {open}) *\n"},
    {"BlackMovesFirst", "12... Nf6 (12... d5 13. exd5) 13. Nf3 *", "Nf6 Nf3", 1, 0, false,
     "12... Nf6 (12... d5 13. exd5) 13. Nf3 *\n",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12"},
};

// Has no state of its own; it ties the table's row type to the two TEST_P bodies, which run once
// for each row.
class PgnTreeCases : public ::testing::TestWithParam<TreeCase> {};

// The movetext doesn't say where it starts, so both the first reading and the reading back must
// get their position from here. The FEN is dereferenced unchecked, so a row's fen has to be one
// that ReadFen accepts.
Position StartOf(const TreeCase& c) { return c.fen ? *ReadFen(c.fen) : Position::Start(); }

TEST_P(PgnTreeCases, ReadsTheTreeAndWritesExportText) {
    const TreeCase& c = GetParam();
    const PgnTreeRead read = ReadPgnMovetext(StartOf(c), c.in);
    const MoveTree& tree = read.tree;
    EXPECT_EQ(MainLineSan(tree), c.mainLine) << DumpTree(tree);
    EXPECT_EQ(tree.VariationCount(), c.variations) << DumpTree(tree);
    EXPECT_EQ(tree.CommentCount(), c.comments) << DumpTree(tree);
    EXPECT_EQ(read.warningCount > 0, c.warns);
    EXPECT_EQ(WritePgnMovetext(tree), c.out) << DumpTree(tree);
}

// What we write reads back as the same tree, and writes the same text again.
TEST_P(PgnTreeCases, WrittenTextReadsBackAsTheSameTree) {
    const TreeCase& c = GetParam();
    const MoveTree tree = ReadPgnMovetext(StartOf(c), c.in).tree;
    const std::string written = WritePgnMovetext(tree);
    const PgnTreeRead again = ReadPgnMovetext(StartOf(c), written);
    // Holds for the rows that warn at first, too: what could not be played is by now inside a
    // comment, where it is plain text.
    EXPECT_EQ(again.warningCount, 0) << written;
    EXPECT_TRUE(again.tree == tree) << written << DumpTree(tree) << DumpTree(again.tree);
    // Equal trees alone would not show that the export text is stable, so the text is compared as
    // well.
    EXPECT_EQ(WritePgnMovetext(again.tree), written);
}

// The row's name becomes part of the test's name, so googletest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Movetexts, PgnTreeCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where each comment, glyph and mark lands, and the null move as a flag.
TEST(PgnTreeReader, PlacesCommentsGlyphsMarksAndNullMoves) {
    // Each comment has its own letter, so that one landing on the wrong move or the wrong side of
    // a move shows up by name.
    const MoveTree tree =
        ReadPgnMovetext(Position::Start(),
                        "{g} 1. e4 {a [%clk 0:00:07.25]} $5 1... {b} e5 ( {c} 1... -- {d [%cal Rd1h5]} 2. d4 ) {e} 2. Nf3!?")
            .tree;
    EXPECT_EQ(tree.GameComment(), "g");
    // A line is named by its moves from the start. "e4 --" is the variation beside e5, so both are
    // children of e4.
    const int e4 = FindLine(tree, "e4"), e5 = FindLine(tree, "e4 e5"), pass = FindLine(tree, "e4 --"),
              nf3 = FindLine(tree, "e4 e5 Nf3");
    // Stops here if a line isn't there, before its index is used to look up a node.
    ASSERT_TRUE(e4 > 0 && e5 > 0 && pass > 0 && nf3 > 0) << DumpTree(tree);
    EXPECT_EQ(tree.Node(e4).commentAfter, "a");
    // 0:00:07.25 is 7.25 seconds, kept as 7250 milliseconds. The mark is taken out of the text,
    // which leaves just "a" as the comment.
    EXPECT_EQ(tree.Node(e4).marks.clockMs, 7250);
    EXPECT_EQ(tree.Node(e4).nags, std::vector<std::uint8_t>{5});
    EXPECT_EQ(tree.Node(e5).commentBefore, "b");
    // A comment right after the opening parenthesis belongs to the variation's first move, not to
    // the move the variation replaces.
    EXPECT_EQ(tree.Node(pass).commentBefore, "c");
    EXPECT_EQ(tree.Node(pass).commentAfter, "d");
    EXPECT_TRUE(tree.Node(pass).nullMove);
    ASSERT_EQ(tree.Node(pass).marks.arrows.size(), 1u);
    // Rd1h5 is the colour letter R, then the squares the arrow goes from and to.
    EXPECT_EQ(tree.Node(pass).marks.arrows[0], (BoardArrow{'R', *Square::Parse("d1"), *Square::Parse("h5")}));
    // Following a closed variation, the comment goes before the next move of the main line rather
    // than after e5.
    EXPECT_EQ(tree.Node(nf3).commentBefore, "e");
    // The suffix !? gives the same glyph number as the $5 written after e4.
    EXPECT_EQ(tree.Node(nf3).nags, std::vector<std::uint8_t>{5});
    // After the null move it is White's move again, with Black's pawn still on e7.
    EXPECT_EQ(tree.Node(tree.Node(pass).children[0]).san, "d4");
    // The pass takes up Black's first move, so the fullmove number is already 2 after White's d4.
    EXPECT_EQ(ToFen(tree.PositionAt(tree.Node(pass).children[0])),
              "rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq d3 0 2");
}

// A null move where the side to move is in check is no legal move.
TEST(PgnTreeReader, NullMoveInCheckIsNotPlayed) {
    // With the f-pawn gone from f7, the queen on h5 attacks the king on e8, so Black may not pass.
    const PgnTreeRead read = ReadPgnMovetext(Position::Start(), "1. e4 f5 2. Qh5+ -- 3. Qe8 *");
    EXPECT_EQ(MainLineSan(read.tree), "e4 f5 Qh5+");
    EXPECT_EQ(read.tree.Node(FindLine(read.tree, "e4 f5 Qh5+")).commentAfter, "-- 3. Qe8");
    // The refused pass and the move after it are kept as one piece of text, so they cost one
    // warning, not two.
    EXPECT_EQ(read.warningCount, 1);
}

// Deep nesting, long comments and many glyphs are read without recursion, and lines stay within
// 79 characters wherever a space allows a break.
TEST(PgnTreeWriter, DeepNestingAndLongLines) {
    std::string text = "1. e4 e5 ";
    // Each parenthesis opens a variation on the c5 just read, so 3000 levels are open at once,
    // which is still under the limit of 4096. Every third comment holds a word of 100 letters, too
    // long for any line.
    for (int i = 0; i < 3000; ++i) text += "(1... c5 {" + std::string(i % 3 == 0 ? 100 : 5, 'x') + " word} ";
    text += std::string(3000, ')') + " 2. Nf3 *";
    const PgnTreeRead read = ReadPgnMovetext(Position::Start(), text);
    EXPECT_EQ(read.warningCount, 0);
    // Every variation is the same move c5 again, so they all join into one node.
    EXPECT_EQ(read.tree.VariationCount(), 1);
    const std::string written = WritePgnMovetext(read.tree);
    std::istringstream lines(written);
    // A line may be longer than 79 only if it has no space to break at, as with the 100-letter
    // words.
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.size() <= 79 || line.find(' ') == std::string::npos) << line;

    // Each variation holds the next one: 2000 parentheses deep.
    MoveTree deep;
    Position pos = Position::Start();
    int line = MoveTree::kRoot, depth = 0;
    for (; depth < 2000; ++depth) {
        const MoveList moves = pos.LegalMoves();
        // A variation needs a second legal move beside the first; the check on depth below makes
        // sure that the walk did not end early.
        if (moves.size() < 2) break;
        // The order matters: the move added first is the main one and the second its variation.
        // Going on from the second puts each new variation inside the last. Both SANs are made
        // before pos plays the move.
        deep.AddCheckedMove(line, moves[0], false, ToSan(pos, moves[0]));
        line = deep.AddCheckedMove(line, moves[1], false, ToSan(pos, moves[1]));
        pos.Play(moves[1]);
    }
    EXPECT_GT(depth, 1000);
    const std::string out = WritePgnMovetext(deep);
    const PgnTreeRead back = ReadPgnMovetext(Position::Start(), out);
    EXPECT_EQ(back.warningCount, 0);
    EXPECT_TRUE(back.tree == deep);

    // Past 4096 open variations the rest is kept as text on the deepest move (e4 again: the
    // levels alternate d4 and e4, which join the nodes there are).
    std::string hostile = "1. e4 ";
    // Level 4096, counted from 0, is the first one too many. It is even, so the text left over
    // begins with "(1. d4 (1. e4 ", and the level before it was an e4, which is where that text is
    // kept.
    for (int i = 0; i < 5000; ++i) hostile += i % 2 == 0 ? "(1. d4 " : "(1. e4 ";
    const PgnTreeRead capped = ReadPgnMovetext(Position::Start(), hostile + "*");
    ASSERT_GE(capped.warnings.size(), 1u);
    EXPECT_NE(capped.warnings[0].find("too deep"), std::string::npos) << capped.warnings[0];
    EXPECT_EQ(MainLineSan(capped.tree), "e4");
    // The root, e4 and d4.
    EXPECT_EQ(capped.tree.Size(), 3);
    const int deepest = FindLine(capped.tree, "e4");
    EXPECT_EQ(capped.tree.Node(deepest).commentAfter.substr(0, 14), "(1. d4 (1. e4 ");
    EXPECT_TRUE(ReadPgnMovetext(Position::Start(), WritePgnMovetext(capped.tree)).tree == capped.tree);
}

// Tags come off the front of a game; the FEN tag gives the start.
TEST(PgnTreeReader, GameTextSplitsIntoTagsAndMoves) {
    const PgnTreeGame game = ReadPgnGameTree(
        "[Event \"A \\\"quoted\\\" name\"]\n%skip\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 40\"]\n\n40... Kd7 41. e4 *\n");
    // The %skip line between the tags is passed over and doesn't end them.
    ASSERT_EQ(game.tags.size(), 2u);
    EXPECT_EQ(game.tags[0].first, "Event");
    EXPECT_EQ(game.tags[0].second, "A \"quoted\" name");
    EXPECT_EQ(game.tags[1].first, "FEN");
    EXPECT_EQ(MainLineSan(game.read.tree), "Kd7 e4");
    EXPECT_EQ(game.read.warningCount, 0);
    // The numbering comes from the FEN tag's fullmove number, 40, with Black to move.
    EXPECT_EQ(WritePgnMovetext(game.read.tree), "40... Kd7 41. e4 *\n");

    const PgnTreeGame bad = ReadPgnGameTree("[FEN \"not a position\"]\n1. e4 *");
    // A FEN that doesn't read costs a warning but not the moves.
    EXPECT_EQ(MainLineSan(bad.read.tree), "e4");
    EXPECT_EQ(bad.read.warningCount, 1);
}

}  // namespace
}  // namespace quendric::test
