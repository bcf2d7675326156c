#pragma once

#include "core/ChessGame.h"
#include "core/PieceCode.h"

#include <vector>

namespace quendric {

// The pieces lost up to the position shown (records 0 to m_nHistoryIndex), in the order of
// the history: the piece that stood on each destination; for an en passant capture the pawn
// of the other colour; for a promotion the piece it captured, if any (the record's destination
// holds the new piece, which nobody lost).
std::vector<PieceCode> LostPieces(const ChessGame& game);

}  // namespace quendric
