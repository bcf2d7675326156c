/*
 * Serves the move list from the kept tree while that is active, and otherwise from a one-line tree
 * built out of the records. Every method tests this afresh, so node numbers obtained before a
 * switch may not fit afterwards.
 */
#include "view/GameTreeKeeperAdapter.h"

#include "notation/MoveWriter.h"

namespace quendric {

const MoveTree& GameTreeKeeperAdapter::Tree() const {
    if (FollowsRecords()) return m_board.Tree().Tree();
    // A rebuild overwrites the tree that earlier callers hold by reference, so it happens only
    // when the revision has moved.
    if (m_recordLineRevision != Revision()) {
        m_recordLineRevision = Revision();
        const ChessGame& game = m_board.Game();
        // Only the numbering is read from the start here: the moves are the records' own texts.
        Position start = Position::Start();
        // If record 0 is Black's move 12, the line starts at 12 with Black to move.
        if (game.LastMoveIndex() >= 0) {
            start.SetSideToMove(IsBlackMove(game, 0) ? Color::Black : Color::White);
            start.SetFullmoveNumber(FullmoveNumber(game, 0));
        }
        m_recordLine = MoveTree(start);
        int parent = MoveTree::kRoot;
        for (int i = 0; i <= game.LastMoveIndex(); ++i)
            parent = m_recordLine.AddCheckedMove(parent, Move(), false, m_board.MoveWriter().MoveText(i));
    }
    return m_recordLine;
}

int GameTreeKeeperAdapter::ShownNode() const {
    if (FollowsRecords()) return m_board.Tree().ShownNode(m_board.Game());
    // Record i is node i + 1 of the recorded line.
    return m_board.Game().HistoryIndex() + 1;
}

bool GameTreeKeeperAdapter::IsInVariation(int node) const {
    return FollowsRecords() && m_board.Tree().IsInVariation(node);
}

bool GameTreeKeeperAdapter::ShowNode(int node) {
    if (FollowsRecords()) return m_board.Tree().ShowNode(m_board.Game(), node);
    // With last index 2, nodes 0 to 3 pass: the start and one per record.
    if (node < 0 || node > m_board.Game().LastMoveIndex() + 1) return false;
    m_board.Game().GoToMove(node);
    return true;
}

}  // namespace quendric
