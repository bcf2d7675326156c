#pragma once

// The move list's view of the game today: the tree that GameTreeKeeper keeps beside the records.
// Where the keeper does not follow the records (after a placement, or a move made with Check
// Legal Move off), the recorded line stands in as a tree of one line, so the list still shows
// every move.

#include "view/BoardGame.h"
#include "view/GameTreePort.h"

namespace quendric {

class GameTreeKeeperAdapter : public GameTreePort {
public:
    explicit GameTreeKeeperAdapter(BoardGame& board) : m_board(board) {}

    const MoveTree& Tree() const override;
    int ShownNode() const override;
    std::uint64_t Revision() const override { return m_board.Tree().Revision() + m_recordChanges; }
    bool IsInVariation(int node) const override;
    bool ShowNode(int node) override;

    // The records changed (a move recorded, the list cleared): the keeper does not count those
    // once it has stopped following them.
    void NoteRecordsChanged() { ++m_recordChanges; }

private:
    bool FollowsRecords() const { return m_board.Tree().IsActive(); }

    BoardGame& m_board;
    std::uint64_t m_recordChanges = 0;
    // The recorded line as a tree, made again when the records changed.
    mutable MoveTree m_recordLine;
    mutable std::uint64_t m_recordLineRevision = ~std::uint64_t{0};
};

}  // namespace quendric
