#pragma once

// The game's position as a Position value, for everything that looks at positions without
// touching the game (analysis, books, endgame tables), and moves between the two forms.

#include "core/BoardMove.h"
#include "core/ChessGame.h"
#include "core/Position.h"

#include <optional>
#include <string>

namespace quendric {

// The position the game stands at, as its FEN line gives it: the side to move follows from the
// start colour and the number of records, the castling rights from the king and rook flags, the
// en passant square from a double step just made. Nothing (and the reason in *problem) when the
// board cannot be played from, as after manual editing without a king.
std::optional<Position> CurrentPosition(const ChessGame& game, std::string* problem = nullptr);

// The same fields put together even when the board cannot be played from (ask Problem()), with
// the counters as the game has them.
Position PositionAsSetUp(const ChessGame& game);

}  // namespace quendric
