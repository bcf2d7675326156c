/*
 * Builds, edits and compares a tree of moves whose nodes refer to one another by index. PositionAt
 * gathers the path with LineTo and replays it, from the start or from the nearest node that keeps
 * its own position. Additions append to the vector, so earlier indices stay good, while both
 * deletions go through RemoveSubtree, which compacts the vector and makes indices held by callers
 * stale. Reordering only permutes a parent's child list, so parents keep smaller indices than
 * their children throughout.
 */
#include "core/MoveTree.h"

#include <algorithm>
#include <utility>

namespace quendric {

namespace {

// Two absent positions are equal and an absent one never equals a present one; the pointers are
// compared only when at least one is null.
bool SameKeptPosition(const Position* a, const Position* b) {
    return a == nullptr || b == nullptr ? a == b : *a == *b;
}

}  // namespace

// The full-move number is raised before the side flips, because it grows only when Black is the
// one passing.
void PlayNullMove(Position& pos) {
    pos.SetEnPassant(Square::None());
    pos.SetHalfmoveClock(pos.HalfmoveClock() + 1);
    if (pos.SideToMove() == Color::Black) pos.SetFullmoveNumber(pos.FullmoveNumber() + 1);
    pos.SetSideToMove(~pos.SideToMove());
}

MoveTree::MoveTree(const Position& start) : m_start(start) { m_nodes.emplace_back(); }

// An invalid node or the root yields the start position, since both walks up the tree then stop at
// once.
Position MoveTree::PositionAt(int node) const {
    // From the last node on the line that keeps its position: the moves before it need no play.
    int from = kRoot;
    for (int n = node; IsValid(n) && n != kRoot; n = Node(n).parent) {
        if (Node(n).after) {
            from = n;
            break;
        }
    }
    Position pos = from == kRoot ? m_start : *Node(from).after;
    const std::vector<int> line = LineTo(node);
    // The kept position already includes its node's move, so replay begins one past it. If node
    // itself keeps a position, nothing is left to play.
    const auto first = from == kRoot ? line.begin() : std::find(line.begin(), line.end(), from) + 1;
    for (auto at = first; at != line.end(); ++at) {
        const MoveNode& m = Node(*at);
        if (m.nullMove) PlayNullMove(pos);
        else pos.Play(m.move);
    }
    return pos;
}

int MoveTree::AddNullMove(int parent) {
    if (!IsValid(parent)) return -1;
    const Position pos = PositionAt(parent);
    // Passing is also refused on a board Problem rejects, where playing on would have no meaning.
    if (!pos.Problem().empty() || pos.InCheck()) return -1;
    return AddCheckedMove(parent, Move::Null(), true, "--");
}

// When the move is already there, the existing child is returned with its old SAN, and the san
// given here is dropped.
int MoveTree::AddCheckedMove(int parent, Move move, bool nullMove, std::string san) {
    for (int child : Node(parent).children) {
        const MoveNode& c = Node(child);
        if (c.nullMove == nullMove && c.move == move) return child;
    }
    const int index = Size();
    MoveNode node;
    node.parent = parent;
    node.move = nullMove ? Move::Null() : move;
    node.nullMove = nullMove;
    node.san = std::move(san);
    m_nodes.push_back(std::move(node));
    // The parent is looked up again after push_back, which may have moved every node and left an
    // earlier reference dangling.
    Node(parent).children.push_back(index);
    return index;
}

std::vector<int> MoveTree::MainLine() const {
    std::vector<int> line;
    for (int n = kRoot; !Node(n).children.empty();) {
        n = Node(n).children[0];
        line.push_back(n);
    }
    return line;
}

std::vector<Move> MoveTree::MainLineMoves() const {
    std::vector<Move> moves;
    for (int n : MainLine()) moves.push_back(Node(n).move);
    return moves;
}

std::vector<int> MoveTree::LineTo(int node) const {
    std::vector<int> line;
    for (int n = node; IsValid(n) && n != kRoot; n = Node(n).parent) line.push_back(n);
    std::reverse(line.begin(), line.end());
    return line;
}

int MoveTree::VariationCount() const {
    int count = 0;
    // The first child continues the line and is not counted: a node with three children adds two.
    for (const MoveNode& n : m_nodes)
        if (n.children.size() > 1) count += static_cast<int>(n.children.size()) - 1;
    return count;
}

int MoveTree::CommentCount() const {
    int count = 0;
    for (const MoveNode& n : m_nodes) count += !n.commentBefore.empty() + !n.commentAfter.empty();
    return count;
}

bool MoveTree::PromoteVariation(int node) {
    if (!IsValid(node) || node == kRoot) return false;
    std::vector<int>& siblings = Node(Node(node).parent).children;
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    if (at == siblings.begin()) return false;
    // Swapping with the neighbour moves the node one place only; reaching first place from third
    // takes two calls.
    std::iter_swap(at, at - 1);
    return true;
}

void MoveTree::MakeMainLine(int node) {
    for (int n = node; IsValid(n) && n != kRoot; n = Node(n).parent) {
        std::vector<int>& siblings = Node(Node(n).parent).children;
        const auto at = std::find(siblings.begin(), siblings.end(), n);
        // Rotating keeps the order of the others: choosing c among a, b, c gives c, a, b.
        std::rotate(siblings.begin(), at, at + 1);
    }
}

int MoveTree::DeleteVariation(int node) {
    if (!IsValid(node) || node == kRoot) return -1;
    // Climbs while the node is its parent's first child, so it stops at the innermost branching
    // move. Reaching the root means the node is on the main line.
    int first = node;
    while (first != kRoot && Node(Node(first).parent).children[0] == first) first = Node(first).parent;
    if (first == kRoot) return -1;
    return RemoveSubtree(first);
}

int MoveTree::DeleteFrom(int node) {
    if (!IsValid(node) || node == kRoot) return -1;
    return RemoveSubtree(node);
}

int MoveTree::RemoveSubtree(int node) {
    const int parent = Node(node).parent;
    std::vector<int>& siblings = Node(parent).children;
    // The link must go before renumbering, or the parent would keep a child index of -1.
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    // Parents come before their children, so one pass in index order finds the whole subtree.
    std::vector<int> newIndex(m_nodes.size(), -1);
    // With parents 0, 1, 0 and 2 for nodes 1 to 4, removing node 2 also drops node 4. The new
    // indices for 0 to 4 are then 0, 1, -1, 2, -1.
    std::vector<bool> gone(m_nodes.size(), false);
    gone[static_cast<std::size_t>(node)] = true;
    int next = 0;
    for (int i = 0; i < Size(); ++i) {
        if (i > node && gone[static_cast<std::size_t>(Node(i).parent)]) gone[static_cast<std::size_t>(i)] = true;
        if (!gone[static_cast<std::size_t>(i)]) newIndex[static_cast<std::size_t>(i)] = next++;
    }
    std::vector<MoveNode> kept;
    kept.reserve(static_cast<std::size_t>(next));
    for (int i = 0; i < Size(); ++i) {
        if (gone[static_cast<std::size_t>(i)]) continue;
        MoveNode n = std::move(m_nodes[static_cast<std::size_t>(i)]);
        if (n.parent >= 0) n.parent = newIndex[static_cast<std::size_t>(n.parent)];
        for (int& c : n.children) c = newIndex[static_cast<std::size_t>(c)];
        kept.push_back(std::move(n));
    }
    m_nodes = std::move(kept);
    return newIndex[static_cast<std::size_t>(parent)];
}

bool MoveTree::operator==(const MoveTree& o) const {
    if (m_result != o.m_result || !(m_start == o.m_start)) return false;
    // An explicit stack of node pairs replaces recursion. Children are paired by their place in
    // the list, so the order of variations counts while the indices do not.
    std::vector<std::pair<int, int>> pending{{kRoot, kRoot}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const MoveNode &x = Node(a), &y = o.Node(b);
        if (x.move != y.move || x.nullMove != y.nullMove || x.san != y.san || x.commentBefore != y.commentBefore ||
            x.commentAfter != y.commentAfter || x.nags != y.nags || !(x.marks == y.marks) ||
            !SameKeptPosition(x.after.get(), y.after.get()) ||
            x.children.size() != y.children.size())
            return false;
        for (std::size_t i = 0; i < x.children.size(); ++i) pending.emplace_back(x.children[i], y.children[i]);
    }
    return true;
}

}  // namespace quendric
