// The move list model over a game's tree: its rows follow the tree, only the rows that changed
// are told to the views, and the mark of the move shown moves with it.
#include "notation/TreeMoves.h"
#include "notation/PgnTreeReader.h"
#include "notation/SanMoves.h"
#include "tests/notation/MoveTreeChecks.h"
#include "view/CMoveListModel.h"
#include "view/CMoveListView.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sstream>

namespace quendric::test {
namespace {

// A game's tree as the move list reads it, changed by the test.
class FakeGame : public GameTreePort {
public:
    const MoveTree& Tree() const override { return tree; }
    int ShownNode() const override { return shown; }
    std::uint64_t Revision() const override { return revision; }
    bool IsInVariation(int) const override { return false; }
    std::string Result() const override { return result; }
    bool ShowNode(int node) override {
        shown = node;
        return true;
    }

    // Adds the moves after parent, the last one shown; returns its node.
    int Play(int parent, const std::string& sans) {
        std::istringstream words(sans);
        for (std::string san; words >> san;) {
            const Position pos = tree.PositionAt(parent);
            const std::optional<Move> move = ParseSan(pos, san);
            EXPECT_TRUE(move.has_value()) << san;
            if (!move) break;
            parent = AddLegalMove(tree, parent, *move);
        }
        ++revision;
        shown = parent;
        return parent;
    }

    MoveTree tree;
    int shown = MoveTree::kRoot;
    std::uint64_t revision = 1;
    std::string result = "*";
};

// What the views were told, from the first change on.
struct Told {
    explicit Told(CMoveListModel& model)
        : resets(&model, &QAbstractItemModel::modelReset),
          inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved),
          changed(&model, &QAbstractItemModel::dataChanged) {}
    // The rows named by the first and last arguments of each signal.
    static std::vector<std::pair<int, int>> Rows(const QSignalSpy& spy, bool indices) {
        std::vector<std::pair<int, int>> rows;
        for (const QList<QVariant>& call : spy) {
            if (indices) rows.push_back({call[0].toModelIndex().row(), call[1].toModelIndex().row()});
            else rows.push_back({call[1].toInt(), call[2].toInt()});
        }
        return rows;
    }
    QSignalSpy resets, inserted, removed, changed;
};

// Fifty half-moves, twenty-five rows: the knights out and back.
std::string LongGame() {
    std::string sans;
    for (int i = 0; i < 12; ++i) sans += "Nf3 Nf6 Ng1 Ng8 ";
    return sans + "Nf3 Nf6";
}

TEST(MoveListModel, AMoveAddedToALongGameTouchesOnlyTheLastRow) {
    FakeGame game;
    CMoveListModel model(game);
    int last = game.Play(MoveTree::kRoot, LongGame());
    model.Sync();
    ASSERT_EQ(model.rowCount(), 25);
    EXPECT_EQ(model.index(24).data().toString(), "25. Nf3 Nf6");
    EXPECT_EQ(model.ShownIndex().row(), 24);

    Told told(model);
    last = game.Play(last, "Nc3");
    model.Sync();
    EXPECT_EQ(model.rowCount(), 26);
    EXPECT_EQ(told.resets.count(), 0);
    EXPECT_EQ(Told::Rows(told.inserted, false), (std::vector<std::pair<int, int>>{{25, 25}}));
    EXPECT_EQ(told.removed.count(), 0);
    // The row that lost the mark of the move shown; the new row comes with it.
    EXPECT_EQ(Told::Rows(told.changed, true), (std::vector<std::pair<int, int>>{{24, 24}}));
    EXPECT_TRUE(model.index(25).data(CMoveListModel::ShownRole).toBool());
    EXPECT_FALSE(model.index(24).data(CMoveListModel::ShownRole).toBool());

    told.changed.clear();
    told.inserted.clear();
    game.Play(last, "Nc6");
    model.Sync();
    EXPECT_EQ(model.index(25).data().toString(), "26. Nc3 Nc6");
    EXPECT_EQ(told.inserted.count(), 0);
    EXPECT_EQ(Told::Rows(told.changed, true), (std::vector<std::pair<int, int>>{{25, 25}}));
    EXPECT_EQ(told.resets.count(), 0);

    // Nothing changed: nothing is told.
    told.changed.clear();
    model.Sync();
    EXPECT_EQ(told.changed.count(), 0);
}

TEST(MoveListModel, AVariationAddedInTheMiddleInsertsItsRowThere) {
    FakeGame game;
    CMoveListModel model(game);
    game.Play(MoveTree::kRoot, "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6");
    model.Sync();
    ASSERT_EQ(model.rowCount(), 4);
    Told told(model);
    game.Play(FindLine(game.tree, "e4 e5 Nf3"), "Nf6 Nxe5");
    model.Sync();
    EXPECT_EQ(Told::Rows(told.inserted, false), (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(told.removed.count(), 0);
    EXPECT_EQ(told.resets.count(), 0);
    std::vector<std::string> rows;
    for (int r = 0; r < model.rowCount(); ++r) rows.push_back(model.index(r).data().toString().toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"1. e4 e5", "2. Nf3 Nc6", "(2... Nf6 3. Nxe5)", "3. Bb5 a6", "4. Ba4 Nf6"}));
    EXPECT_EQ(model.ShownIndex().row(), 2) << "the move shown is in the variation";
    EXPECT_TRUE(model.index(2).data(CMoveListModel::ShownRole).toBool());
    EXPECT_FALSE(model.index(4).data(CMoveListModel::ShownRole).toBool());
}

TEST(MoveListModel, TheMarkFollowsTheMoveShownAndANewGameEmptiesTheList) {
    FakeGame game;
    CMoveListModel model(game);
    QSignalSpy moved(&model, &CMoveListModel::shownMoved);
    game.Play(MoveTree::kRoot, "e4 e5 Nf3");
    model.Sync();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst()[0].toModelIndex().row(), 1);
    game.shown = FindLine(game.tree, "e4");
    model.Sync();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst()[0].toModelIndex().row(), 0);
    EXPECT_EQ(model.ShownNode(), FindLine(game.tree, "e4"));
    // At the start no row is marked.
    game.shown = MoveTree::kRoot;
    model.Sync();
    EXPECT_FALSE(model.ShownIndex().isValid());

    game.tree = MoveTree();
    ++game.revision;
    Told told(model);
    model.Sync();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(Told::Rows(told.removed, false), (std::vector<std::pair<int, int>>{{0, 1}}));
}

