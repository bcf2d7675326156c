#include "core/GameTree.h"

#include "core/BoardMove.h"
#include "core/ChessGame.h"

#include <algorithm>
#include <memory>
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

// A peer or the chess server expects the history as one line: no variations are made there.
bool KeepsOneLine(const ChessGame& game, const Origin& origin) {
    return game.PeerConnected() || game.IcsEchoPending() || origin.source == Origin::Source::Peer ||
           origin.source == Origin::Source::ChessServer;
}

}  // namespace

std::vector<int> GameTree::LineOfRecords(const MoveTree& tree, const ChessGame& game) const {
    std::vector<int> line;
    int parent = MoveTree::kRoot;
    for (int i = m_base; i <= game.LastMoveIndex(); ++i) {
        const int child = ChildWithMove(tree, parent, RecordMove(game, i));
        if (child < 0) break;
        line.push_back(child);
        parent = child;
    }
    return line;
}

void GameTree::Restart(int first) {
    ++m_revision;
    m_lastNode = -1;
    m_tree = MoveTree();
    m_line.clear();
    m_base = first;
    m_active = true;
    m_startKnown = false;
    m_adopted = false;
}

void GameTree::LineCleared() { Restart(0); }

void GameTree::PlacementRecorded(const ChessGame& game, int index) {
    // The board set up by hand is a new start, as a game from a FEN line is.
    Restart(index + 1);
    if (game.MoveTextWriter() == nullptr) return;
    m_tree = MoveTree(game.MoveTextWriter()->PositionOf(game));
    m_startKnown = true;
}

void GameTree::Adopt(MoveTree tree) {
    ++m_revision;
    m_lastNode = -1;
    m_tree = std::move(tree);
    m_line.clear();
    m_base = 0;
    m_active = true;
    m_startKnown = true;
    m_adopted = true;
}

bool GameTree::Rejoin(const ChessGame& game, MoveTree tree) {
    std::vector<int> line = LineOfRecords(tree, game);
    if (static_cast<int>(line.size()) != game.LastMoveIndex() + 1 - m_base) return false;
    m_tree = std::move(tree);
    m_line = std::move(line);
    m_active = m_startKnown = true;
    m_adopted = false;
    m_lastNode = -1;
    ++m_revision;
    return true;
}

void GameTree::BeforeMove(const ChessGame& game, int index) {
    const MoveTextWriterPort* writer = game.MoveTextWriter();
    if (writer == nullptr) {
        m_active = false;
        return;
    }
    // A move over records the tree does not hold (Undo back past a placement) starts it again.
    // So does a move where the tree never learnt its start (the board emptied, then Redo).
    if (index < m_base || !m_active || (!m_startKnown && index > m_base)) Restart(index);
    if (index != m_base) return;
    // The first move: the tree starts from the position it is played from.
    Position start = writer->PositionOf(game);
    if (!(m_startKnown && m_tree.Start() == start)) {
        ++m_revision;
        m_lastNode = -1;
        m_line.clear();
        m_tree = MoveTree(std::move(start));
        m_startKnown = true;
    }
    m_adopted = false;
}

