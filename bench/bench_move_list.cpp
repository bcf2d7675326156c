// Figures for the move list: the time to follow one move added to a game of n half-moves, for
// the list model alone and with a list view that lays out and paints it (off screen unless
// $DISPLAY is set).
#include "notation/TreeMoves.h"
#include "bench/MedianTime.h"
#include "notation/SanMoves.h"
#include "view/CMoveListModel.h"
#include "view/CMoveListView.h"

#include <QApplication>

#include <cstdio>

namespace {

using namespace quendric;

// A game the benchmark grows, the last move shown.
class GrowingGame : public GameTreePort {
public:
    const MoveTree& Tree() const override { return m_tree; }
    int ShownNode() const override { return m_shown; }
    std::uint64_t Revision() const override { return m_revision; }
    bool IsInVariation(int) const override { return false; }
    bool ShowNode(int node) override {
        m_shown = node;
        return true;
    }
    std::string Result() const override { return "*"; }

    // The knights out and back: legal for ever, and every move is a node of its own.
    void AddMove() {
        static const char* const kSans[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
        const Position pos = m_tree.PositionAt(m_shown);
        m_shown = AddLegalMove(m_tree, m_shown, *ParseSan(pos, kSans[m_plies++ % 4]));
        ++m_revision;
    }
    int Plies() const { return m_plies; }

private:
    MoveTree m_tree;
    int m_shown = MoveTree::kRoot;
    int m_plies = 0;
    std::uint64_t m_revision = 1;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%-10s %18s %18s\n", "half-moves", "model ms/move", "model+view ms/move");
    for (int plies : {100, 500, 2000}) {
        constexpr int kMoves = 20;
        GrowingGame game;
        CMoveListModel model(game);
        CMoveListView view;
        view.resize(260, 500);
        view.SetMoveModel(&model);
        view.show();
        const auto grow = [&] {
            while (game.Plies() < plies) game.AddMove();
            model.Sync();
            QApplication::processEvents();
        };
        const double alone = quendric::bench::MedianMs(5, grow, [&] {
            for (int i = 0; i < kMoves; ++i) {
                game.AddMove();
                model.Sync();
            }
        });
        const double shown = quendric::bench::MedianMs(5, grow, [&] {
            for (int i = 0; i < kMoves; ++i) {
                game.AddMove();
                model.Sync();
                QApplication::processEvents();
                view.viewport()->repaint();
            }
        });
        std::printf("%-10d %18.3f %18.3f\n", plies, alone / kMoves, shown / kMoves);
    }
    return 0;
}
