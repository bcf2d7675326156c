#pragma once

// FEN on a Position: read with every field checked and used (the en passant square included),
// and written back.

#include <optional>
#include <string>
#include <string_view>

#include "core/Position.h"

namespace quendric {

// The position a FEN line describes, or nothing with the reason in *error. The side, castling,
// en passant and counter fields may be left off (White, none, none, 0 and 1). Castling rights
// whose king or rook has left its square, and an en passant square no pawn can have passed,
// are dropped rather than refused.
std::optional<Position> ReadFen(std::string_view text, std::string* error = nullptr);

// The six-field FEN of a position; the en passant square is written after every double step.
std::string ToFen(const Position& pos);
// The same, added to the end of a text (a file of many positions is written without a string
// for each).
void AppendFen(std::string& out, const Position& pos);

}  // namespace quendric