void GameTree::MoveRecorded(const ChessGame& game, int index, const Origin& origin) {
    if (!m_active || !m_startKnown) return;
    const int at = index - m_base;
    if (at < 0 || at > static_cast<int>(m_line.size())) {
        Restart(index + 1);
        return;
    }
    int parent = at == 0 ? MoveTree::kRoot : m_line[static_cast<std::size_t>(at - 1)];
    const int oldNext = at < static_cast<int>(m_line.size()) ? m_line[static_cast<std::size_t>(at)] : -1;
    m_line.resize(static_cast<std::size_t>(at));
    const Move move = RecordMove(game, index);
    int node = ChildWithMove(m_tree, parent, move);
    if (node >= 0 && m_tree.Node(node).after) {
        // A refused move leads where the board now stands, which may differ from last time.
        m_lastPosition = game.MoveTextWriter()->PositionOf(game);
        m_lastPlayable = m_lastPosition.Problem().empty();
        m_tree.Node(node).after = std::make_shared<const Position>(m_lastPosition);
        m_lastNode = node;
    }
    const bool added = node < 0;
    if (added) {
        const bool oneLine = KeepsOneLine(game, origin);
        // The nodes before oldNext keep their numbers when it goes: parents come first.
        if (oneLine && oldNext >= 0) {
            parent = m_tree.DeleteFrom(oldNext);
            m_lastNode = -1;
        }
        // A move other than the next recorded one is tried: it becomes a new variation after
        // the moves there, and the line it differs from stays where it was (Make main line
        // promotes it).
        node = AddMove(game, parent, move, index);
    }
    m_line.push_back(node);
    ++m_revision;
    // A file's move the rules refuse, new to the tree: the file's variations and comments no
    // longer fit the line played, so the tree keeps just the line.
    if (added && origin.source == Origin::Source::File && m_tree.Node(node).after) KeepOnlyTheLine();
}

void GameTree::KeepOnlyTheLine() {
    const std::vector<int> line = m_line;
    MoveTree old = std::move(m_tree);
    m_tree = MoveTree(old.Start());
    m_line.clear();
    m_lastNode = -1;
    int parent = MoveTree::kRoot;
    for (int node : line) {
        const MoveNode& was = old.Node(node);
        parent = m_tree.AddCheckedMove(parent, was.move, was.nullMove, was.san);
        m_tree.Node(parent).after = was.after;
        m_line.push_back(parent);
    }
}

int GameTree::AddMove(const ChessGame& game, int parent, Move move, int index) {
    // A game played on move after move adds each move after the one before: its position is
    // kept, so that a long game is not replayed from the start for every move.
    if (parent != m_lastNode || m_lastNode < 0) {
        m_lastPosition = m_tree.PositionAt(parent);
        m_lastPlayable = m_lastPosition.Problem().empty();
    }
    Position& pos = m_lastPosition;
    int node = -1;
    // A legal move from a position that can be played from leads to one that can.
    if (m_lastPlayable && pos.IsLegal(move)) {
        node = m_tree.AddCheckedMove(parent, move, false, game.MoveTextWriter()->San(pos, move));
        pos.Play(move);
    } else {
        // The rules refuse it (legal-move checking off, or a board no rules can play from): the
        // node keeps the board the game made of it, and the text the records give it.
        pos = game.MoveTextWriter()->PositionOf(game);
        node = m_tree.AddCheckedMove(parent, move, false, game.MoveTextWriter()->MoveText(index));
        m_tree.Node(node).after = std::make_shared<const Position>(pos);
        m_lastPlayable = pos.Problem().empty();
    }
    m_lastNode = node;
    return node;
}

int GameTree::NodeOfRecord(int index) const {
    if (!m_active) return -1;
    const int at = index - m_base;
    if (at == -1) return MoveTree::kRoot;
    return at >= 0 && at < static_cast<int>(m_line.size()) ? m_line[static_cast<std::size_t>(at)] : -1;
}

int GameTree::ShownNode(const ChessGame& game) const { return NodeOfRecord(game.HistoryIndex()); }

MoveNode* GameTree::ShownMoveNode(const ChessGame& game) {
    const int node = ShownNode(game);
    return node > MoveTree::kRoot ? &m_tree.Node(node) : nullptr;
}

const MoveMarks* GameTree::ShownMarks(const ChessGame& game) const {
    const int node = ShownNode(game);
    return node >= 0 ? &m_tree.Node(node).marks : nullptr;
}

