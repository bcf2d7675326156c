// The Moves panel beside the board in the real window: shown from the View menu, filled by moves
// played with the mouse, clicked to go to a move, showing a study's variation and comments
// wrapped, and remembered where the user left it.
#include "app/CMovesDock.h"
#include "app/settings/SettingsFile.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/EventLoopWaits.h"
#include "tests/view/MoveListProbe.h"
#include "view/CQuendricView.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

std::string SettingsText() { return ReadFile(SettingsFile::DefaultFolder() + "/" + SettingsFile::kFileName); }

void ShowWindow(Window& w) {
    w.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.frame));
}

// Whether node's move is drawn on the highlight colour: most of its box is.
bool Highlighted(CMoveListView& list, int node) {
    const QRect box = list.MoveRect(node);
    if (box.isEmpty()) return false;
    const QImage image = list.viewport()->grab().toImage();
    const QColor highlight = list.palette().color(QPalette::Highlight);
    int marked = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) == highlight) ++marked;
    return marked * 2 > box.width() * box.height();
}

TEST(MovesPanelWindow, ShowsTheMovesPlayedByMouseAndGoesToAClickedMove) {
    PrivateSettingsFolder folder;
    Window w;
    ShowWindow(w);
    CMovesDock* dock = w.frame.MovesDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isHidden());
    EXPECT_FALSE(w.Checked("MovesPanel"));
    w.Run("MovesPanel");
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(w.Checked("MovesPanel"));
    EXPECT_FALSE(w.View().IsExtendedView()) << "beside the normal view";

    w.Drag("e2", "e4");
    w.Drag("e7", "e5");
    CMoveListView& list = *dock->List();
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"1. e4 e5"}));
    const int e4 = NodeNamed(list, "e4");
    const int e5 = NodeNamed(list, "e5");
    EXPECT_TRUE(Highlighted(list, e5));
    EXPECT_FALSE(Highlighted(list, e4));

    ASSERT_TRUE(ClickMove(list, e4));
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_TRUE(Highlighted(list, e4));
    EXPECT_FALSE(Highlighted(list, e5));
    // A click beside the text goes nowhere.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(list.viewport()->width() - 3, list.MoveRect(e4).center().y()));
    EXPECT_EQ(w.Game().HistoryIndex(), 0);
    ASSERT_TRUE(ClickMove(list, e5));
    EXPECT_EQ(w.Game().HistoryIndex(), 1);
}

TEST(MovesPanelWindow, AStudyShowsItsVariationAndItsCommentsWrapped) {
    PrivateSettingsFolder folder;
    QTemporaryDir dir;
    Window w;
    ShowWindow(w);
    w.Run("MovesPanel");
    std::string story;
    while (story.size() < 400) story += "White keeps the centre and develops quickly. ";
    story.pop_back();
    const std::string path = dir.filePath("study.pgn").toStdString();
    WriteFile(path, "[Event \"Study\"]\n[Result \"*\"]\n\n1. e4 e5 (1... c5 {Sicilian} 2. Nf3) 2. Nf3 {" + story +
                        "} Nc6 *\n");
    w.fileDialogs.opens.push_back(path);
    w.Run("Open");

    CMoveListView& list = *w.frame.MovesDock()->List();
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"1. e4 e5", "(1... c5 Sicilian 2. Nf3)", "2. Nf3", story, "2... Nc6"}));
    // The long comment wraps inside the panel: several lines high, nothing to scroll sideways.
    const QRect commentRow = list.visualRect(list.model()->index(3, 0));
    EXPECT_GT(commentRow.height(), 3 * list.fontMetrics().height());
    EXPECT_LE(commentRow.width(), list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());

    ASSERT_TRUE(ClickMove(list, NodeNamed(list, "c5")));
    EXPECT_EQ(w.Placement(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_TRUE(Highlighted(list, NodeNamed(list, "c5")));

    // The panel's menu edits the tree as the extended view's list does.
    EXPECT_TRUE(ChooseFromMoveMenu(list, NodeNamed(list, "c5"), "Make main line"));
    EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"1. e4 c5", "Sicilian", "(1... e5 2. Nf3 " + story + " 2... Nc6)",
                                                         "2. Nf3"}));
}

TEST(MovesPanelWindow, TheSettingsFileRemembersWhereThePanelIs) {
    PrivateSettingsFolder folder;
    {
        Window w;
        ShowWindow(w);
        w.Run("MovesPanel");
        // Where a drag to the window's left side puts it.
        w.frame.addDockWidget(Qt::LeftDockWidgetArea, w.frame.MovesDock());
        EXPECT_TRUE(WaitUntil([] { return SettingsText().find("MovesPanel=left") != std::string::npos; }))
            << SettingsText();
    }
    {
        Window again;
        ShowWindow(again);
        CMovesDock* dock = again.frame.MovesDock();
        EXPECT_TRUE(dock->isVisible());
        EXPECT_EQ(again.frame.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        EXPECT_TRUE(again.Checked("MovesPanel"));
        // Closed with its own button.
        dock->close();
        EXPECT_TRUE(WaitUntil([] { return SettingsText().find("MovesPanel=hidden") != std::string::npos; }))
            << SettingsText();
        EXPECT_FALSE(again.Checked("MovesPanel"));
    }
    Window third;
    ShowWindow(third);
    EXPECT_TRUE(third.frame.MovesDock()->isHidden());
}

}  // namespace
}  // namespace quendric::test
