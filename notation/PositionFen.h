#pragma once

// FEN on a Position: read with every field checked and used (the en passant square included),
// and written back. Castling is read as X-FEN (K, Q, k, q, or the rook's file letter) and as
// Shredder-FEN (the files only, "HAha"); a right whose rook is not in the corner, or whose king
// is not on the e-file, makes a Chess960 position.

#include <optional>
#include <string>
#include <string_view>

#include "core/Position.h"

namespace quendric {

// The position a FEN line describes, or nothing with the reason in *error. The side, castling,
// en passant and counter fields may be left off (White, none, none, 0 and 1). Castling rights
// whose king or rook has left its square, and an en passant square no pawn can have passed,
// are dropped rather than refused.
// With the king on the e-file, K and Q mean the corner rooks.
std::optional<Position> ReadFen(std::string_view text, std::string* error = nullptr);
// The same for a game known to be Chess960: the position castles as Chess960 whatever its
// rooks' files, and K and Q always mean the outermost rook.
std::optional<Position> ReadChess960Fen(std::string_view text, std::string* error = nullptr);

// The castling rights whose king and rook still stand on their squares (for Chess960, the
// rook on its castling square, on its side of the king); the others are dropped.
void SetStandingCastling(Position& pos, std::uint8_t rights);
// The en passant square when a pawn of the side not to move can just have passed it; else none.
void SetPassedEnPassant(Position& pos, Square square);

// The six-field FEN of a position; the en passant square is written after every double step.
// Castling as X-FEN: "KQkq" for a standard position, a file letter only where K or Q would not
// name the rook.
std::string ToFen(const Position& pos);
// The same with castling as Shredder-FEN: the rooks' files ("HAha").
std::string ToShredderFen(const Position& pos);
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
