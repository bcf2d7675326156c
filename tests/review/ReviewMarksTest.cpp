// A review written into the move tree, read back from PGN, and run again over the marks of an
// earlier review and the user's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "notation/TreeMoves.h"
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "review/ReviewMarks.h"
#include "tests/review/ReviewFixture.h"

namespace quendric::test {
namespace {

// Each move is added below the node that the previous call returned, so the game becomes one chain
// without branches, which is the main line.
MoveTree TreeOf(const ReviewRequest& request) {
    MoveTree tree(request.start);
    int at = MoveTree::kRoot;
    for (const Move move : request.moves) at = AddLegalMove(tree, at, move);
    return tree;
}

// The main line leaves out the root, so index 0 is the first move and an index equals the ply. The
// ply must lie within the main line. Callers keep the node number rather than a reference, and can
// go on using it after moves have been added.
int MainNode(const MoveTree& tree, int ply) { return tree.MainLine()[static_cast<std::size_t>(ply)]; }

// The SAN lines of the variations that branch off before the main-line move at ply.
std::vector<std::string> VariationsAt(const MoveTree& tree, int ply) {
    const int parent = tree.Node(MainNode(tree, ply)).parent;
    std::vector<std::string> lines;
    const std::vector<int>& children = tree.Node(parent).children;
    // Child 0 continues the main line, so the variations start at 1 and come out in the order in
    // which the tree holds them.
    for (std::size_t i = 1; i < children.size(); ++i) {
        std::string line;
        // Follows first children only, so a branch inside a variation is not shown. The loop ends
        // at the break, after the last move's SAN has been added; testing for children in the
        // loop's head would lose that move.
        for (int at = children[i];; at = tree.Node(at).children.front()) {
            line += (line.empty() ? "" : " ") + tree.Node(at).san;
            if (tree.Node(at).children.empty()) break;
        }
        lines.push_back(line);
    }
    return lines;
}

// The figures of a second, deeper review: Nxe5 now only a mistake with another better move,
// Nd4 fine, the rest as before.
std::vector<FixedFigure> DeeperFigures() {
    // Figure i belongs to the position before ply i. Figures 6 and 7 make Nxe5 fall from 0.40 to
    // -0.90, and Nd4 now costs Black only 20 centipawns, from 0.20 to 0.40. Nxf7 still drops from
    // -1.00 to -9.00 and stays a blunder.
    std::vector<FixedFigure> figures = TrapFigures();
    figures[6] = {40, false, "d3 Nxf3+"};
    figures[7] = {-90, false, "Qg5"};
    figures[8] = {-100, false, "Ng4 d5"};
    return figures;
}

// What a user adds to the game by hand.
void AddUserMarks(MoveTree& tree) {
    tree.Node(MainNode(tree, 6)).commentAfter = "Greedy!";
    tree.Node(MainNode(tree, 7)).nags.push_back(1);
    tree.Node(MainNode(tree, 8)).nags.push_back(2);  // the user's own verdict on Nxf7
    // The variation has to hang from the position before Nxf7, so the node to add to is the parent
    // of that move. O-O must be legal there, because the parsed move is used without a check.
    const int beforeNxf7 = tree.Node(MainNode(tree, 8)).parent;
    const int user = AddLegalMove(tree, beforeNxf7, *ParseSan(tree.PositionAt(beforeNxf7), "O-O"));
    tree.Node(user).commentAfter = "Keeps the centre.";
}

TEST(ReviewMarks, ReviewIsWrittenIntoTheMainLine) {
    const ReviewRequest request = TrapRequest();
    MoveTree tree = TreeOf(request);
    ASSERT_TRUE(ApplyReview(tree, ReviewGame(request)));

    struct Expected {
        int ply;
        const char* comment;
        std::vector<std::uint8_t> nags;
        std::vector<std::string> variations;
    };
    // The variations carry no move numbers, as VariationsAt joins plain SAN. Ply 5 gets a glyph
    // but no variation, and the mating move at ply 13 stays bare, without even an eval command.
    const Expected expected[] = {
        {0, "[%eval 0.30] Book.", {}, {}},
        {4, "[%eval 0.20]", {}, {}},
        {5, "[%eval 0.80] Inaccuracy.", {6}, {}},
        {6, "[%eval -2.50] Blunder. Nxd4 was best.", {4}, {"Nxd4 exd4 O-O"}},
        {8, "[%eval -9.00] Blunder. Ng4 was best.", {4}, {"Ng4 d5"}},
        {10, "[%eval #-2] Checkmate is now unavoidable. Qe2 was best.", {2}, {"Qe2 Qxh1+"}},
        {13, "", {}, {}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "ply " << e.ply);
        const MoveNode& node = tree.Node(MainNode(tree, e.ply));
        EXPECT_EQ(node.commentAfter, e.comment);
        EXPECT_EQ(node.nags, e.nags);
        EXPECT_EQ(VariationsAt(tree, e.ply), e.variations);
    }
}

TEST(ReviewMarks, ReviewedGameReadsBackFromPgn) {
    const ReviewRequest request = TrapRequest();
    MoveTree tree = TreeOf(request);
    // The user's marks go in first, so the review has to join its text to a comment that is
    // already there. It puts its own part in front, which leaves "Greedy!" at the end.
    AddUserMarks(tree);
    ASSERT_TRUE(ApplyReview(tree, ReviewGame(request)));
    const std::string movetext = WritePgnMovetext(tree);
    EXPECT_NE(movetext.find("{[%eval -2.50] Blunder. Nxd4 was best. Greedy!}"), std::string::npos) << movetext;
    const PgnTreeRead read = ReadPgnMovetext(request.start, movetext);
    EXPECT_EQ(read.warningCount, 0);
    EXPECT_TRUE(read.tree == tree) << movetext << "\n---\n" << WritePgnMovetext(read.tree);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReviewMarks, PgnExtractAcceptsTheReviewedGame) {
    const std::string pgnExtract = QUENDRIC_PGN_EXTRACT;
    if (pgnExtract.empty() || !std::filesystem::exists(pgnExtract)) GTEST_SKIP() << "pgn-extract is not installed";
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array and not a
    // pointer to a literal. It is also why dir is set only after the call.
    char pattern[] = "/tmp/quendric-review-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;

    const ReviewRequest request = TrapRequest();
    MoveTree tree = TreeOf(request);
    AddUserMarks(tree);
    // Matches the Result tag in the header written below, so that the movetext ends with the same
    // result as the tags give.
    tree.SetResult("0-1");
    ASSERT_TRUE(ApplyReview(tree, ReviewGame(request)));
    {
        // The stream lives in a block of its own, which closes and flushes it before pgn-extract
        // is started on the file.
        std::ofstream file(dir / "in.pgn", std::ios::binary);
        file << "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n"
                "[Black \"?\"]\n[Result \"0-1\"]\n\n"
             << WritePgnMovetext(tree) << "\n";
    }
    // The very large line width keeps pgn-extract from wrapping the movetext, since a line break
    // inside a comment or variation would defeat the searches below. Its messages go to a file of
    // their own, which must stay empty.
    const std::string command = "'" + pgnExtract + "' -s -w 100000 -o '" + (dir / "out.pgn").string() + "' '" +
                                (dir / "in.pgn").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string out = ReadAll(dir / "out.pgn");
    EXPECT_EQ(ReadAll(dir / "err.txt"), "");
    // pgn-extract puts spaces inside the braces, so the text differs there from what
    // WritePgnMovetext gives.
    EXPECT_NE(out.find("{ [%eval -2.50] Blunder. Nxd4 was best. Greedy! }"), std::string::npos) << out;
    EXPECT_NE(out.find("(4. Nxd4 exd4 5. O-O)"), std::string::npos) << out;
    EXPECT_NE(out.find("Nf3#"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

TEST(ReviewMarks, RerunReplacesItsOwnMarksAndKeepsTheUsers) {
    // One tree gets only the deeper review, the other gets the first review and then the deeper
    // one. They can be equal only if the second run removes every trace of the first, such as the
    // glyph on Nd4 and the Nxd4 line, and leaves the user's marks alone.
    MoveTree once = TreeOf(TrapRequest());
    AddUserMarks(once);
    MoveTree twice = once;
    ASSERT_TRUE(ApplyReview(once, ReviewGame(TrapRequest(DeeperFigures()))));
    ASSERT_TRUE(ApplyReview(twice, ReviewGame(TrapRequest())));
    // Saved and opened again between the two reviews.
    twice = ReadPgnMovetext(twice.Start(), WritePgnMovetext(twice)).tree;
    // The tree now comes from PGN text alone, so the earlier review's marks must be recognised
    // without anything remembered from the first run.
    ASSERT_TRUE(ApplyReview(twice, ReviewGame(TrapRequest(DeeperFigures()))));
    EXPECT_TRUE(twice == once) << WritePgnMovetext(twice) << "\n---\n" << WritePgnMovetext(once);

    // What the second review says, beside what the user wrote.
    const MoveNode& nd4 = twice.Node(MainNode(twice, 5));
    EXPECT_EQ(nd4.commentAfter, "[%eval 0.40]");
    EXPECT_TRUE(nd4.nags.empty());
    const MoveNode& nxe5 = twice.Node(MainNode(twice, 6));
    EXPECT_EQ(nxe5.commentAfter, "[%eval -0.90] Mistake. d3 was best. Greedy!");
    // The 4 of the first review has given way to 2; had the old glyph stayed, there would be two.
    EXPECT_EQ(nxe5.nags, std::vector<std::uint8_t>{2});
    EXPECT_EQ(VariationsAt(twice, 6), std::vector<std::string>{"d3 Nxf3+"});
    EXPECT_EQ(twice.Node(MainNode(twice, 7)).nags, std::vector<std::uint8_t>{1});
    // The user's ? on Nxf7 stands; the review adds no second glyph there, but its line and
    // remark; the user's own variation stays, comment and all.
    const MoveNode& nxf7 = twice.Node(MainNode(twice, 8));
    EXPECT_EQ(nxf7.nags, std::vector<std::uint8_t>{2});
    EXPECT_EQ(nxf7.commentAfter, "[%eval -9.00] Blunder. Ng4 was best.");
    // The user's variation was added first and keeps its place before the review's line.
    EXPECT_EQ(VariationsAt(twice, 8), (std::vector<std::string>{"O-O", "Ng4 d5"}));
}

TEST(ReviewMarks, RerunOnTheSameFiguresChangesNothing) {
    MoveTree tree = TreeOf(TrapRequest());
    AddUserMarks(tree);
    ASSERT_TRUE(ApplyReview(tree, ReviewGame(TrapRequest())));
    const MoveTree first = tree;
    // A run that failed to recognise its own marks would show here as doubled remarks, glyphs or
    // variations.
    ASSERT_TRUE(ApplyReview(tree, ReviewGame(TrapRequest())));
    EXPECT_TRUE(tree == first) << WritePgnMovetext(tree);
}

TEST(ReviewMarks, UserLineStartingWithTheBetterMoveIsLeftAsItIs) {
    const ReviewRequest request = TrapRequest();
    MoveTree tree = TreeOf(request);
    const int beforeNxf7 = tree.Node(MainNode(tree, 8)).parent;
    const int ng4 = AddLegalMove(tree, beforeNxf7, *ParseSan(tree.PositionAt(beforeNxf7), "Ng4"));
    // The user's line now shares its first move with the engine's Ng4 d5 but goes on differently.
    AddLegalMove(tree, ng4, *ParseSan(tree.PositionAt(ng4), "Qf5"));
    ASSERT_TRUE(ApplyReview(tree, ReviewGame(request)));
    EXPECT_EQ(VariationsAt(tree, 8), std::vector<std::string>{"Ng4 Qf5"});
    EXPECT_EQ(tree.Node(ng4).children.size(), 1u);  // no engine move grafted on
    EXPECT_EQ(tree.Node(MainNode(tree, 8)).commentAfter, "[%eval -9.00] Blunder. Ng4 was best.");
}

TEST(ReviewMarks, ReviewOfOtherMovesIsRefused) {
    const ReviewRequest request = TrapRequest();
    MoveTree tree = TreeOf(request);
    // Cuts the game after Nxf7 and gives Black another reply, so plies 0 to 8 still agree with the
    // review and ply 9 does not.
    tree.DeleteFrom(MainNode(tree, 9));
    const int parent = MainNode(tree, 8);
    AddLegalMove(tree, parent, *ParseSan(tree.PositionAt(parent), "Qxe5"));
    const MoveTree before = tree;
    EXPECT_FALSE(ApplyReview(tree, ReviewGame(request)));
    // The refusal must come before anything is written: even the nine moves that agree may not
    // have been marked.
    EXPECT_TRUE(tree == before);
}

TEST(ReviewMarks, EvalCommandsAreTakenOutOfAnyComment) {
    // The cases also fix the spacing: blanks around a removed command shrink to one, or to none at
    // the start of the comment. Other commands such as %clk stay, and a command without its
    // closing bracket is left as plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"[%eval 0.35]", ""},
        {"[%eval 0.35] Good move", "Good move"},
        {"Sharp [%eval #-3]  line", "Sharp line"},
        {"[%eval 1.0,18] [%clk 0:01:00] x", "[%clk 0:01:00] x"},
        {"no command here", "no command here"},
        {"[%eval unfinished", "[%eval unfinished"},
    };
    for (const auto& [comment, left] : cases) EXPECT_EQ(WithoutEvalCommands(comment), left) << comment;
}

}  // namespace
}  // namespace quendric::test
