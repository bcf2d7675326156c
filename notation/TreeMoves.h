#pragma once

#include "core/MoveTree.h"

namespace quendric {

// The child of parent that plays move, made with its SAN when there is none yet (as the last
// child); -1 when parent is no node or the move is not legal there.
int AddLegalMove(MoveTree& tree, int parent, Move move);

}  // namespace quendric
