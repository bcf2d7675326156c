#include "games/GameTreeKeeper.h"

#include "core/GameEvent.h"
#include "notation/EvalComment.h"
#include "notation/GamePosition.h"
#include "notation/SanMoves.h"

#include <algorithm>
#include <utility>

namespace quendric {

namespace {

// The move of record index, as the tree holds it.
Move RecordMove(const ChessGame& game, int index) {
    const MoveRecord& r = game.Record(index);
    const bool promotion = r.moved.type == kPawn && (r.toRow == 0 || r.toRow == 7);
    return ToMove(BoardMove{r.fromRow, r.fromCol, r.toRow, r.toCol, promotion ? r.destination.type : kNoPiece});
}

// The child of parent that plays move, or -1.
int ChildWithMove(const MoveTree& tree, int parent, Move move) {
    for (int child : tree.Node(parent).children) {
        const MoveNode& node = tree.Node(child);
        if (!node.nullMove && node.move == move) return child;
    }
    return -1;
}

// The nodes of the records' moves, down from the tree's root for as long as it has them.
std::vector<int> LineOfRecords(const MoveTree& tree, const ChessGame& game) {
    std::vector<int> line;
    int parent = MoveTree::kRoot;
    for (int i = 0; i <= game.LastMoveIndex(); ++i) {
        const int child = ChildWithMove(tree, parent, RecordMove(game, i));
        if (child < 0) break;
        line.push_back(child);
        parent = child;
    }
    return line;
}

// A peer or the chess server expects the history as one line: no variations are made there.
bool KeepsOneLine(const ChessGame& game, const Origin& origin) {
    return game.PeerConnected() || game.IcsEchoPending() || origin.source == Origin::Source::Peer ||
           origin.source == Origin::Source::ChessServer;
}

}  // namespace

GameTreeKeeper* GameTreeKeeper::Of(const ChessGame& game) { return dynamic_cast<GameTreeKeeper*>(game.LineListener()); }

void GameTreeKeeper::Restart() {
    ++m_revision;
    m_lastNode = -1;
    m_tree = MoveTree();
    m_line.clear();
    m_active = true;
    m_startKnown = false;
    m_adopted = false;
}

void GameTreeKeeper::Stop() {
    ++m_revision;
    m_lastNode = -1;
    m_active = false;
    m_line.clear();
    m_tree = MoveTree();
    m_adopted = false;
}

void GameTreeKeeper::LineCleared() { Restart(); }

void GameTreeKeeper::PlacementRecorded(int) {
    // A board set up by hand has no moves to hang variations on; a move from the start
    // position (after Undo to it) begins a tree again.
    Stop();
}

void GameTreeKeeper::Adopt(MoveTree tree) {
    ++m_revision;
    m_lastNode = -1;
    m_tree = std::move(tree);
    m_line.clear();
    m_active = true;
    m_startKnown = true;
    m_adopted = true;
}

bool GameTreeKeeper::Rejoin(const ChessGame& game, MoveTree tree) {
    std::vector<int> line = LineOfRecords(tree, game);
    if (static_cast<int>(line.size()) != game.LastMoveIndex() + 1) return false;
    m_tree = std::move(tree);
    m_line = std::move(line);
    m_active = m_startKnown = true;
    m_adopted = false;
    m_lastNode = -1;
    ++m_revision;
    return true;
}

void GameTreeKeeper::BeforeMove(const ChessGame& game, int index) {
    if (index != 0) return;
    // The first move: the tree starts from the position it is played from.
    const std::optional<Position> start = CurrentPosition(game);
    if (!start) {
        Stop();
        return;
    }
    const bool sameStart = m_active && m_startKnown && m_tree.Start() == *start;
    if (!sameStart) {
        ++m_revision;
        m_lastNode = -1;
        m_tree = MoveTree(*start);
        m_active = true;
        m_startKnown = true;
    }
    m_adopted = false;
}

void GameTreeKeeper::MoveRecorded(const ChessGame& game, int index, const Origin& origin) {
    if (!m_active || !m_startKnown) return;
    if (index < 0 || index > static_cast<int>(m_line.size())) {
        Stop();
        return;
    }
    int parent = index == 0 ? MoveTree::kRoot : m_line[static_cast<std::size_t>(index - 1)];
    const int oldNext = index < static_cast<int>(m_line.size()) ? m_line[static_cast<std::size_t>(index)] : -1;
    m_line.resize(static_cast<std::size_t>(index));
    const Move move = RecordMove(game, index);
    int node = ChildWithMove(m_tree, parent, move);
    if (node < 0) {
        const bool oneLine = KeepsOneLine(game, origin);
        // The nodes before oldNext keep their numbers when it goes: parents come first.
        if (oneLine && oldNext >= 0) {
            parent = m_tree.DeleteFrom(oldNext);
            m_lastNode = -1;
        }
        node = AddMove(parent, move);
        if (node < 0) {
            Stop();
            return;
        }
        if (!oneLine && oldNext >= 0) {
            // The new move takes the place of the one it replaces, which stays as its variation.
            std::vector<int>& siblings = m_tree.Node(parent).children;
            const auto at = std::find(siblings.begin(), siblings.end(), oldNext);
            if (at != siblings.end()) std::rotate(at, siblings.end() - 1, siblings.end());
        }
    }
    m_line.push_back(node);
    ++m_revision;
}

int GameTreeKeeper::AddMove(int parent, Move move) {
    // A game played on move after move adds each move after the one before: its position is
    // kept, so that a long game is not replayed from the start for every move.
    Position pos = parent == m_lastNode && m_lastNode >= 0 ? m_lastPosition : m_tree.PositionAt(parent);
    if (!pos.Problem().empty() || !pos.IsLegal(move)) return -1;
    const int node = m_tree.AddCheckedMove(parent, move, false, ToSan(pos, move));
    pos.Play(move);
    m_lastPosition = std::move(pos);
    m_lastNode = node;
    return node;
}

int GameTreeKeeper::ShownNode(const ChessGame& game) const {
    if (!m_active) return -1;
    const int index = game.HistoryIndex();
    if (index < 0) return MoveTree::kRoot;
    return index < static_cast<int>(m_line.size()) ? m_line[static_cast<std::size_t>(index)] : -1;
}

MoveNode* GameTreeKeeper::ShownMoveNode(const ChessGame& game) {
    const int node = ShownNode(game);
    return node > MoveTree::kRoot ? &m_tree.Node(node) : nullptr;
}

const MoveMarks* GameTreeKeeper::ShownMarks(const ChessGame& game) const {
    const int node = ShownNode(game);
    return node >= 0 ? &m_tree.Node(node).marks : nullptr;
}

bool GameTreeKeeper::ToggleMark(const ChessGame& game, char color, Square from, Square to) {
    const int node = ShownNode(game);
    if (node < 0 || !from.IsValid() || !to.IsValid()) return false;
    MoveMarks& marks = m_tree.Node(node).marks;
    const auto toggle = [](auto& list, const auto& mark) {
        const auto same = std::find(list.begin(), list.end(), mark);
        // The same place in another colour is recoloured, not marked twice.
        const auto place = std::find_if(list.begin(), list.end(), [&](const auto& m) {
            auto moved = m;
            moved.color = mark.color;
            return moved == mark;
        });
        if (same != list.end()) list.erase(same);
        else if (place != list.end()) *place = mark;
        else list.push_back(mark);
    };
    if (from == to) toggle(marks.squares, SquareMark{color, from});
    else toggle(marks.arrows, BoardArrow{color, from, to});
    ++m_revision;
    return true;
}

bool GameTreeKeeper::HasExtras() const {
    if (!m_active) return false;
    if (m_extrasRevision == m_revision) return m_extras;
    m_extrasRevision = m_revision;
    const MoveNode& root = m_tree.Node(MoveTree::kRoot);
    m_extras = !m_tree.GameComment().empty() || !root.marks.Empty() || root.children.size() > 1;
    for (int i = 1; i < m_tree.Size() && !m_extras; ++i) {
        const MoveNode& node = m_tree.Node(i);
        m_extras = node.children.size() > 1 || node.nullMove || !node.commentBefore.empty() ||
                   !node.commentAfter.empty() || !node.nags.empty() || !node.marks.Empty();
    }
    return m_extras;
}

bool GameTreeKeeper::ShowNode(ChessGame& game, int node) {
    if (!m_active || !m_tree.IsValid(node)) return false;
    if (node == MoveTree::kRoot) {
        game.GoToMove(0);
        return true;
    }
    const auto onLine = std::find(m_line.begin(), m_line.end(), node);
    if (onLine != m_line.end()) {
        game.GoToMove(static_cast<int>(onLine - m_line.begin()) + 1);
        return true;
    }
    std::vector<int> path = m_tree.LineTo(node);
    const std::size_t target = path.size() - 1;
    for (int next = node; !m_tree.Node(next).children.empty();) {
        next = m_tree.Node(next).children[0];
        path.push_back(next);
    }
    std::size_t common = 0;
    while (common < path.size() && common < m_line.size() && path[common] == m_line[common]) ++common;
    game.GoToMove(static_cast<int>(common));
    game.ForgetMovesAfter(static_cast<int>(common) - 1);
    m_line.resize(common);
    // The moves play in as a file's moves do: no clock runs, no engine is asked to answer.
    std::size_t played = common;
    for (std::size_t i = common; i < path.size(); ++i) {
        const MoveNode& step = m_tree.Node(path[i]);
        if (step.nullMove || game.PlayMove(ToBoardMove(step.move), Origin::File) != 0) break;
        if (m_line.size() != i + 1 || m_line.back() != path[i]) break;
        ++played;
    }
    const bool shown = played > target;
    game.GoToMove(static_cast<int>(shown ? target + 1 : played));
    // The moves played in were not the user's: no frame or status line names the last of them.
    game.ClearLastMoveMarkers();
    const int at = ShownNode(game);
    game.Prompts().ShowStatus(0, at > MoveTree::kRoot ? "MOVE: " + m_tree.Node(at).san : std::string(), true);
    return shown;
}

bool GameTreeKeeper::IsInVariation(int node) const {
    if (!m_tree.IsValid(node)) return false;
    for (int n = node; n != MoveTree::kRoot; n = m_tree.Node(n).parent)
        if (m_tree.Node(m_tree.Node(n).parent).children[0] != n) return true;
    return false;
}

int GameTreeKeeper::AlternativeAtShown(const ChessGame& game, int step) const {
    const int shown = ShownNode(game);
    if (shown < 0) return -1;
    const std::vector<int>& moves = m_tree.Node(shown).children;
    if (moves.size() < 2) return -1;
    const std::size_t nextIndex = static_cast<std::size_t>(game.HistoryIndex() + 1);
    const int next = nextIndex < m_line.size() ? m_line[nextIndex] : moves[0];
    const auto at = std::find(moves.begin(), moves.end(), next);
    const long wanted = (at == moves.end() ? 0 : at - moves.begin()) + step;
    if (wanted < 0 || wanted >= static_cast<long>(moves.size())) return -1;
    return moves[static_cast<std::size_t>(wanted)];
}

void GameTreeKeeper::Rematch(ChessGame& game, int showNode) {
    m_lastNode = -1;
    // Every record whose move the tree still has keeps its place; the rest of the line goes.
    m_line = LineOfRecords(m_tree, game);
    ++m_revision;
    const int kept = static_cast<int>(m_line.size());
    if (game.HistoryIndex() >= kept) game.GoToMove(kept);
    game.ForgetMovesAfter(kept - 1);
    ShowNode(game, m_tree.IsValid(showNode) ? showNode : MoveTree::kRoot);
}

bool GameTreeKeeper::PromoteVariation(int node) {
    if (!m_active || !m_tree.IsValid(node) || node == MoveTree::kRoot) return false;
    // The variation's first move: the first node up the line that is not its parent's
    // continuation.
    int first = node;
    while (first != MoveTree::kRoot && m_tree.Node(m_tree.Node(first).parent).children[0] == first)
        first = m_tree.Node(first).parent;
    // The records keep their moves: only the order of the alternatives changes.
    if (first == MoveTree::kRoot || !m_tree.PromoteVariation(first)) return false;
    ++m_revision;
    return true;
}

void GameTreeKeeper::MakeMainLine(int node) {
    if (!m_active || !m_tree.IsValid(node)) return;
    m_tree.MakeMainLine(node);
    ++m_revision;
}

bool GameTreeKeeper::DeleteVariation(ChessGame& game, int node) {
    if (!m_active) return false;
    const int shown = m_tree.DeleteVariation(node);
    if (shown < 0) return false;
    Rematch(game, shown);
    return true;
}

bool GameTreeKeeper::DeleteFrom(ChessGame& game, int node) {
    if (!m_active) return false;
    const int shown = m_tree.DeleteFrom(node);
    if (shown < 0) return false;
    Rematch(game, shown);
    return true;
}

MoveTree GameTreeKeeper::TreeForSaving(const ChessGame& game, const GameFileSettings& settings,
                                       const std::string& result) const {
    MoveTree tree = m_tree;
    for (std::size_t i = 0; i < m_line.size() && static_cast<int>(i) <= game.LastMoveIndex(); ++i) {
        const std::string& typed = game.Record(static_cast<int>(i)).comment;
        if (typed.empty()) continue;
        const bool saved = settings.saveWithComments || (settings.saveEvaluations && ReadEvaluationComment(typed));
        if (!saved) continue;
        std::string text = typed;
        MoveNode& node = tree.Node(m_line[i]);
        // Marks typed into the comment box become marks; those already on the move stay.
        TakeMarks(text, node.marks);
        node.commentAfter = text;
    }
    tree.SetResult(result.empty() ? "*" : result);
    return tree;
}

}  // namespace quendric
