#pragma once

// Sets of squares as 64-bit words (bit n is square n, a1 = 0) and the attack tables the move
// generator reads. Sliding attacks follow each ray to its first blocker.

#include <cstdint>

#include "core/ChessValues.h"

namespace quendric::bitboards {

using Bitboard = std::uint64_t;

constexpr Bitboard kFileA = 0x0101010101010101ULL;
constexpr Bitboard kRank1 = 0xFFULL;

constexpr Bitboard Bit(int square) { return Bitboard{1} << square; }
constexpr Bitboard FileMask(int file) { return kFileA << file; }
constexpr Bitboard RankMask(int rank) { return kRank1 << (8 * rank); }

inline int Lsb(Bitboard b) { return __builtin_ctzll(b); }
inline int Msb(Bitboard b) { return 63 - __builtin_clzll(b); }
inline int PopCount(Bitboard b) { return __builtin_popcountll(b); }
inline int PopLsb(Bitboard& b) {
    const int square = Lsb(b);
    b &= b - 1;
    return square;
}
inline bool MoreThanOne(Bitboard b) { return (b & (b - 1)) != 0; }

// Tables filled once when the program starts.
extern Bitboard gKnightAttacks[64];
extern Bitboard gKingAttacks[64];
extern Bitboard gPawnAttacks[2][64];
extern Bitboard gRays[8][64];          // the eight directions; see Direction in Bitboards.cpp
extern Bitboard gBetween[64][64];      // squares strictly between two aligned squares, else 0
extern Bitboard gLine[64][64];         // the whole line through two aligned squares, else 0

inline Bitboard KnightAttacks(int square) { return gKnightAttacks[square]; }
inline Bitboard KingAttacks(int square) { return gKingAttacks[square]; }
inline Bitboard PawnAttacks(Color c, int square) { return gPawnAttacks[ColorIndex(c)][square]; }
inline Bitboard Between(int a, int b) { return gBetween[a][b]; }
inline Bitboard Line(int a, int b) { return gLine[a][b]; }

// Rays 0..3 grow towards higher squares (N, E, NE, NW), rays 4..7 towards lower (S, W, SW, SE).
inline Bitboard RayUp(int dir, int square, Bitboard occupied) {
    Bitboard attacks = gRays[dir][square];
    const Bitboard blockers = attacks & occupied;
    if (blockers) attacks ^= gRays[dir][Lsb(blockers)];
    return attacks;
}
inline Bitboard RayDown(int dir, int square, Bitboard occupied) {
    Bitboard attacks = gRays[dir][square];
    const Bitboard blockers = attacks & occupied;
    if (blockers) attacks ^= gRays[dir][Msb(blockers)];
    return attacks;
}

inline Bitboard RookAttacks(int square, Bitboard occupied) {
    return RayUp(0, square, occupied) | RayUp(1, square, occupied) |
           RayDown(4, square, occupied) | RayDown(5, square, occupied);
}
inline Bitboard BishopAttacks(int square, Bitboard occupied) {
    return RayUp(2, square, occupied) | RayUp(3, square, occupied) |
           RayDown(6, square, occupied) | RayDown(7, square, occupied);
}

}  // namespace quendric::bitboards
