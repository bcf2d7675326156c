#include "view/GameTreeAdapter.h"

#include "notation/MoveWriter.h"

#include <functional>

namespace quendric {

namespace {

// A comment as the list shows it: board marks typed into it are not words.
std::string ShownComment(std::string text) {
    MoveMarks marks;
    TakeMarks(text, marks);
    return text;
}

}  // namespace

std::uint64_t GameTreeAdapter::TypedComments() const {
    const ChessGame& game = m_board.Game();
    std::uint64_t digest = 0;
    for (int i = 0; i <= game.LastMoveIndex(); ++i) {
        const std::string& comment = game.Record(i).comment;
        if (!comment.empty()) digest = digest * 1000003u + std::hash<std::string>{}(comment) + static_cast<unsigned>(i) + 1;
    }
    return digest;
}

std::uint64_t GameTreeAdapter::Revision() const {
    // A comment is typed without the tree knowing: a new digest counts as a change.
    const std::uint64_t typed = TypedComments();
    if (typed != m_typedComments) {
        m_typedComments = typed;
        ++m_commentChanges;
    }
    return m_board.Tree().Revision() + m_recordChanges + m_commentChanges;
}

const MoveTree& GameTreeAdapter::Tree() const {
    const std::uint64_t revision = Revision();
    if (FollowsRecords() && m_typedComments == 0) return m_board.Tree().Tree();
    if (m_madeRevision != revision || !m_usesMade) MakeTree();
    m_madeRevision = revision;
    m_usesMade = true;
    return m_made;
}

void GameTreeAdapter::MakeTree() const {
    const ChessGame& game = m_board.Game();
    std::vector<int> line;
    // The record of the line's first node: the tree starts after the last placement.
    int first = 0;
    if (FollowsRecords()) {
        m_made = m_board.Tree().Tree();
        line = m_board.Tree().LineNodes();
        first = m_board.Tree().FirstRecord();
    } else {
        // Only the numbering is read from the start here: the moves are the records' own texts.
        Position start = Position::Start();
        if (game.LastMoveIndex() >= 0) {
            start.SetSideToMove(IsBlackMove(game, 0) ? Color::Black : Color::White);
            start.SetFullmoveNumber(FullmoveNumber(game, 0));
        }
        m_made = MoveTree(start);
        int parent = MoveTree::kRoot;
        for (int i = 0; i <= game.LastMoveIndex(); ++i) {
            parent = m_made.AddCheckedMove(parent, Move(), false, m_board.MoveWriter().MoveText(i));
            line.push_back(parent);
        }
    }
    for (std::size_t i = 0; i < line.size() && first + static_cast<int>(i) <= game.LastMoveIndex(); ++i) {
        const std::string& typed = game.Record(first + static_cast<int>(i)).comment;
        if (!typed.empty()) m_made.Node(line[i]).commentAfter = ShownComment(typed);
    }
}

int GameTreeAdapter::ShownNode() const {
    if (FollowsRecords()) return m_board.Tree().ShownNode(m_board.Game());
    // Record i is node i + 1 of the recorded line.
    return m_board.Game().HistoryIndex() + 1;
}

bool GameTreeAdapter::IsInVariation(int node) const {
    return FollowsRecords() && m_board.Tree().IsInVariation(node);
}

bool GameTreeAdapter::ShowNode(int node) {
    if (FollowsRecords()) return m_board.Tree().ShowNode(m_board.Game(), node);
    if (node < 0 || node > m_board.Game().LastMoveIndex() + 1) return false;
    m_board.Game().GoToMove(node);
    return true;
}

std::string GameTreeAdapter::Result() const {
    // A game ended on the board, or the result its file gave.
    const std::optional<GameEnd>& end = m_board.Game().End();
    if (end && !end->result.empty()) return end->result;
    return FollowsRecords() ? m_board.Tree().Tree().Result() : "*";
}

}  // namespace quendric
