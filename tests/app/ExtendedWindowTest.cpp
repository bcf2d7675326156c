// The extended view in the running window: the window can be made larger, and the board, the
// side column and the comment row grow with it; switching views, the analysis panel and the
// remembered window place go along.
#include "tests/app/WindowDriver.h"
#include "view/BoardGeometry.h"
#include "view/CQuendricView.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quendric::test {
namespace {

using Layout = ExtendedLayout;

const QColor kLight(192, 192, 192);
const QColor kDark(64, 128, 128);

void Settle() { QCoreApplication::processEvents(); }

void Show(Window& w) {
    w.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.frame));
    Settle();
}

// The board the view shows is the one its size gives, and its far corners are drawn there.
void ExpectBoardFitsView(CQuendricView& view, const std::string& what) {
    const BoardGeometry expected = view.IsExtendedView() ? Layout::For(view.width(), view.height()).board
                                                         : BoardGeometry::Fitting(view.width(), view.height());
    EXPECT_EQ(view.Geometry(), expected) << what;
    const QImage image = view.grab().toImage();
    const Rect a1 = view.Geometry().SquareRect(view.IsBoardTurned() ? 0 : 7, view.IsBoardTurned() ? 7 : 0);
    const Rect h1 = view.Geometry().SquareRect(view.IsBoardTurned() ? 0 : 7, view.IsBoardTurned() ? 0 : 7);
    EXPECT_EQ(image.pixelColor(a1.right - 3, a1.bottom - 3), kDark) << what;
    EXPECT_EQ(image.pixelColor(h1.right - 3, h1.bottom - 3), kLight) << what;
}

TEST(ExtendedWindow, TheWindowGrowsAndTheBoardAndSideColumnWithIt) {
    Window w;
    Show(w);
    w.Run("ExtendedView");
    Settle();
    CQuendricView& view = w.View();
    const QSize smallest = w.frame.size();
    EXPECT_EQ(w.frame.minimumSize(), smallest);
    EXPECT_NE(w.frame.maximumSize(), smallest) << "the extended window can be made larger";
    EXPECT_EQ(view.size(), QSize(600, 425));
    EXPECT_EQ(view.Geometry().SquareSize(), 40);

    w.frame.resize(smallest + QSize(240, 170));
    Settle();
    EXPECT_EQ(w.frame.size(), smallest + QSize(240, 170));
    ASSERT_EQ(view.size(), QSize(840, 595));
    EXPECT_EQ(view.Geometry().SquareSize(), 56);
    ExpectBoardFitsView(view, "grown");
    const Layout layout = Layout::For(840, 595);
    EXPECT_EQ(view.MoveListControl()->geometry(), layout.moveList);
    EXPECT_EQ(view.CommentBox()->geometry(), layout.commentBox);
    EXPECT_GE(view.MoveListControl()->width(), 220 * 56 / 40);
    EXPECT_TRUE(view.MoveListControl()->isVisible());
    w.Drag("e2", "e4");
    w.Drag("c7", "c5");
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(view.MoveListControl()->RowText(0), "1. e4 c5");

    // Wider than the height makes use of: the view keeps the width it uses, in the middle.
    w.frame.resize(smallest + QSize(500, 170));
    Settle();
    EXPECT_EQ(view.size(), QSize(840, 595));
    const QPoint at = view.mapTo(&w.frame, QPoint(0, 0));
    EXPECT_LE(std::abs(at.x() - (w.frame.width() - view.width()) / 2), 1) << at.x();
    // Higher than the width makes use of: the comment row takes the height to spare.
    w.frame.resize(smallest + QSize(0, 200));
    Settle();
    EXPECT_EQ(view.size(), QSize(600, 625));
    EXPECT_EQ(view.Geometry().SquareSize(), 40);
    EXPECT_EQ(view.CommentBox()->geometry().bottom(), view.height() - 1);
    ExpectBoardFitsView(view, "higher");

    w.frame.resize(100, 100);
    Settle();
    EXPECT_EQ(w.frame.size(), smallest) << "never smaller than the first extended window";
    EXPECT_EQ(view.size(), QSize(600, 425));
}

