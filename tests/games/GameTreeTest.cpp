// The game's tree beside its records: read from a file, kept through play and navigation, edited,
// shown as move-list rows and written back.
#include "games/ConvertCommandLine.h"
#include "games/GameText.h"
#include "games/RecoveryText.h"
#include "games/MoveListRows.h"
#include "notation/GamePosition.h"
#include "notation/MoveWriter.h"
#include "notation/PgnTreeReader.h"
#include "notation/PositionFen.h"
#include "tests/games/GameFileFakes.h"
#include "tests/notation/MoveTreeChecks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quendric::test {
namespace {

struct TreeGame : FileTestGame {
    TreeGame() : tree(game.Moves()) {}

    void Load(const std::string& text) { ASSERT_TRUE(loader.LoadGameText(text).Accepted()) << text; }
    std::string Saved() { return WriteGameText(game, tags, settings, GameFileFormat::Pgn); }
    std::string Fen() const { return ToFen(*CurrentPosition(game)); }
    // The node a line of SANs from the start leads to.
    int Node(const std::string& sans) const { return FindLine(tree.Tree(), sans); }

    GameTree& tree;
};

// Files with every kind of annotation: each is read, saved and read again to the same tree.
TEST(GameTree, AFileSavedAgainKeepsItsWholeTree) {
    const char* const kGames[] = {
        "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) 2. Nf3 *",
        "1. e4 (1. d4 d5 2. c4) (1. c4) 1... e5 *",
        "{Before all} 1. e4 {good} e5 $1 2. Nf3 ?! {[%cal Ge2e4,Rd1h5] [%csl Yd5] [%clk 0:05:00] plan} *",
        "1. d4 d5 2. c4 e6 (2... dxc4 {the gambit taken} 3. e3 (3. e4 -- 4. Bxc4)) 3. Nc3 1/2-1/2",
        "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 40\"]\n40... Kd7 (40... Ke7 41. e4) 41. e4 *",
        "1. e4 {a comment with a ( and a } ; brace} e5 2. Nf3 !! $14 Nc6 *",
    };
    for (const char* text : kGames) {
        TreeGame t;
        t.Load(text);
        const MoveTree read = ReadPgnGameTree(text).read.tree;
        const std::string saved = t.Saved();
        const MoveTree again = ReadPgnGameTree(saved).read.tree;
        EXPECT_TRUE(again == read) << text << "\nsaved:\n" << saved << "\n" << DumpTree(again) << "\nwanted\n"
                                   << DumpTree(read);
        // The records are the main line, as the rest of the program has always seen it.
        EXPECT_EQ(t.game.LastMoveIndex() + 1, static_cast<int>(read.MainLine().size())) << text;
    }
}

TEST(GameTree, AGameWithoutAnnotationsIsSavedAsBefore) {
    TreeGame t;
    FileTestGame plain;
    for (FileTestGame* g : {static_cast<FileTestGame*>(&t), &plain}) {
        PlayMoves(*g, "e4 e5 Nf3");
        g->game.Record(1).SetComment("typed");
    }
    EXPECT_FALSE(t.tree.HasExtras());
    EXPECT_EQ(t.Saved(), WriteGameText(plain.game, plain.tags, plain.settings, GameFileFormat::Pgn));
}

// A move tried where the game goes on otherwise becomes a variation after it: the main line
// stays the main line (a study's own solution is never pushed aside).
TEST(GameTree, ATriedMoveBecomesAVariationAndTheMainLineStays) {
    TreeGame t;
    PlayMoves(t, "e4 e5 Nf3 Nc6");
    t.game.TakeBack(false);
    t.game.TakeBack(false);
    PlayMoves(t, "Bc4");
    const MoveTree& tree = t.tree.Tree();
    EXPECT_EQ(MainLineSan(tree), "e4 e5 Nf3 Nc6");
    EXPECT_EQ(t.Moves(), "e4 e5 Bc4") << "the board shows the move tried";
    ASSERT_GE(t.Node("e4 e5 Bc4"), 0) << DumpTree(tree);
    EXPECT_TRUE(t.tree.IsInVariation(t.Node("e4 e5 Bc4")));
    EXPECT_FALSE(t.tree.IsInVariation(t.Node("e4 e5 Nf3")));
    EXPECT_TRUE(t.tree.HasExtras());

    // Back again and the main line's move: it is followed, nothing is added.
    t.game.TakeBack(false);
    const int nodes = tree.Size();
    PlayMoves(t, "Nf3");
    EXPECT_EQ(tree.Size(), nodes);
    EXPECT_EQ(t.tree.ShownNode(t.game), t.Node("e4 e5 Nf3"));
    EXPECT_EQ(MainLineSan(tree), "e4 e5 Nf3 Nc6");
    // Make main line is the way to promote the tried move.
    t.tree.MakeMainLine(t.Node("e4 e5 Bc4"));
    EXPECT_EQ(MainLineSan(tree), "e4 e5 Bc4");
}

TEST(GameTree, WithAPeerTheHistoryStaysOneLine) {
    TreeGame t;
    PlayMoves(t, "e4 e5 Nf3 Nc6");
    t.hooks.peerConnected = true;
    t.game.TakeBack(false);
    t.game.TakeBack(false);
    t.game.SetTurnColor(kWhite);
    t.game.SetMayMove(true);
    PlayMoves(t, "Bc4");
    EXPECT_EQ(t.Node("e4 e5 Nf3"), -1) << DumpTree(t.tree.Tree());
    EXPECT_EQ(MainLineSan(t.tree.Tree()), "e4 e5 Bc4");
    EXPECT_FALSE(t.tree.HasExtras());
}

TEST(GameTree, GoingIntoAVariationPlaysItsLineIntoTheRecords) {
    TreeGame t;
    t.Load("1. e4 e5 (1... c5 2. Nf3 d6 3. d4) 2. Nf3 Nc6 *");
    const int d6 = t.Node("e4 c5 Nf3 d6");
    ASSERT_TRUE(t.tree.ShowNode(t.game, d6));
    EXPECT_EQ(t.Moves(), "e4 c5 Nf3 d6 d4");
    EXPECT_EQ(t.game.HistoryIndex(), 3);
    EXPECT_EQ(t.Fen(), ToFen(t.tree.Tree().PositionAt(d6)));
    EXPECT_EQ(t.tree.ShownNode(t.game), d6);
    // Down and Up at the first move step through the moves that start from there.
    t.tree.ShowNode(t.game, t.Node("e4"));
    EXPECT_EQ(t.tree.AlternativeAtShown(t.game, -1), t.Node("e4 e5"));
    EXPECT_EQ(t.tree.AlternativeAtShown(t.game, 1), -1);

    // A new move inside the variation is a variation of its own; made the main line, it is.
    t.tree.ShowNode(t.game, t.Node("e4 c5 Nf3"));
    const std::string mainLine = MainLineSan(t.tree.Tree());
    PlayMoves(t, "Nc6");
    const int nc6 = t.Node("e4 c5 Nf3 Nc6");
    ASSERT_GE(nc6, 0);
    EXPECT_TRUE(t.tree.IsInVariation(nc6));
    EXPECT_EQ(MainLineSan(t.tree.Tree()), mainLine) << "trying a move leaves the main line";
    t.tree.MakeMainLine(nc6);
    EXPECT_EQ(MainLineSan(t.tree.Tree()), "e4 c5 Nf3 Nc6");
    EXPECT_FALSE(t.tree.IsInVariation(nc6));
    EXPECT_EQ(t.Moves(), "e4 c5 Nf3 Nc6") << "promoting changes the order only";

    // Saved and opened again: the tree is as it was left.
    const std::string saved = t.Saved();
    TreeGame again;
    again.Load(saved);
    EXPECT_TRUE(again.tree.Tree() == t.tree.Tree()) << saved;
}

TEST(GameTree, DeletingCutsTheRecordsThatWentWithTheMoves) {
    TreeGame t;
    t.Load("1. e4 e5 (1... c5 2. Nf3) 2. Nf3 Nc6 3. Bb5 *");
    ASSERT_TRUE(t.tree.ShowNode(t.game, t.Node("e4 c5 Nf3")));
    ASSERT_TRUE(t.tree.DeleteVariation(t.game, t.Node("e4 c5 Nf3")));
    EXPECT_EQ(t.Node("e4 c5"), -1);
    EXPECT_EQ(t.Moves(), "e4");
    EXPECT_EQ(t.tree.ShownNode(t.game), t.Node("e4"));

    t.tree.ShowNode(t.game, t.Node("e4 e5 Nf3 Nc6 Bb5"));
    ASSERT_TRUE(t.tree.DeleteFrom(t.game, t.Node("e4 e5 Nf3 Nc6")));
    EXPECT_EQ(t.Moves(), "e4 e5 Nf3");
    EXPECT_EQ(t.game.HistoryIndex(), 2);
    EXPECT_EQ(MainLineSan(t.tree.Tree()), "e4 e5 Nf3");
    // The main line cannot be deleted as a variation.
    EXPECT_FALSE(t.tree.DeleteVariation(t.game, t.Node("e4 e5")));
}

TEST(GameTree, MakeMainLineTurnsEveryBranchOnTheWay) {
    TreeGame t;
    t.Load("1. e4 (1. d4 d5 (1... Nf6 2. c4 (2. Nf3 g6))) 1... e5 *");
    const int nf3 = t.Node("d4 Nf6 Nf3");
    t.tree.MakeMainLine(nf3);
    EXPECT_EQ(MainLineSan(t.tree.Tree()), "d4 Nf6 Nf3 g6");
    // Made main, saved and read: the text's main line is that line.
    EXPECT_EQ(MainLineSan(ReadPgnGameTree(t.Saved()).read.tree), "d4 Nf6 Nf3 g6");
}

TEST(GameTree, TypedCommentsFollowTheSaveWithCommentsSetting) {
    TreeGame t;
    t.Load("1. e4 {from the file} e5 (1... c5) 2. Nf3 *");
    t.game.Record(2).SetComment("typed [%csl Rd4]");
    t.settings.saveWithComments = false;
    std::string saved = t.Saved();
    EXPECT_NE(saved.find("{from the file}"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("typed"), std::string::npos) << saved;
    t.settings.saveWithComments = true;
    saved = t.Saved();
    EXPECT_NE(saved.find("typed"), std::string::npos) << saved;
    const MoveTree again = ReadPgnGameTree(saved).read.tree;
    EXPECT_EQ(again.Node(FindLine(again, "e4 e5 Nf3")).marks.squares.size(), 1u) << saved;
}

// A placement is a new start, as a game from a FEN line is: the tree goes on from the board
// set up, and a new game starts it from the initial position again.
TEST(GameTree, APlacementStartsTheTreeFromTheBoardSetUp) {
    TreeGame t;
    PlayMoves(t, "e4");
    t.game.SetEditing(true);
    t.game.PlaceChosenPiece(1, 3, kEmptyPiece);           // the pawn on d7 goes
    t.game.PlaceChosenPiece(4, 4, PieceFromLetter('Q'));  // a white queen on e4, over the pawn
    ASSERT_TRUE(t.tree.IsActive());
    EXPECT_EQ(t.tree.ShownNode(t.game), MoveTree::kRoot);
    EXPECT_EQ(t.tree.FirstRecord(), 3);
    EXPECT_EQ(ToFen(t.tree.Tree().Start()), ToFen(*CurrentPosition(t.game)));
    PlayMoves(t, "Nf6 Qxe7+");
    EXPECT_EQ(MainLineSan(t.tree.Tree()), "Nf6 Qxe7+");
    EXPECT_EQ(t.tree.ShownNode(t.game), t.Node("Nf6 Qxe7+"));
    EXPECT_EQ(t.Fen(), ToFen(t.tree.Tree().PositionAt(t.tree.ShownNode(t.game))));
    t.game.ResetBoard();
    PlayMoves(t, "d4");
    EXPECT_EQ(t.tree.FirstRecord(), 0);
    EXPECT_EQ(MainLineSan(t.tree.Tree()), "d4");
}

// Undo back over a placement leaves the tree's start behind; a move there starts the tree again
// from that position, and marks go on the position shown whichever start the tree has.
TEST(GameTree, AMoveBeforeThePlacementStartsTheTreeThere) {
    TreeGame t;
    PlayMoves(t, "e4");
    t.game.SetEditing(true);
    t.game.PlaceChosenPiece(1, 3, kEmptyPiece);
    t.game.PlaceChosenPiece(1, 4, kEmptyPiece);
    ASSERT_TRUE(t.tree.ToggleMark(t.game, 'R', Square::At(3, 3), Square::At(3, 3)));
    EXPECT_EQ(t.tree.Tree().Node(MoveTree::kRoot).marks.squares.size(), 1u);
    t.game.TakeBack(false);
    t.game.TakeBack(false);
    EXPECT_EQ(t.tree.ShownNode(t.game), -1);
    EXPECT_FALSE(t.tree.ToggleMark(t.game, 'R', Square::At(3, 3), Square::At(3, 3)));
    PlayMoves(t, "c5");
    EXPECT_EQ(t.tree.FirstRecord(), 1);
    EXPECT_EQ(MainLineSan(t.tree.Tree()), "c5");
    EXPECT_EQ(t.Fen(), ToFen(t.tree.Tree().PositionAt(t.tree.ShownNode(t.game))));
}

// With legal-move checking off, a move the rules refuse is a node that keeps the board it
// leads to; the line goes on from there, and going back to it shows that board again.
TEST(GameTree, ARefusedMoveIsKeptWithThePositionItLeadsTo) {
    TreeGame t;
    PlayMoves(t, "e4 e5");
    t.game.SetCheckLegalMoves(false);
    ASSERT_EQ(t.game.PlayMove(BoardMove{7, 3, 3, 3}), 0);  // Qd1-d5 through the pawn on d2
    t.game.SetCheckLegalMoves(true);
    const int refused = t.tree.ShownNode(t.game);
    ASSERT_GT(refused, MoveTree::kRoot);
    ASSERT_TRUE(t.tree.Tree().Node(refused).after != nullptr);
    EXPECT_EQ(t.tree.Tree().Node(refused).san, WriteSan(t.game, 2));
    const std::string afterRefused = t.Fen();
    EXPECT_EQ(ToFen(t.tree.Tree().PositionAt(refused)), afterRefused);
    PlayMoves(t, "Nc6");
    EXPECT_EQ(t.tree.Tree().Node(t.tree.ShownNode(t.game)).parent, refused);
    EXPECT_EQ(t.Fen(), ToFen(t.tree.Tree().PositionAt(t.tree.ShownNode(t.game))));
    ASSERT_TRUE(t.tree.ShowNode(t.game, refused));
    EXPECT_EQ(t.Fen(), afterRefused);

    // Another move tried after it is a variation; the refused move's line can still be gone into.
    const int nc6 = t.tree.Tree().Node(refused).children.at(0);
    t.game.TakeBack(false);
    PlayMoves(t, "d4");
    ASSERT_TRUE(t.tree.IsInVariation(t.tree.ShownNode(t.game)));
    ASSERT_FALSE(t.tree.IsInVariation(nc6));
    ASSERT_TRUE(t.tree.ShowNode(t.game, nc6));
    EXPECT_EQ(t.Moves(), "e4 e5 Qd5 Nc6");
    EXPECT_EQ(t.Fen(), ToFen(t.tree.Tree().PositionAt(nc6)));
    EXPECT_TRUE(t.game.ChecksLegalMoves());
}

TEST(GameTree, MoveListRowsShowVariationsUnderTheirMove) {
    const MoveTree tree = ReadPgnGameTree("{Start} 1. e4 e5 (1... c5 $1 2. Nf3 {Open}) 2. Nf3 *").read.tree;
    std::vector<std::string> texts;
    for (const MoveListRow& row : MoveListRows(tree, false))
        texts.push_back((row.kind == MoveListRow::Kind::Comment ? "{" : "") + row.text);
    const std::vector<std::string> wanted = {"{Start", "1. e4 e5", "(1... c5! 2. Nf3 Open)", "2. Nf3"};
    EXPECT_EQ(texts, wanted);
    EXPECT_EQ(MoveListRows(tree, true)[1].text, "1.e4 e5");
    EXPECT_EQ(GlyphText({1, 2, 3, 4, 5, 6, 14}), "!?!!??!??! $14");
}

// After a crash the restored game has its variations and comments again, on the line shown.
TEST(GameTree, TheRecoveryFileKeepsTheTree) {
    TreeGame t;
    t.Load("1. e4 {Open} e5 (1... c5 2. Nf3 {a \"quoted\" word} d6) 2. Nf3 $2 *");
    ASSERT_TRUE(t.tree.ShowNode(t.game, t.Node("e4 c5 Nf3")));
    const std::string text = WriteRecoveryText(t.game, t.tags);
    TreeGame restored;
    ASSERT_TRUE(RestoreRecoveredGame(text, restored.loader, restored.game, restored.tags)) << text;
    EXPECT_TRUE(restored.tree.Tree() == t.tree.Tree()) << text << DumpTree(restored.tree.Tree());
    EXPECT_EQ(restored.Moves(), "e4 c5 Nf3 d6");
    EXPECT_EQ(restored.tree.ShownNode(restored.game), restored.Node("e4 c5 Nf3"));
    // A tree that does not hold the recorded moves is left out, and the game is restored.
    std::string foreign = text;
    foreign.replace(foreign.find("[Variations \"") + 13, 4, "1. d4");
    TreeGame other;
    ASSERT_TRUE(RestoreRecoveredGame(foreign, other.loader, other.game, other.tags)) << foreign;
    EXPECT_EQ(other.Moves(), "e4 c5 Nf3 d6");
    EXPECT_FALSE(other.tree.HasExtras());
}

// The command line converts to PGN through the same load and save: every game keeps its tree.
TEST(GameTree, TheCommandLineConvertsToPgnWithTheTree) {
    const std::vector<std::string> games = {
        "[Event \"Study\"]\n\n1. e4 e5 (1... c5 {Sicilian} 2. Nf3) 2. Nf3 $1 *\n",
        "[Event \"Plain\"]\n\n1. d4 d5 2. c4 *\n",
        "[Event \"Marks\"]\n\n1. e4 {[%cal Ge2e4] [%clk 0:01:00]} 1... c5 (1... e5 2. Nf3) 0-1\n",
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quendric-treeconvert-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string collection;
    for (const std::string& game : games) collection += game + "\n";
    std::ofstream(dir / "games.pgn", std::ios::binary) << collection;

    std::ostringstream out, err;
    ASSERT_EQ(RunConvertCommandLine((dir / "games.pgn").string(), (dir / "t.pgn").string(), out, err), 0) << err.str();
    for (std::size_t i = 0; i < games.size(); ++i) {
        std::ifstream in(dir / ("t" + std::to_string(i + 1) + ".pgn"), std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        EXPECT_TRUE(ReadPgnGameTree(written.str()).read.tree == ReadPgnGameTree(games[i]).read.tree)
            << games[i] << "\nwritten:\n" << written.str();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quendric::test
