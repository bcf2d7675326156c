/*
 * Adds a move to a tree only after the parent's position proves sound and the move legal there.
 */
#include "notation/TreeMoves.h"

#include "notation/SanMoves.h"

namespace quendric {

int AddLegalMove(MoveTree& tree, int parent, Move move) {
    if (!tree.IsValid(parent)) return -1;
    const Position pos = tree.PositionAt(parent);
    if (!pos.Problem().empty() || !pos.IsLegal(move)) return -1;
    return tree.AddCheckedMove(parent, move, false, ToSan(pos, move));
}

}  // namespace quendric
