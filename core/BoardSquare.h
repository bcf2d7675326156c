#pragma once

#include "core/PieceCode.h"

#include <cstdint>

namespace quendric {

struct Rect {
    int left = -1;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    // Inside the ellipse inscribed in the rectangle: the board's hit test.
    bool EllipseContains(int x, int y) const;
};

// One of the 64 board squares. Shade and rectangle belong to the screen position and never
// move; the piece fields move with the pieces (and with Flip Board).
struct BoardSquare {
    std::int32_t m_nShade = 2;
    Rect m_rect;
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
    const Rect& GetRect() const { return m_rect; }
    int GetShade() const { return m_nShade; }
};

}  // namespace quendric
