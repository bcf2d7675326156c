#pragma once

#include <cstdint>

namespace quendric {

// One 32 x 32 one-bit piece picture: row y in rows[y], leftmost pixel in the highest bit;
// a set bit is background, a clear bit is drawn black.
struct PieceBitmap {
    char letter;
    std::uint32_t rows[32];
};

// Rook, knight, bishop, queen, king, pawn of White, then of Black.
extern const PieceBitmap kPieceBitmaps[12];

}  // namespace quendric
