#pragma once

#include "core/ChessGame.h"

#include <string>

namespace quendric {

// The board in words, for screen readers: each side's pieces with their squares, the side to
// move and the last move, e.g. "White: King g1, Queen d1, Pawns a2 b2; Black: King g8; Black to
// move; last move Nf3". lastMove is the SAN of the move shown (empty for none); cursorRow and
// cursorCol, when on the board, add the keyboard cursor's square and what stands there.
std::string DescribeBoard(const ChessGame& game, const std::string& lastMove, int cursorRow = -1, int cursorCol = -1);

// "e4" for a game square (row 0 is the eighth rank).
std::string SquareName(int row, int col);

}  // namespace quendric
