#pragma once

// The move list's view of the game: the game's own tree, with the comments typed on the records
// (the comment box, an engine's evaluation) on their moves. A game whose tree does not follow
// its records (one with no move writer) shows its recorded line as a tree of one line.

#include "view/BoardGame.h"
#include "view/GameTreePort.h"

namespace quendric {

class GameTreeAdapter : public GameTreePort {
public:
    explicit GameTreeAdapter(BoardGame& board) : m_board(board) {}

    const MoveTree& Tree() const override;
    int ShownNode() const override;
    std::uint64_t Revision() const override;
    bool IsInVariation(int node) const override;
    bool ShowNode(int node) override;
    std::string Result() const override;

    // The records changed (a move recorded, the list cleared): a tree that does not follow them
    // does not count those.
    void NoteRecordsChanged() { ++m_recordChanges; }

private:
    bool FollowsRecords() const { return m_board.Tree().IsActive(); }
    // A digest of the records' typed comments; 0 when there are none.
    std::uint64_t TypedComments() const;
    void MakeTree() const;

    BoardGame& m_board;
    std::uint64_t m_recordChanges = 0;
    mutable std::uint64_t m_commentChanges = 0;
    mutable std::uint64_t m_typedComments = 0;
    // The tree shown when it is not the game's own: the game's with the typed comments, or the
    // recorded line; made again when the revision changed.
    mutable MoveTree m_made;
    mutable bool m_usesMade = false;
    mutable std::uint64_t m_madeRevision = ~std::uint64_t{0};
};

}  // namespace quendric