// A game ends on the board without a change of its tree: the result is shown, and goes again
// when the last move is taken back.
TEST(MoveListModel, TheResultFollowsTheGamesEnd) {
    FakeGame game;
    CMoveListModel model(game);
    const int mate = game.Play(MoveTree::kRoot, "f3 e5 g4 Qh4#");
    model.Sync();
    ASSERT_EQ(model.rowCount(), 2);
    game.result = "0-1";
    model.Sync();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2).data().toString(), "0-1");
    EXPECT_EQ(model.index(2).data(CMoveListModel::KindRole).toInt(), static_cast<int>(MoveListRow::Kind::Result));
    game.result = "*";
    game.shown = game.tree.Node(mate).parent;
    model.Sync();
    EXPECT_EQ(model.rowCount(), 2);
}

// A row whose text grows takes the lines it needs at once, inside the list's width.
TEST(MoveListModel, TheListWrapsARowThatGrows) {
    FakeGame game;
    CMoveListModel model(game);
    CMoveListView list;
    list.resize(200, 400);
    list.SetMoveModel(&model);
    list.show();
    const int e4 = game.Play(MoveTree::kRoot, "e4");
    game.tree.Node(e4).commentAfter = "Best";
    game.Play(e4, "e5");
    model.Sync();
    ASSERT_EQ(model.index(1).data().toString(), "Best");
    const int oneLine = list.visualRect(model.index(1)).height();
    std::string story;
    while (story.size() < 300) story += "White takes the centre. ";
    game.tree.Node(e4).commentAfter = story;
    ++game.revision;
    model.Sync();
    QApplication::processEvents();
    const QRect grown = list.visualRect(model.index(1));
    EXPECT_GT(grown.height(), 4 * oneLine);
    EXPECT_LE(grown.width(), list.viewport()->width());
    EXPECT_EQ(list.visualRect(model.index(2)).top(), grown.bottom() + 1) << "the next row moves down";
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

TEST(MoveListModel, TheNumbersFollowThePgnMailFormat) {
    FakeGame game;
    CMoveListModel model(game);
    bool mail = false;
    model.SetNumberSpacing([&mail] { return mail; });
    game.Play(MoveTree::kRoot, "e4 e5");
    model.Sync();
    EXPECT_EQ(model.index(0).data().toString(), "1. e4 e5");
    mail = true;
    model.Sync();
    EXPECT_EQ(model.index(0).data().toString(), "1.e4 e5") << "without a change of the tree";
}

}  // namespace
}  // namespace quendric::test
