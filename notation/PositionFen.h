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

// The castling rights whose king and rook still stand on their squares; the others are dropped.
void SetStandingCastling(Position& pos, std::uint8_t rights);
// The en passant square when a pawn of the side not to move can just have passed it; else none.
void SetPassedEnPassant(Position& pos, Square square);

// The six-field FEN of a position; the en passant square is written after every double step.
std::string ToFen(const Position& pos);
// The same, added to the end of a text (a file of many positions is written without a string
// for each).
void AppendFen(std::string& out, const Position& pos);

// The pieces of one rank as FEN writes them (at most 8 characters), written at `at`; returns
// the end. For writers that keep the ranks of a position between moves.
char* WriteFenRank(char* at, const Position& pos, int rank);
// The fields after the placement, " w KQkq e3 0 1" (at most 34 characters), written at `at`;
// returns the end.
char* WriteFenFieldsAfterPlacement(char* at, const Position& pos);

}  // namespace quendric
