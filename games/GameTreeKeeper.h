#pragma once

// The game's variations, comments, glyphs and marks, kept as a move tree beside its records.
// The records are the line shown: everything else in the program (peer, engines, clocks, replay,
// Copy FEN) keeps working on them. The keeper follows every change of the records and maps each
// record to its node; going to a node off the line plays that line into the records.

#include "core/ChessGame.h"
#include "notation/GameFileSettings.h"
#include "notation/MoveTree.h"

#include <cstdint>
#include <vector>

namespace quendric {

class GameTreeKeeper : public GameLinePort {
public:
    // The keeper listening to game's line, if any.
    static GameTreeKeeper* Of(const ChessGame& game);

    // --- GameLinePort
    void BeforeMove(const ChessGame& game, int index) override;
    void MoveRecorded(const ChessGame& game, int index, const Origin& origin) override;
    void LineCleared() override;
    void PlacementRecorded(int index) override;

    // The tree of a game read from a file, whose main line the loader is about to play in.
    // Kept when its start is the position the first move is played from.
    void Adopt(MoveTree tree);

    // A tree kept elsewhere (the recovery file) put back beside records that were played in
    // without it. False, and nothing changed, when it does not hold every recorded move.
    bool Rejoin(const ChessGame& game, MoveTree tree);

    // Whether the tree follows the records: not after manual editing, or a move the tree
    // cannot hold (one played with legal-move checking off).
    bool IsActive() const { return m_active; }
    const MoveTree& Tree() const { return m_tree; }
    // The node of record i; the nodes of the whole recorded line.
    const std::vector<int>& LineNodes() const { return m_line; }
    // The node of the position shown: the root at the start; -1 when the tree does not follow.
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
    // The marks of the position shown (the root's before the first move); null when the tree
    // does not follow the records.
    const MoveMarks* ShownMarks(const ChessGame& game) const;
    // An arrow (from != to) or a coloured square (from == to) on the position shown; one that is
    // there already in that colour is taken off. False when there is nothing to mark.
    bool ToggleMark(const ChessGame& game, char color, Square from, Square to);

    // The tree as a file gets it: the comments of the records (typed in the comment box, or an
    // engine's evaluation) where the settings let them be saved, beside what the file held.
    MoveTree TreeForSaving(const ChessGame& game, const GameFileSettings& settings, const std::string& result) const;

private:
    void Restart();
    void Stop();
    // A new child of parent for a legal move; -1 for an illegal one.
    int AddMove(int parent, Move move);
    // Records and line nodes are matched again after the tree changed shape, and the records
    // cut where the tree no longer has their moves.
    void Rematch(ChessGame& game, int showNode);

    MoveTree m_tree;
    // m_line[i] is the node of record i.
    std::vector<int> m_line;
    bool m_active = true;
    bool m_startKnown = false;
    // A tree read from a file, waiting for the first move to show it starts where the game does.
    bool m_adopted = false;
    // The position after the node added last, for the next move added after it.
    int m_lastNode = -1;
    Position m_lastPosition;
    std::uint64_t m_revision = 1;
    mutable std::uint64_t m_extrasRevision = 0;
    mutable bool m_extras = false;
};

}  // namespace quendric
