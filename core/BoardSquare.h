#pragma once

#include "core/PieceCode.h"

#include <cstdint>

namespace quendric {

// One of the 64 board squares. The shade belongs to the square's place and never moves; the
// piece fields move with the pieces.
struct BoardSquare {
    std::int32_t m_nShade = 2;
    std::int32_t m_nType = kNoPiece;
    std::int32_t m_nColor = kNoColor;
    std::int32_t m_nLetter = kEmptyLetter;
    std::int32_t m_bVisible = 1;
    std::int32_t m_bTarget = 0;

    void SetPiece(const PieceCode& p, int visible = 1) {
        m_nLetter = p.letter;
        m_nColor = p.color;
        m_nType = p.type;
        m_bVisible = visible;
    }
    PieceCode GetPiece() const { return PieceCode{m_nLetter, m_nColor, m_nType}; }
    void Empty() { SetPiece(kEmptyPiece, 1); }
    bool IsOccupied() const { return m_nLetter > 0; }
    int GetShade() const { return m_nShade; }
};

}  // namespace quendric
