#pragma once

// The game's tree of moves: its variations, comments, glyphs and marks, with the recorded line
// as one path through it. The game owns it and tells it of every change of its records; the
// records from FirstRecord() on are the moves from the tree's root. A placement in manual
// editing starts the tree again from the position it sets up; a move the rules refuse is kept
// as a node with the position it leads to.

#include "core/GameEvent.h"
#include "core/MoveTree.h"
#include "core/Position.h"

#include <cstdint>
#include <vector>

namespace quendric {

class ChessGame;

class GameTree {
public:
    // --- what the game tells the tree (the tree only reads the game)
    // A move is about to be tried as record index; the position before it is on the board.
    void BeforeMove(const ChessGame& game, int index);
    // The move tried is now record index (everything after it is no longer on the line).
    void MoveRecorded(const ChessGame& game, int index, const Origin& origin);
    // The records are gone: a reset, a new game, an emptied board.
    void LineCleared();
    // Manual editing put a piece on the board as record index: the tree starts from there.
    void PlacementRecorded(const ChessGame& game, int index);

    // The tree of a game read from a file, whose main line the loader is about to play in.
    // Kept when its start is the position the first move is played from.
    void Adopt(MoveTree tree);
    // A tree kept elsewhere (the recovery file) put back beside records that were played in
    // without it. False, and nothing changed, when it does not hold every recorded move.
    bool Rejoin(const ChessGame& game, MoveTree tree);

    // Whether the tree follows the records: not in a game that has no move writer.
    bool IsActive() const { return m_active; }
    const MoveTree& Tree() const { return m_tree; }
    // The record the tree's first move is (0, or the one after the last placement).
    int FirstRecord() const { return m_base; }
    // The nodes of the recorded line from FirstRecord() on.
    const std::vector<int>& LineNodes() const { return m_line; }
    // The node of record index; -1 when the tree does not hold it.
    int NodeOfRecord(int index) const;
    // The node of the position shown: the root at the tree's start; -1 when that position comes
    // before the tree's start.
    int ShownNode(const ChessGame& game) const;
    // Whether the tree holds anything the records do not: variations, comments or marks read
    // from a file, glyphs, a null move.
    bool HasExtras() const;
    // Counts every change of the tree or of the line, so that what shows them knows when to
    // draw them again.
    std::uint64_t Revision() const { return m_revision; }
    // The tree was changed through ShownMoveNode (a comment, a mark).
    void NoteChanged() { ++m_revision; }

    // Goes to node, playing its line into the records (to the line's end) when it is not on the
    // line recorded. False when it cannot be shown (a null move on the way); then the game shows
    // the last position before it.
    bool ShowNode(ChessGame& game, int node);
    // Whether node lies off the main line.
    bool IsInVariation(int node) const;
    // The move step places after (Down, 1) or before (Up, -1) the one the line shown goes on
    // with, among the moves from the shown position; -1 when there is none.
    int AlternativeAtShown(const ChessGame& game, int step) const;

    // The variation that node is on, one place up among its alternatives.
    bool PromoteVariation(int node);
    // node's line becomes the main line.
    void MakeMainLine(int node);
    // Remove the variation that node is on, or node and what follows it on its line.
    bool DeleteVariation(ChessGame& game, int node);
    bool DeleteFrom(ChessGame& game, int node);

    // The node of the move shown, whose comment the comment box edits; null at the start.
    MoveNode* ShownMoveNode(const ChessGame& game);
    // The marks of the position shown (the root's before the first move); null when the
    // position shown comes before the tree's start.
    const MoveMarks* ShownMarks(const ChessGame& game) const;
    // An arrow (from != to) or a coloured square (from == to) on the position shown; one that is
    // there already in that colour is taken off. False when there is nothing to mark.
    bool ToggleMark(const ChessGame& game, char color, Square from, Square to);

private:
    // A new tree whose root is the position before record first; start unknown until then.
    void Restart(int first);
    // A new child of parent for record index's move; the position it leads to is kept where
    // the rules refuse the move.
    int AddMove(const ChessGame& game, int parent, Move move, int index);
    // Records and line nodes are matched again after the tree changed shape, and the records
    // cut where the tree no longer has their moves.
    void Rematch(ChessGame& game, int showNode);
    // The tree becomes the recorded line alone, without variations, comments or marks.
    void KeepOnlyTheLine();
    // Plays a node's move into the game's records as a file's move; 0 when it was made.
    static int PlayStep(ChessGame& game, const MoveNode& step);
    std::vector<int> LineOfRecords(const MoveTree& tree, const ChessGame& game) const;

    MoveTree m_tree;
    // m_line[i] is the node of record m_base + i.
    std::vector<int> m_line;
    int m_base = 0;
    bool m_active = true;
    bool m_startKnown = false;
    // A tree read from a file, waiting for the first move to show it starts where the game does.
    bool m_adopted = false;
    // The position after the node added last, for the next move added after it.
    int m_lastNode = -1;
    Position m_lastPosition;
    bool m_lastPlayable = false;
    std::uint64_t m_revision = 1;
    mutable std::uint64_t m_extrasRevision = 0;
    mutable bool m_extras = false;
};

}  // namespace quendric