bool GameTree::ToggleMark(const ChessGame& game, char color, Square from, Square to) {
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

bool GameTree::HasExtras() const {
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

bool GameTree::ShowNode(ChessGame& game, int node) {
    if (!m_active || !m_tree.IsValid(node)) return false;
    if (node == MoveTree::kRoot) {
        game.GoToMove(m_base);
        return true;
    }
    const auto onLine = std::find(m_line.begin(), m_line.end(), node);
    if (onLine != m_line.end()) {
        game.GoToMove(m_base + static_cast<int>(onLine - m_line.begin()) + 1);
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
    game.GoToMove(m_base + static_cast<int>(common));
    game.ForgetMovesAfter(m_base + static_cast<int>(common) - 1);
    m_line.resize(common);
    // The moves play in as a file's moves do: no clock runs, no engine is asked to answer.
    std::size_t played = common;
    for (std::size_t i = common; i < path.size(); ++i) {
        const MoveNode& step = m_tree.Node(path[i]);
        if (step.nullMove || PlayStep(game, step) != 0) break;
        if (m_line.size() != i + 1 || m_line.back() != path[i]) break;
        ++played;
    }
    const bool shown = played > target;
    game.GoToMove(m_base + static_cast<int>(shown ? target + 1 : played));
    // The moves played in were not the user's: no frame or status line names the last of them.
    game.ClearLastMoveMarkers();
    const int at = ShownNode(game);
    game.Prompts().ShowStatus(0, at > MoveTree::kRoot ? "MOVE: " + m_tree.Node(at).san : std::string(), true);
    return shown;
}

int GameTree::PlayStep(ChessGame& game, const MoveNode& step) {
    // A move the rules refuse was made with legal-move checking off, and is played again so.
    const bool checking = game.ChecksLegalMoves();
    if (step.after) game.SetCheckLegalMoves(false);
    const int played = game.PlayMove(ToBoardMove(step.move), Origin::File);
    game.SetCheckLegalMoves(checking);
    return played;
}

bool GameTree::IsInVariation(int node) const {
    if (!m_tree.IsValid(node)) return false;
    for (int n = node; n != MoveTree::kRoot; n = m_tree.Node(n).parent)
        if (m_tree.Node(m_tree.Node(n).parent).children[0] != n) return true;
    return false;
}

int GameTree::AlternativeAtShown(const ChessGame& game, int step) const {
    const int shown = ShownNode(game);
    if (shown < 0) return -1;
    const std::vector<int>& moves = m_tree.Node(shown).children;
    if (moves.size() < 2) return -1;
    const std::size_t nextIndex = static_cast<std::size_t>(game.HistoryIndex() + 1 - m_base);
    const int next = nextIndex < m_line.size() ? m_line[nextIndex] : moves[0];
    const auto at = std::find(moves.begin(), moves.end(), next);
    const long wanted = (at == moves.end() ? 0 : at - moves.begin()) + step;
    if (wanted < 0 || wanted >= static_cast<long>(moves.size())) return -1;
    return moves[static_cast<std::size_t>(wanted)];
}

void GameTree::Rematch(ChessGame& game, int showNode) {
    m_lastNode = -1;
    // Every record whose move the tree still has keeps its place; the rest of the line goes.
    m_line = LineOfRecords(m_tree, game);
    ++m_revision;
    const int kept = m_base + static_cast<int>(m_line.size());
    if (game.HistoryIndex() >= kept) game.GoToMove(kept);
    game.ForgetMovesAfter(kept - 1);
    ShowNode(game, m_tree.IsValid(showNode) ? showNode : MoveTree::kRoot);
}

bool GameTree::PromoteVariation(int node) {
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

void GameTree::MakeMainLine(int node) {
    if (!m_active || !m_tree.IsValid(node)) return;
    m_tree.MakeMainLine(node);
    ++m_revision;
}

bool GameTree::DeleteVariation(ChessGame& game, int node) {
    if (!m_active) return false;
    const int shown = m_tree.DeleteVariation(node);
    if (shown < 0) return false;
    Rematch(game, shown);
    return true;
}

bool GameTree::DeleteFrom(ChessGame& game, int node) {
    if (!m_active) return false;
    const int shown = m_tree.DeleteFrom(node);
    if (shown < 0) return false;
    Rematch(game, shown);
    return true;
}

}  // namespace quendric
