#pragma once

#include "core/ChessValues.h"
#include "core/PieceCode.h"

namespace quendric {

// A move given as squares. Rows and columns are the game's own: row 0 is rank 8, column 0 is
// file a.
struct BoardMove {
    int fromRow = 0;
    int fromCol = 0;
    int toRow = 0;
    int toCol = 0;
    // For a pawn reaching the last rank: kQueen, kRook, kBishop or kKnight. kNoPiece leaves the
    // choice to the pending pick (a preset piece, else the Pick piece dialog).
    int promotion = kNoPiece;

    bool IsOnBoard() const {
        return fromRow >= 0 && fromRow < 8 && fromCol >= 0 && fromCol < 8 && toRow >= 0 && toRow < 8 &&
               toCol >= 0 && toCol < 8;
    }
};

// What a move is under the rules of moving, before the king's safety is asked.
enum class MoveKind { Illegal, Normal, EnPassant, Castling };

// A move given as squares (rows from rank 8) as a Move, and back. A promotion without a piece
// stays without one.
Move ToMove(const BoardMove& move);
BoardMove ToBoardMove(Move move);

}  // namespace quendric
