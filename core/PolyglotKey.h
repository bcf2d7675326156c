#pragma once

// The random numbers of the Polyglot opening-book format, so that a position's key is the key
// books are written with. Offsets: 64 * kind + square for pieces (kind = 2 * type + 1 for White,
// pawn 0 .. king 5), 768..771 for the castling rights, 772..779 for an en passant file, 780 for
// White to move.

#include <cstdint>

#include "core/ChessValues.h"

namespace quendric::polyglot {

extern const std::uint64_t kRandom64[781];

inline std::uint64_t PieceKey(Piece piece, int square) {
    const int kind = 2 * (TypeIndex(piece.type()) - 1) + (piece.color() == Color::White ? 1 : 0);
    return kRandom64[64 * kind + square];
}
// right: 0 White short, 1 White long, 2 Black short, 3 Black long.
inline std::uint64_t CastleKey(int right) { return kRandom64[768 + right]; }
inline std::uint64_t EnPassantKey(int file) { return kRandom64[772 + file]; }
inline std::uint64_t WhiteToMoveKey() { return kRandom64[780]; }

}  // namespace quendric::polyglot
