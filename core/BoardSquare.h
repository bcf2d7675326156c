#pragma once

#include "core/PieceCode.h"

#include <cstdint>

namespace quendric {

// One of the 64 board squares: the piece on it, or nothing. How it is shown (its shade, a
// lifted piece, the learning marks) is the view's business.
struct BoardSquare {
    std::int32_t m_nType = kNoPiece;
    std::int32_t m_nColor = kNoColor;
    std::int32_t m_nLetter = kEmptyLetter;

    void SetPiece(const PieceCode& p) {
        m_nLetter = p.letter;
        m_nColor = p.color;
        m_nType = p.type;
    }
    PieceCode GetPiece() const { return PieceCode{m_nLetter, m_nColor, m_nType}; }
    void Empty() { SetPiece(kEmptyPiece); }
    bool IsOccupied() const { return m_nLetter > 0; }
};

}  // namespace quendric
