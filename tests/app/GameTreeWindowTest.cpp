// A study with variations in the real window: opened, explored through the move list, played on
// inside a variation, promoted with the list's menu, saved and opened again.
#include "app/GameFilesAdapter.h"
#include "notation/PgnTreeReader.h"
#include "tests/app/WindowDriver.h"
#include "tests/notation/MoveTreeChecks.h"
#include "tests/view/MoveListProbe.h"
#include "view/CQuendricView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

const char* const kStudy =
    "[Event \"Study\"]\r\n[White \"Ann\"]\r\n[Black \"Bob\"]\r\n[Result \"*\"]\r\n\r\n"
    "{Open games} 1. e4 e5 $1 (1... c5 {Sicilian} 2. Nf3 d6) 2. Nf3 {[%cal Gb8c6]} Nc6 *\r\n";

TEST(GameTreeWindow, AStudyExploredPlayedOnPromotedAndSavedKeepsItsTree) {
    QTemporaryDir dir;
    Window w;
    w.Run("ExtendedView");
    const std::string path = dir.filePath("study.pgn").toStdString();
    WriteFile(path, kStudy);
    w.fileDialogs.opens.push_back(path);
    w.Run("Open");
    CMoveListView& list = *w.View().MoveListControl();
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Open games", "1. e4 e5!", "(1... c5 Sicilian 2. Nf3 d6)", "2. Nf3 Nc6"}));
    EXPECT_EQ(list.MoveModel()->Row(0).kind, MoveListRow::Kind::Comment);

    // Into the variation, and a new move there: it is a variation inside it, the variation's own
    // moves stay its line.
    ASSERT_TRUE(ClickMove(list, NodeNamed(list, "c5")));
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR");
    w.Drag("b1", "c3");
    const int nc3 = NodeNamed(list, "Nc3");
    ASSERT_GE(nc3, 0);
    EXPECT_EQ(list.RowText(list.ShownRow()), "(1... c5 Sicilian 2. Nf3 (2. Nc3) 2... d6)");
    EXPECT_EQ(list.MoveModel()->ShownNode(), nc3);
    EXPECT_TRUE(ChooseFromMoveMenu(list, nc3, "Promote variation"));
    EXPECT_EQ(list.RowText(list.ShownRow()), "(1... c5 Sicilian 2. Nc3 (2. Nf3 d6))");
    EXPECT_TRUE(ChooseFromMoveMenu(list, nc3, "Make main line"));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"Open games", "1. e4 c5", "Sicilian", "(1... e5! 2. Nf3 Nc6)",
                                                         "2. Nc3", "(2. Nf3 d6)"}))
        << "the line is the main line now";

    w.fileDialogs.saves.push_back(path);
    w.Run("Save");
    const std::string saved = ReadFile(path);
    const MoveTree written = ReadPgnGameTree(saved).read.tree;
    EXPECT_EQ(MainLineSan(written), "e4 c5 Nc3");
    EXPECT_GE(FindLine(written, "e4 c5 Nf3 d6"), 0) << saved;
    EXPECT_GE(FindLine(written, "e4 e5 Nf3 Nc6"), 0) << saved;
    EXPECT_EQ(written.GameComment(), "Open games");
    EXPECT_EQ(written.Node(FindLine(written, "e4 e5 Nf3")).marks.arrows.size(), 1u) << saved;

    // Opened again, the tree is as it was left.
    w.prompts.answers.push_back(Answer::No);
    w.Run("NewGame");
    w.fileDialogs.opens.push_back(path);
    w.Run("Open");
    EXPECT_TRUE(w.View().Board().Tree().Tree() == written) << saved;
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/2N5/PPPP1PPP/R1BQKBNR");
}

}  // namespace
}  // namespace quendric::test