TEST(ExtendedWindow, SwitchingViewsKeepsALargerWindowAndGivesBackTheSmallestOne) {
    Window w;
    Show(w);
    const QSize normalSmallest = w.frame.size();
    w.Run("ExtendedView");
    Settle();
    const QSize extendedSmallest = w.frame.size();
    EXPECT_EQ(w.View().size(), QSize(600, 425));

    // The extended window made larger and then left: the normal window keeps that size.
    w.frame.resize(extendedSmallest + QSize(240, 170));
    Settle();
    const QSize large = w.frame.size();
    w.Run("ExtendedView");
    Settle();
    EXPECT_FALSE(w.frame.IsExtendedView());
    EXPECT_EQ(w.frame.size(), large);
    EXPECT_EQ(w.View().width(), w.View().height()) << "the normal view stays square";
    EXPECT_GT(w.View().Geometry().SquareSize(), 60);
    ExpectBoardFitsView(w.View(), "normal, large");

    // And back: the extended view fills the same window again.
    w.Run("ExtendedView");
    Settle();
    EXPECT_EQ(w.frame.size(), large);
    EXPECT_EQ(w.View().size(), QSize(840, 595));
    ExpectBoardFitsView(w.View(), "extended again");
    w.Drag("g1", "f3");
    EXPECT_EQ(w.LetterAt("f3"), 'N');

    // At its smallest each view gives the other's smallest window.
    w.frame.resize(100, 100);
    Settle();
    EXPECT_EQ(w.frame.size(), extendedSmallest);
    w.Run("ExtendedView");
    Settle();
    EXPECT_EQ(w.frame.size(), normalSmallest);
    EXPECT_EQ(w.View().Geometry().SquareSize(), 40);
    w.Run("ExtendedView");
    Settle();
    EXPECT_EQ(w.frame.size(), extendedSmallest);
    EXPECT_EQ(w.View().Geometry().SquareSize(), 40);
    // A normal window made larger than the extended one's smallest is kept as it is.
    w.Run("ExtendedView");
    w.frame.resize(extendedSmallest + QSize(100, 100));
    Settle();
    w.Run("ExtendedView");
    Settle();
    EXPECT_EQ(w.frame.size(), extendedSmallest + QSize(100, 100));
    ExpectBoardFitsView(w.View(), "extended from a larger normal window");
}

TEST(ExtendedWindow, TheAnalysisPanelStaysBesideTheGrownView) {
    PrivateSettingsFolder folder;
    Window w;
    Show(w);
    w.Run("ExtendedView");
    w.frame.ShowAnalysisPanel(true);
    Settle();
    CQuendricView& view = w.View();
    QDockWidget* dock = w.frame.AnalysisDock();
    ASSERT_TRUE(dock->isVisible());
    const QSize smallest = w.frame.size();
    EXPECT_EQ(w.frame.minimumSize(), smallest);
    EXPECT_EQ(view.size(), QSize(600, 425));

    w.frame.resize(smallest + QSize(240, 170));
    Settle();
    EXPECT_EQ(view.size(), QSize(840, 595));
    const QRect viewPlace(view.mapTo(&w.frame, QPoint(0, 0)), view.size());
    EXPECT_FALSE(viewPlace.intersects(dock->geometry()));
    EXPECT_LE(viewPlace.right(), dock->geometry().left());
    ExpectBoardFitsView(view, "beside the panel");

    // Without the panel the window keeps its size and the view its board.
    w.frame.ShowAnalysisPanel(false);
    Settle();
    EXPECT_EQ(w.frame.size(), smallest + QSize(240, 170));
    EXPECT_EQ(view.size(), QSize(840, 595));
    // With it again, and then in the normal view.
    w.frame.ShowAnalysisPanel(true);
    Settle();
    EXPECT_EQ(view.size(), QSize(840, 595));
    w.Run("ExtendedView");
    Settle();
    EXPECT_EQ(view.width(), view.height());
    EXPECT_FALSE(QRect(view.mapTo(&w.frame, QPoint(0, 0)), view.size()).intersects(dock->geometry()));
    ExpectBoardFitsView(view, "normal beside the panel");
}

TEST(ExtendedWindow, AWindowClosedLargeInTheExtendedViewOpensAtThatSize) {
    PrivateSettingsFolder folder;
    const QPoint place = QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(31, 22);
    QSize size;
    {
        Window w;
        Show(w);
        w.Run("ExtendedView");
        w.frame.resize(w.frame.size() + QSize(240, 170));
        w.frame.move(place);
        Settle();
        size = w.frame.size();
        w.frame.close();
    }
    Window again;
    EXPECT_FALSE(again.frame.IsExtendedView());
    EXPECT_EQ(again.frame.pos(), place);
    EXPECT_EQ(again.frame.size(), size);
    Show(again);
    ExpectBoardFitsView(again.View(), "normal view in the remembered window");
    again.Run("ExtendedView");
    Settle();
    EXPECT_EQ(again.frame.size(), size);
    EXPECT_EQ(again.View().size(), QSize(840, 595));
}

}  // namespace
}  // namespace quendric::test
