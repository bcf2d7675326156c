/*
 * Fills the attack, ray, between and line tables by stepping outwards from each square until the
 * edge of the board. The rays must be complete for every square before the second pass, which cuts
 * the between and line tables out of pairs of them. A global object's constructor runs the fill
 * before main, so lookups need no check that the tables are ready.
 */
#include "core/Bitboards.h"

#include <cstdlib>

namespace quendric::bitboards {

Bitboard gKnightAttacks[64];
Bitboard gKingAttacks[64];
Bitboard gPawnAttacks[2][64];
Bitboard gRays[8][64];
Bitboard gBetween[64][64];
Bitboard gLine[64][64];

namespace {

struct Direction {
    int file;
    int rank;
};
// The order matters: the first four grow towards higher square numbers.
constexpr Direction kDirections[8] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1},
                                      {0, -1}, {-1, 0}, {-1, -1}, {1, -1}};

bool OnBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

Bitboard StepTargets(int square, const Direction* steps, int count) {
    Bitboard targets = 0;
    for (int i = 0; i < count; ++i) {
        // File and rank are stepped apart so that a step off the h-file gives file 8 and is
        // refused; added to the square number it would wrap round to the a-file.
        const int f = square % 8 + steps[i].file;
        const int r = square / 8 + steps[i].rank;
        if (OnBoard(f, r)) targets |= Bit(r * 8 + f);
    }
    return targets;
}

void FillTables() {
    constexpr Direction kKnightSteps[8] = {{1, 2}, {2, 1}, {2, -1}, {1, -2},
                                           {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    constexpr Direction kWhitePawn[2] = {{-1, 1}, {1, 1}};
    constexpr Direction kBlackPawn[2] = {{-1, -1}, {1, -1}};
    for (int sq = 0; sq < 64; ++sq) {
        gKnightAttacks[sq] = StepTargets(sq, kKnightSteps, 8);
        gKingAttacks[sq] = StepTargets(sq, kDirections, 8);
        // Index 0 attacks up the board and 1 down it, and PawnAttacks picks by ColorIndex, so the
        // two numberings must agree. A pawn on an edge file gets one target.
        gPawnAttacks[0][sq] = StepTargets(sq, kWhitePawn, 2);
        gPawnAttacks[1][sq] = StepTargets(sq, kBlackPawn, 2);
        for (int d = 0; d < 8; ++d) {
            Bitboard ray = 0;
            for (int f = sq % 8 + kDirections[d].file, r = sq / 8 + kDirections[d].rank;
                 OnBoard(f, r); f += kDirections[d].file, r += kDirections[d].rank)
                ray |= Bit(r * 8 + f);
            gRays[d][sq] = ray;
        }
    }
    // Pairs that share no ray, and a square with itself, are not visited and keep the zero of
    // static storage.
    for (int a = 0; a < 64; ++a) {
        for (int d = 0; d < 8; ++d) {
            for (Bitboard targets = gRays[d][a]; targets;) {
                const int b = PopLsb(targets);
                // Between: the part of a's ray that stops short of b.
                const int back = (d + 4) % 8;
                // From a1 (0) to a4 (24) the north ray holds 8, 16, 24 and on to 56, the south ray
                // of a4 holds 16, 8, 0, and 8 and 16 are common to both.
                gBetween[a][b] = gRays[d][a] & gRays[back][b];
                gLine[a][b] = gRays[d][a] | gRays[back][a] | Bit(a);
            }
        }
    }
}

// The early priority puts this ahead of globals of default priority, in other sources too, so
// their constructors can already use the tables.
struct TablesAtStart {
    TablesAtStart() { FillTables(); }
} gTablesAtStart __attribute__((init_priority(101)));

}  // namespace

}  // namespace quendric::bitboards
