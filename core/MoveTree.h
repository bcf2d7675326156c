#pragma once

// A game with its variations, comments and glyphs as a tree of moves. The nodes live in one
// vector and point at each other by index, so walking even a very deep tree needs no recursion.
// Node 0 is the root: the start position, no move. A node's children[0] continues the line it
// is on; children[1..] are the variations, alternatives to children[0]. A parent always has a
// smaller index than its children.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ChessValues.h"
#include "core/Position.h"

namespace quendric {

// An arrow drawn on the board, as [%cal Ge2e4] carries it: colour letter R, G, Y or B.
struct BoardArrow {
    char color = 'G';
    Square from;
    Square to;
    bool operator==(const BoardArrow& o) const { return color == o.color && from == o.from && to == o.to; }
};

// A coloured square, as [%csl Rd5] carries it.
struct SquareMark {
    char color = 'G';
    Square square;
    bool operator==(const SquareMark& o) const { return color == o.color && square == o.square; }
};

// The marks a comment carries, taken out of its text and written back into it.
struct MoveMarks {
    std::vector<BoardArrow> arrows;
    std::vector<SquareMark> squares;
    std::int64_t clockMs = -1;  // [%clk 1:02:03.5]; -1 when the comment gives no clock

    bool Empty() const { return arrows.empty() && squares.empty() && clockMs < 0; }
    bool operator==(const MoveMarks& o) const {
        return arrows == o.arrows && squares == o.squares && clockMs == o.clockMs;
    }
};

struct MoveNode {
    int parent = -1;
    Move move;              // the move from the parent's position; none for the root
    bool nullMove = false;  // "--": the side to move passes
    std::string san;        // as this program writes it ("--" for a null move)
    std::string commentBefore;
    std::string commentAfter;  // for the root: the comment before the game's first move
    std::vector<std::uint8_t> nags;
    MoveMarks marks;
    std::vector<int> children;
    // The position the move leads to, kept only for a move the rules refuse (one played with
    // legal-move checking off, or on a board that cannot be played from): no Play can give it.
    std::shared_ptr<const Position> after;
};

class MoveTree {
public:
    static constexpr int kRoot = 0;

    explicit MoveTree(const Position& start = Position::Start());

    const Position& Start() const { return m_start; }
    int Size() const { return static_cast<int>(m_nodes.size()); }
    const MoveNode& Node(int index) const { return m_nodes[static_cast<std::size_t>(index)]; }
    MoveNode& Node(int index) { return m_nodes[static_cast<std::size_t>(index)]; }
    bool IsValid(int index) const { return index >= 0 && index < Size(); }
    // Room for this many nodes, made at once.
    void Reserve(std::size_t nodes) { m_nodes.reserve(nodes); }

    // The comment before the first move of the game.
    const std::string& GameComment() const { return m_nodes[0].commentAfter; }
    void SetGameComment(std::string text) { m_nodes[0].commentAfter = std::move(text); }
    // "1-0", "0-1", "1/2-1/2" or "*".
    const std::string& Result() const { return m_result; }
    void SetResult(std::string result) { m_result = std::move(result); }

    // The position after a node's move, played from the start along its line (or from the
    // last node on it that keeps its position).
    Position PositionAt(int node) const;

    // A null move (the side to move passes); -1 when that side is in check.
    int AddNullMove(int parent);
    // The child of parent that plays move, made when there is none yet (as the last child),
    // without checks, for callers that have the position at hand: move must be legal after
    // parent, and san its SAN there (AddLegalMove in notation/ checks and writes the SAN).
    int AddCheckedMove(int parent, Move move, bool nullMove, std::string san);

    // The nodes of the main line (root excluded), and their moves.
    std::vector<int> MainLine() const;
    std::vector<Move> MainLineMoves() const;
    // The nodes from the root's first move down to node.
    std::vector<int> LineTo(int node) const;
    // The number of nodes that branch off as variations, and of non-empty comments.
    int VariationCount() const;
    int CommentCount() const;

    // Editing. A variation moves one place up among its siblings (the first becomes the line
    // it was an alternative to); false when it is first already.
    bool PromoteVariation(int node);
    // Every branch from the root down to node becomes the first of its parent.
    void MakeMainLine(int node);
    // Removes the variation node is on, from its first move; false on the main line.
    // Deleting renumbers the nodes: both return the new index of the node shown afterwards (the
    // parent of what went), or -1 when nothing was removed.
    int DeleteVariation(int node);
    // Removes node and everything after it on its line, with the variations that branch there.
    int DeleteFrom(int node);

    // The same moves, comments, glyphs, marks and result in the same shape (indices may differ).
    bool operator==(const MoveTree& o) const;
    bool operator!=(const MoveTree& o) const { return !(*this == o); }

private:
    // Removes the subtree of node and renumbers; returns the new index of its parent.
    int RemoveSubtree(int node);

    Position m_start;
    std::vector<MoveNode> m_nodes;
    std::string m_result = "*";
};

// Plays a null move on a position: the other side moves, no en passant square.
void PlayNullMove(Position& pos);

}  // namespace quendric
