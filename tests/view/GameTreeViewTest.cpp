// The tree in the board view: the move list's rows and clicks, Down and Up into variations, and
// marks drawn with the right button.
#include "tests/notation/MoveTreeChecks.h"
#include "tests/view/MoveListProbe.h"
#include "tests/view/ViewHarness.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

// e4 e5 Nf3 played, then taken back to e4 and c5 played instead: e5 Nf3 stays as its variation.
void PlayWithAVariation(ViewHarness& h) {
    h.Drag("e2", "e4");
    h.Drag("e7", "e5");
    h.Drag("g1", "f3");
    h.Game().UndoCommand();
    h.Game().UndoCommand();
    h.Drag("c7", "c5");
}

void SendRightButton(QWidget& view, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton;
    QMouseEvent event(type, at, view.mapToGlobal(at), Qt::RightButton, held, modifiers);
    QCoreApplication::sendEvent(&view, &event);
}

TEST(GameTreeView, TheMoveListShowsVariationsAndGoesWhereItIsClicked) {
    ViewHarness h;
    h.view.SetExtendedView(true);
    PlayWithAVariation(h);
    CMoveListView& list = *h.view.MoveListControl();
    // The move tried is a variation; the line played first stays the main line.
    const std::vector<std::string> wanted = {"1. e4 e5", "(1... c5)", "2. Nf3"};
    EXPECT_EQ(RowTexts(list), wanted);
    EXPECT_EQ(list.ShownRow(), 1);
    EXPECT_EQ(list.MoveModel()->ShownNode(), NodeNamed(list, "c5"));

    const int nf3 = NodeNamed(list, "Nf3");
    ASSERT_TRUE(ClickMove(list, nf3));
    EXPECT_EQ(h.LetterAt("f3"), 'N');
    EXPECT_EQ(h.LetterAt("e5"), 'p');
    EXPECT_EQ(h.LetterAt("c5"), '.');
    EXPECT_EQ(list.ShownRow(), 2);
    EXPECT_EQ(list.MoveModel()->ShownNode(), nf3);
    EXPECT_EQ(h.Game().HistoryIndex(), 2);

    // Back in the variation by a click, the records follow it again.
    ASSERT_TRUE(ClickMove(list, NodeNamed(list, "c5")));
    EXPECT_EQ(h.LetterAt("c5"), 'p');
    EXPECT_EQ(h.Game().LastMoveIndex(), 1);
}

// A move the rules refuse, made with Check Legal Move off, is no move of the tree: the list
// still shows every move played, and goes to them.
TEST(GameTreeView, TheMoveListKeepsEveryMoveAfterOneTheRulesRefuse) {
    ViewHarness h;
    h.view.SetExtendedView(true);
    h.Drag("e2", "e4");
    h.view.CheckLegalMoveCommand();
    ASSERT_FALSE(h.Game().ChecksLegalMoves());
    h.Drag("d7", "d4");
    h.Drag("g1", "f3");
    // The game's tree keeps the refused move with the position it leads to.
    ASSERT_TRUE(h.board.Tree().IsActive());
    CMoveListView& list = *h.view.MoveListControl();
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"1. e4 d4", "2. Nf3"}));
    EXPECT_EQ(list.ShownRow(), 1);
    ASSERT_TRUE(ClickMove(list, NodeNamed(list, "e4")));
    EXPECT_EQ(h.Game().HistoryIndex(), 0);
    EXPECT_EQ(h.LetterAt("d4"), '.');
    EXPECT_EQ(list.ShownRow(), 0);
    ASSERT_TRUE(ClickMove(list, NodeNamed(list, "Nf3")));
    EXPECT_EQ(h.LetterAt("f3"), 'N');
    EXPECT_EQ(h.LetterAt("d4"), 'p');
}

TEST(GameTreeView, DownAndUpEnterTheVariationsThatStartAtTheShownMove) {
    ViewHarness h;
    h.view.SetExtendedView(true);
    PlayWithAVariation(h);
    h.Game().UndoCommand();
    // At e4 the line shown goes on with the variation's c5; Up takes the main line's e5 before it.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&h.view, &up);
    EXPECT_EQ(h.LetterAt("e5"), 'p');
    EXPECT_EQ(h.LetterAt("c5"), '.');
    // Back at e4 the line goes on with e5; Down takes the variation after it.
    h.Game().UndoCommand();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&h.view, &down);
    EXPECT_EQ(h.LetterAt("c5"), 'p');
    EXPECT_EQ(h.LetterAt("e5"), '.');
}

TEST(GameTreeView, TheRightButtonWithAModifierDrawsMarksOnTheShownMove) {
    ViewHarness h;
    h.Drag("e2", "e4");
    const QImage before = h.Grab();
    // Shift: a green arrow from d2 to d4; Ctrl: a red square on e7.
    SendRightButton(h.view, QEvent::MouseButtonPress, h.Centre("d2"), Qt::ShiftModifier);
    SendRightButton(h.view, QEvent::MouseButtonRelease, h.Centre("d4"), Qt::ShiftModifier);
    SendRightButton(h.view, QEvent::MouseButtonPress, h.Centre("e7"), Qt::ControlModifier);
    SendRightButton(h.view, QEvent::MouseButtonRelease, h.Centre("e7"), Qt::ControlModifier);
    const MoveMarks* marks = h.board.Tree().ShownMarks(h.Game());
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->arrows.size(), 1u);
    EXPECT_EQ(marks->arrows[0].color, 'G');
    EXPECT_EQ(marks->arrows[0].from.Name(), "d2");
    EXPECT_EQ(marks->arrows[0].to.Name(), "d4");
    ASSERT_EQ(marks->squares.size(), 1u);
    EXPECT_EQ(marks->squares[0].color, 'R');
    EXPECT_EQ(h.prompts.pickDialogs, 0) << "a mark places no piece";

    const QImage after = h.Grab();
    const QPoint onArrow = h.Centre("d3");
    const QColor arrow = after.pixelColor(onArrow);
    EXPECT_NE(arrow, before.pixelColor(onArrow));
    EXPECT_GT(arrow.green(), arrow.red());
    const QPoint squareCorner = h.Centre("e7") + QPoint(-17, -17);
    const QColor square = after.pixelColor(squareCorner);
    EXPECT_GT(square.red(), square.green()) << "the square's ground is tinted red";

    // The marks belong to the move: back at the start they are not drawn; forward they are.
    h.Game().UndoCommand();
    EXPECT_EQ(h.Grab().pixelColor(onArrow), before.pixelColor(onArrow));
    h.Game().RedoCommand();
    EXPECT_EQ(h.Grab().pixelColor(onArrow), arrow);
    // The same mark again takes it off.
    SendRightButton(h.view, QEvent::MouseButtonPress, h.Centre("e7"), Qt::ControlModifier);
    SendRightButton(h.view, QEvent::MouseButtonRelease, h.Centre("e7"), Qt::ControlModifier);
    EXPECT_TRUE(h.board.Tree().ShownMarks(h.Game())->squares.empty());
}

}  // namespace
}  // namespace quendric::test
