// The move list's rows: moves in pairs, variations on rows of their own with theirs inline,
// comments, glyphs and the result, and where each move's text is for a click.
#include "games/MoveListRows.h"
#include "notation/PgnTreeReader.h"
#include "tests/notation/MoveTreeChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendric::test {
namespace {

// The rows of a game's movetext, comment rows marked with "{" and variation rows with "  ".
std::vector<std::string> RowsOf(const std::string& movetext) {
    const MoveTree tree = ReadPgnGameTree(movetext).read.tree;
    std::vector<std::string> texts;
    for (const MoveListRow& row : MoveListRows(tree, false)) {
        const char* mark = row.kind == MoveListRow::Kind::Comment ? "{" : row.depth > 0 ? "  " : "";
        texts.push_back(mark + row.text);
    }
    return texts;
}

TEST(MoveListRows, ShowTheGameInPairsWithItsVariationsAndComments) {
    const struct {
        const char* movetext;
        std::vector<std::string> rows;
    } kCases[] = {
        {"*", {}},
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 *", {"1. e4 e5", "2. Nf3 Nc6", "3. Bb5"}},
        // A variation of White's move breaks the pair: Black's move goes on with its number.
        {"1. e4 (1. d4 d5) 1... e5 2. Nf3 *", {"1. e4", "  (1. d4 d5)", "1... e5", "2. Nf3"}},
        // Two alternatives, one row each, in their order.
        {"1. e4 e5 (1... c5) (1... e6 2. d4) 2. Nf3 *", {"1. e4 e5", "  (1... c5)", "  (1... e6 2. d4)", "2. Nf3"}},
        // A variation inside a variation stays on its row, in brackets.
        {"1. e4 e5 (1... c5 2. Nf3 (2. c3 d5 3. exd5) 2... d6) 2. Nf3 *",
         {"1. e4 e5", "  (1... c5 2. Nf3 (2. c3 d5 3. exd5) 2... d6)", "2. Nf3"}},
        // A comment after White's move is a row of its own; inside a variation it is inline.
        {"1. e4 {Best by test} e5 (1... c5 {Sicilian} 2. Nf3) *",
         {"1. e4", "{Best by test", "1... e5", "  (1... c5 Sicilian 2. Nf3)"}},
        {"1. e4 e5 $1 2. Nf3 $14 Nc6 $2 1-0", {"1. e4 e5!", "2. Nf3 $14 Nc6?", "1-0"}},
        {"1. e4 e5 1/2-1/2", {"1. e4 e5", "1/2-1/2"}},
    };
    for (const auto& c : kCases) EXPECT_EQ(RowsOf(c.movetext), c.rows) << c.movetext;
}

TEST(MoveListRows, AGameFromBlacksMoveStartsWithItsNumber) {
    const MoveTree tree =
        ReadPgnGameTree("[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 7\"]\n\n7... e5 8. Nf3 *")
            .read.tree;
    const std::vector<MoveListRow> rows = MoveListRows(tree, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "7... e5");
    EXPECT_EQ(rows[1].text, "8. Nf3");
}

// A click finds the move under it: on its letters, or on the number before it.
TEST(MoveListRows, EachMoveKnowsWhereItsTextIs) {
    const MoveTree tree = ReadPgnGameTree("1. e4 e5 (1... c5 {Sicilian} 2. Nf3) 2. Nf3 *").read.tree;
    const std::vector<MoveListRow> rows = MoveListRows(tree, false);
    ASSERT_EQ(rows.size(), 3u);
    const MoveListRow& variation = rows[1];
    ASSERT_EQ(variation.text, "(1... c5 Sicilian 2. Nf3)");
    const int c5 = FindLine(tree, "e4 c5");
    const int nf3 = FindLine(tree, "e4 c5 Nf3");
    const struct {
        const char* under;
        int node;
    } kClicks[] = {{"1...", c5}, {"c5", c5}, {"Sicilian", c5}, {"2.", nf3}, {"Nf3", nf3}};
    for (const auto& click : kClicks)
        EXPECT_EQ(variation.NodeAt(static_cast<int>(variation.text.find(click.under))), click.node) << click.under;
    EXPECT_EQ(variation.NodeAt(static_cast<int>(variation.text.size())), -1) << "past the text";
    EXPECT_EQ(variation.node, c5);
    EXPECT_EQ(rows[0].NodeAt(0), FindLine(tree, "e4"));
    EXPECT_EQ(rows[0].NodeAt(static_cast<int>(rows[0].text.find("e5"))), FindLine(tree, "e4 e5"));
}

}  // namespace
}  // namespace quendric::test
