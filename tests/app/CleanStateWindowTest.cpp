// What the window shows follows the game shown: the last-move frames move with Undo and Redo,
// and New game leaves nothing of the old game in the status line, the comment box or the frames.

#include "tests/app/WindowDriver.h"
#include "view/CQuendricView.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// Whether exactly the two squares carry the last-move frame (row 0 is rank 8).
bool FramedOnly(const ChessGame& game, const std::string& from, const std::string& to) {
    int framed = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) framed += game.IsLastMoveSquare(row, col) ? 1 : 0;
    const auto on = [&](const std::string& square) { return game.IsLastMoveSquare('8' - square[1], square[0] - 'a'); };
    return framed == 2 && on(from) && on(to);
}

TEST(CleanStateWindow, TheLastMoveFramesFollowUndoAndRedo) {
    Window w;
    w.Drag("e2", "e4");
    w.Drag("e7", "e5");
    ASSERT_TRUE(FramedOnly(w.Game(), "e7", "e5"));
    w.Run("Undo");
    EXPECT_TRUE(FramedOnly(w.Game(), "e2", "e4")) << "on the move shown, not the one taken back";
    w.Run("Undo");
    EXPECT_FALSE(w.Game().HasLastMoveMarkers()) << "none at the start";
    w.Run("Redo");
    EXPECT_TRUE(FramedOnly(w.Game(), "e2", "e4"));
    w.Run("MoveLast");
    EXPECT_TRUE(FramedOnly(w.Game(), "e7", "e5"));
}

TEST(CleanStateWindow, NewGameLeavesNothingOfTheOldGame) {
    Window w;
    w.Run("ExtendedView");
    w.Drag("e2", "e4");
    w.View().CommentBox()->setPlainText(QStringLiteral("A fine start"));
    w.View().AddCommentCommand();
    w.Drag("e7", "e1");  // refused: the status line says why
    ASSERT_FALSE(w.prompts.LastStatus(0).empty());
    w.prompts.answers.push_back(Answer::No);  // not saved
    w.Run("NewGame");
    ASSERT_EQ(w.Game().LastMoveIndex(), -1);
    EXPECT_EQ(w.prompts.LastStatus(0), "");
    EXPECT_TRUE(w.View().CommentBox()->toPlainText().isEmpty());
    EXPECT_FALSE(w.Game().HasLastMoveMarkers());
}

}  // namespace
}  // namespace quendric::test
