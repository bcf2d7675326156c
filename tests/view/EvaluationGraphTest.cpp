// The evaluation graph: where scores and half-moves go, what it draws, and the half-move a click picks.
#include "view/CEvaluationGraph.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace quendric::test {
namespace {

using namespace evalgraph;
using Scores = std::vector<std::optional<double>>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kW = 220;
constexpr int kH = 90;

TEST(EvaluationGraph, ScoresMapWhiteUpAndClampAtTenPawns) {
    const struct {
        double pawns;
        int y;
    } cases[] = {
        {10.0, 0},   {25.0, 0},   {kInf, 0},  {-10.0, kH - 1}, {-300.0, kH - 1}, {-kInf, kH - 1},
        {0.0, 45},   {5.0, 22},   {-5.0, 67}, {std::numeric_limits<double>::quiet_NaN(), 45},
    };
    for (const auto& c : cases) EXPECT_EQ(GraphY(c.pawns, kH), c.y) << c.pawns;

    // Higher scores never go lower on the graph, at any height.
    for (int height : {2, 3, 30, 91, 1000}) {
        int previous = height;
        for (double p = -12.0; p <= 12.0; p += 0.25) {
            const int y = GraphY(p, height);
            EXPECT_GE(y, 0);
            EXPECT_LT(y, height);
            EXPECT_LE(y, previous) << p << " at height " << height;
            previous = y;
        }
    }
    EXPECT_EQ(GraphY(3.0, 0), 0);
    EXPECT_EQ(GraphY(3.0, -5), 0);
}

// Each half-move sits in the middle of its slot; a click anywhere in a slot picks that half-move.
TEST(EvaluationGraph, HalfMovesSpreadOverTheWidthAndClicksFindTheNearest) {
    EXPECT_EQ(GraphX(0, 1, kW), kW / 2);
    EXPECT_EQ(GraphX(0, 4, kW), 27);
    EXPECT_EQ(GraphX(3, 4, kW), 192);
    EXPECT_EQ(GraphX(0, 0, kW), 0);
    EXPECT_EQ(GraphX(9, 4, kW), GraphX(3, 4, kW)) << "an index past the end stays on the last point";

    const struct {
        int x;
        int index;
    } clicks[] = {{-20, 0}, {0, 0}, {54, 0}, {55, 1}, {110, 2}, {164, 2}, {165, 3}, {219, 3}, {5000, 3}};
    for (const auto& c : clicks) EXPECT_EQ(GraphIndexAt(c.x, 4, kW), c.index) << c.x;
    EXPECT_EQ(GraphIndexAt(50, 0, kW), -1);
    EXPECT_EQ(GraphIndexAt(50, 4, 0), -1);

    // Every point's own x picks it back, also with many more half-moves than pixels.
    for (int count : {1, 7, 219, 220, 221, 1000}) {
        for (int i = 0; i < count; ++i) {
            const int x = GraphX(i, count, kW);
            ASSERT_GE(x, 0);
            ASSERT_LT(x, kW);
            if (count <= kW) {
                ASSERT_EQ(GraphIndexAt(x, count, kW), i) << i << " of " << count;
            }
        }
    }
}

QImage Draw(const Scores& scores, int current = -1) {
    CEvaluationGraph graph;
    graph.resize(kW, kH);
    graph.SetScores(scores);
    graph.SetCurrentMove(current);
    return graph.grab().toImage();
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(EvaluationGraph, WhitesShareFillsFromTheBottomUpToTheScore) {
    const std::optional<double> none;
    const struct {
        const char* name;
        Scores scores;
        QColor top;     // row 10
        QColor middle;  // row 35, above the zero line
        QColor bottom;  // row 80
    } cases[] = {
        {"all +10", {10.0, 10.0, 10.0, 10.0}, kWhiteShare, kWhiteShare, kWhiteShare},
        {"all -10", {-10.0, -10.0, -10.0, -10.0}, kBlackShare, kBlackShare, kBlackShare},
        {"White mates", {kInf, kInf}, kWhiteShare, kWhiteShare, kWhiteShare},
        {"Black mates", {-kInf, -kInf}, kBlackShare, kBlackShare, kBlackShare},
        {"even", {0.0, 0.0, 0.0}, kBlackShare, kBlackShare, kWhiteShare},
        {"+5", {5.0, 5.0, 5.0}, kBlackShare, kWhiteShare, kWhiteShare},
        {"no score known", {none, none, none}, kBlackShare, kBlackShare, kWhiteShare},
        {"the first score is carried to the left edge", {none, none, 10.0, 10.0}, kWhiteShare, kWhiteShare,
         kWhiteShare},
    };
    for (const auto& c : cases) {
        const QImage image = Draw(c.scores);
        ASSERT_EQ(image.size(), QSize(kW, kH)) << c.name;
        for (int x : {3, 60, 150, kW - 4}) {
            EXPECT_EQ(At(image, x, 10), c.top) << c.name << " at x " << x;
            EXPECT_EQ(At(image, x, 35), c.middle) << c.name << " at x " << x;
            EXPECT_EQ(At(image, x, 80), c.bottom) << c.name << " at x " << x;
        }
    }

    // The zero line runs across the middle.
    const QImage even = Draw({1.0, -1.0});
    for (int x : {0, 100, kW - 1}) EXPECT_EQ(At(even, x, GraphY(0.0, kH)), kZeroLine) << x;
}

// Each score is drawn at its own half-move, and a half-move with no score is left out of the
// curve: it lies on the straight line between its neighbours, neither at the score before it nor at 0.
TEST(EvaluationGraph, EachScoreIsDrawnAtItsHalfMove) {
    const QImage swing = Draw({10.0, 10.0, -10.0, -10.0});
    EXPECT_EQ(At(swing, GraphX(0, 4, kW), 20), kWhiteShare);
    EXPECT_EQ(At(swing, GraphX(0, 4, kW), 70), kWhiteShare);
    EXPECT_EQ(At(swing, GraphX(3, 4, kW), 20), kBlackShare);
    EXPECT_EQ(At(swing, GraphX(3, 4, kW), 70), kBlackShare);

    // From +10 at x 22 to -10 at x 198: at x 66, a quarter of the way, the curve is near row 22.
    const QImage gap = Draw({10.0, std::nullopt, std::nullopt, std::nullopt, -10.0});
    const int x = GraphX(1, 5, kW);
    EXPECT_EQ(At(gap, x, 12), kBlackShare);
    EXPECT_EQ(At(gap, x, 35), kWhiteShare);
}

TEST(EvaluationGraph, TheCurrentHalfMoveIsMarked) {
    const Scores scores{1.0, 2.0, -1.0, 0.5, 3.0};
    const QImage image = Draw(scores, 2);
    const int x = GraphX(2, 5, kW);
    for (int y : {0, 20, 70, kH - 1}) EXPECT_EQ(At(image, x, y), kCurrentMoveLine) << y;
    EXPECT_NE(At(image, GraphX(1, 5, kW), 20), kCurrentMoveLine);

    // Before the first move, or past the points, nothing is marked.
    for (int current : {-1, 5, 100}) {
        const QImage unmarked = Draw(scores, current);
        for (int px = 0; px < kW; ++px) ASSERT_NE(At(unmarked, px, 20), kCurrentMoveLine) << current << " at " << px;
    }
}

TEST(EvaluationGraph, AClickPicksTheNearestHalfMove) {
    CEvaluationGraph graph;
    graph.resize(kW, kH);
    EXPECT_EQ(graph.accessibleName(), "Evaluation graph");
    EXPECT_FALSE(graph.toolTip().isEmpty());
    QSignalSpy clicked(&graph, &CEvaluationGraph::moveClicked);

    QTest::mouseClick(&graph, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_EQ(clicked.count(), 0) << "no points, nothing to pick";

    graph.SetScores({0.2, std::nullopt, -0.4, 1.5});
    const struct {
        int x;
        int index;
    } clicks[] = {{1, 0}, {GraphX(1, 4, kW), 1}, {GraphX(2, 4, kW) + 20, 2}, {kW - 1, 3}};
    for (const auto& c : clicks) {
        clicked.clear();
        QTest::mouseClick(&graph, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 60));
        ASSERT_EQ(clicked.count(), 1) << c.x;
        EXPECT_EQ(clicked.at(0).at(0).toInt(), c.index) << c.x;
    }

    clicked.clear();
    QTest::mouseClick(&graph, Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_EQ(clicked.count(), 0) << "only the left button picks a move";
}

}  // namespace
}  // namespace quendric::test
