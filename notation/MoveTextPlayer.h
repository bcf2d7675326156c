#pragma once

#include "core/ChessGame.h"

#include <string>

namespace quendric {

// Reads one move text (SAN or coordinates), finds the move on the board and plays it for side
// (2 White, 1 Black) through the game's door for moves. Any text is safe: a text that names no
// move on the board plays nothing. True when the move was played. origin is who played it.
bool PlayMoveText(ChessGame& game, std::string text, int side, Origin origin = Origin::Local);

// The square of the piece that text moves to the target square; false when no piece can make
// the move.
bool FindMoveOrigin(ChessGame& game, const std::string& text, int side, int targetRow, int targetCol,
                    int& fromRow, int& fromCol);

// The piece named by the first character of text (B, K, N, Q, R), the side's pawn for a
// capture such as exd5, or else whatever stands on the square named by the first two characters.
PieceCode PromotionLetter(const ChessGame& game, const std::string& text, int side);

// Edit > Enter Move: plays the typed text for the side whose turn it is; true when it was a move.
bool EnterMove(ChessGame& game, const std::string& text);

}  // namespace quendric
