// The move tree on its own: adding moves, the lines, editing, and the marks in comments.
#include "notation/MoveTree.h"
#include "notation/TreeMoves.h"
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "notation/SanMoves.h"
#include "tests/notation/MoveTreeChecks.h"

#include <gtest/gtest.h>

#include <functional>

namespace quendric::test {
namespace {

constexpr const char* kGame = "1. e4 e5 (1... c5 2. Nf3) (1... e6) 2. Nf3 Nc6 (2... d6) *";

struct EditCase {
    const char* name;
    const char* line;  // the node edited, by its SANs
    std::function<int(MoveTree&, int)> edit;
    int returned;        // what the edit gives, -2 for "the edited node's parent, renumbered"
    const char* after;   // the game written afterwards
};

int Promote(MoveTree& t, int n) { return t.PromoteVariation(n) ? 1 : 0; }
int MakeMain(MoveTree& t, int n) { t.MakeMainLine(n); return 0; }
int DeleteVariation(MoveTree& t, int n) { return t.DeleteVariation(n); }
int DeleteFrom(MoveTree& t, int n) { return t.DeleteFrom(n); }

const EditCase kEdits[] = {
    {"PromoteSecondVariation", "e4 e6", Promote, 1, "1. e4 e5 (1... e6) (1... c5 2. Nf3) 2. Nf3 Nc6 (2... d6) *\n"},
    {"PromoteFirstVariationOverTheLine", "e4 c5", Promote, 1,
     "1. e4 c5 (1... e5 2. Nf3 Nc6 (2... d6)) (1... e6) 2. Nf3 *\n"},
    {"PromoteTheLineItself", "e4 e5", Promote, 0, "1. e4 e5 (1... c5 2. Nf3) (1... e6) 2. Nf3 Nc6 (2... d6) *\n"},
    {"MakeMainLineKeepsTheOthersInOrder", "e4 e6", MakeMain, 0,
     "1. e4 e6 (1... e5 2. Nf3 Nc6 (2... d6)) (1... c5 2. Nf3) *\n"},
    {"MakeMainLineFromDeepInAVariation", "e4 c5 Nf3", MakeMain, 0,
     "1. e4 c5 (1... e5 2. Nf3 Nc6 (2... d6)) (1... e6) 2. Nf3 *\n"},
    {"MakeMainLineOfALaterVariation", "e4 e5 Nf3 d6", MakeMain, 0,
     "1. e4 e5 (1... c5 2. Nf3) (1... e6) 2. Nf3 d6 (2... Nc6) *\n"},
    {"DeleteVariationFromItsLastMove", "e4 c5 Nf3", DeleteVariation, -2, "1. e4 e5 (1... e6) 2. Nf3 Nc6 (2... d6) *\n"},
    {"DeleteVariationOnTheMainLine", "e4 e5 Nf3", DeleteVariation, -1,
     "1. e4 e5 (1... c5 2. Nf3) (1... e6) 2. Nf3 Nc6 (2... d6) *\n"},
    {"DeleteFromTheMainLine", "e4 e5 Nf3", DeleteFrom, -2, "1. e4 e5 (1... c5 2. Nf3) (1... e6) *\n"},
    {"DeleteFromInsideAVariation", "e4 c5 Nf3", DeleteFrom, -2, "1. e4 e5 (1... c5) (1... e6) 2. Nf3 Nc6 (2... d6) *\n"},
    {"DeleteFromALineWithVariationsLetsTheFirstTakeOver", "e4 e5", DeleteFrom, -2, "1. e4 c5 (1... e6) 2. Nf3 *\n"},
};

class MoveTreeEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(MoveTreeEdits, ChangeTheTreeAsWritten) {
    const EditCase& c = GetParam();
    MoveTree tree = ReadPgnMovetext(Position::Start(), kGame).tree;
    const int node = FindLine(tree, c.line);
    ASSERT_GT(node, 0) << c.line;
    const int returned = c.edit(tree, node);
    EXPECT_EQ(WritePgnMovetext(tree), c.after) << DumpTree(tree);
    EXPECT_TRUE(LinksHold(tree)) << DumpTree(tree);
    if (c.returned == -2) {
        // The returned node is where the removed moves hung, under its new number.
        ASSERT_TRUE(tree.IsValid(returned));
        const std::vector<int> line = tree.LineTo(returned);
        std::string sans;
        for (int n : line) sans += (sans.empty() ? "" : " ") + tree.Node(n).san;
        EXPECT_TRUE(std::string(c.line).rfind(sans, 0) == 0) << sans;
    } else {
        EXPECT_EQ(returned, c.returned);
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, MoveTreeEdits, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// DeleteVariation takes the variation from its first move even when given a later one, and
// leaves the line it branched from.
TEST(MoveTree, DeleteVariationReturnsWhereItBranched) {
    MoveTree tree = ReadPgnMovetext(Position::Start(), kGame).tree;
    const int shown = tree.DeleteVariation(FindLine(tree, "e4 c5 Nf3"));
    EXPECT_EQ(shown, FindLine(tree, "e4"));
    EXPECT_EQ(tree.Size(), 7);  // root, e4, e5, e6, Nf3, Nc6, d6
}

TEST(MoveTree, AddMoveReusesAChildAndRefusesIllegalMoves) {
    MoveTree tree;
    const Move e4(*Square::Parse("e2"), *Square::Parse("e4"));
    const Move d4(*Square::Parse("d2"), *Square::Parse("d4"));
    const int first = AddLegalMove(tree, MoveTree::kRoot, e4);
    ASSERT_GT(first, 0);
    EXPECT_EQ(tree.Node(first).san, "e4");
    EXPECT_EQ(AddLegalMove(tree, MoveTree::kRoot, e4), first);
    const int second = AddLegalMove(tree, MoveTree::kRoot, d4);
    EXPECT_EQ(tree.Node(MoveTree::kRoot).children, (std::vector<int>{first, second}));
    EXPECT_EQ(AddLegalMove(tree, first, e4), -1);  // White's move again, after White's
    EXPECT_EQ(AddLegalMove(tree, 99, e4), -1);
    const int pass = tree.AddNullMove(first);
    ASSERT_GT(pass, 0);
    EXPECT_TRUE(tree.Node(pass).nullMove);
    const int after = AddLegalMove(tree, pass, d4);
    ASSERT_GT(after, 0);
    EXPECT_EQ(tree.Node(pass).children, std::vector<int>{after});
    EXPECT_EQ(tree.MainLineMoves(), (std::vector<Move>{e4, Move::Null(), d4}));
    EXPECT_EQ(tree.LineTo(tree.Node(pass).children[0]).size(), 3u);

    // Black in check cannot pass.
    MoveTree check;
    int n = MoveTree::kRoot;
    for (const char* san : {"e4", "f5", "Qh5+"}) n = AddLegalMove(check, n, *ParseSan(check.PositionAt(n), san));
    EXPECT_EQ(check.AddNullMove(n), -1);
}

struct MarksCase {
    const char* in;
    const char* text;   // what is left of the comment
    const char* marks;  // the marks written back
};

const MarksCase kMarks[] = {
    {"a [%cal Ge2e4,Rd7d5] b", "a b", "[%cal Ge2e4,Rd7d5]"},
    {"[%csl Rd5][%csl Gf3]  [%clk 10:00:00.05]", "", "[%clk 10:00:00.05] [%csl Rd5,Gf3]"},
    {"[%clk 0:5:0]", "", "[%clk 0:05:00]"},
    // Not commands this reader knows, or not well formed: left as they were.
    {"[%cal Ge2e4, Rd7d5] [%cal ] [%csl Zd5] [%clk 1:60:00] [%clk 1:00] [%eval 0.25]",
     "[%cal Ge2e4, Rd7d5] [%cal ] [%csl Zd5] [%clk 1:60:00] [%clk 1:00] [%eval 0.25]", ""},
    // A command inside an open one is left too, so that taking it makes no new command.
    {"[%cal[%clk 0:00:01]Ge2e4]", "[%cal[%clk 0:00:01]Ge2e4]", ""},
    {"[%x [%csl Rd5] ] [%csl Gf3]", "[%x [%csl Rd5] ]", "[%csl Gf3]"},
    {"[%cal Ge2e4 [%csl Rd5]", "[%cal Ge2e4 [%csl Rd5]", ""},
};

TEST(MoveMarks, TakenOutOfTheTextAndWrittenBack) {
    for (const MarksCase& c : kMarks) {
        std::string text = c.in;
        MoveMarks marks;
        TakeMarks(text, marks);
        EXPECT_EQ(text, c.text) << c.in;
        EXPECT_EQ(MarksText(marks), c.marks) << c.in;
        // Read again from what is written (the marks first), the same text and marks.
        std::string again = MarksText(marks) + " " + text;
        MoveMarks marksAgain;
        TakeMarks(again, marksAgain);
        EXPECT_EQ(again, text) << c.in;
        EXPECT_TRUE(marksAgain == marks) << c.in;
    }
}

}  // namespace
}  // namespace quendric::test
