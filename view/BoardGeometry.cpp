#include "view/BoardGeometry.h"

#include <algorithm>

namespace quendric {

bool Rect::EllipseContains(int x, int y) const {
    // Twice the coordinates keep the centre exact for even and odd sizes alike.
    const long long w = right - left;
    const long long h = bottom - top;
    if (w <= 0 || h <= 0) return false;
    const long long dx = 2LL * x - (left + right);
    const long long dy = 2LL * y - (top + bottom);
    return dx * dx * h * h + dy * dy * w * w < w * w * h * h;
}

BoardGeometry BoardGeometry::Fitting(int width, int height) {
    // 9.5 squares across: eight squares and three quarters of one on each side.
    const int square = std::max(board_geometry::kSquareSize, std::min(width, height) * 2 / 19);
    return BoardGeometry(square * 3 / 4, square);
}

Rect BoardGeometry::SquareRect(int row, int col) const {
    return Rect{m_origin + m_square * col, m_origin + m_square * row, m_origin + m_square * (col + 1),
                m_origin + m_square * (row + 1)};
}

bool BoardGeometry::HitSquare(int x, int y, int& row, int& col) const {
    if (m_square <= 0 || x < m_origin || y < m_origin) return false;
    const int c = (x - m_origin) / m_square;
    const int r = (y - m_origin) / m_square;
    if (r > 7 || c > 7 || !SquareRect(r, c).EllipseContains(x, y)) return false;
    row = r;
    col = c;
    return true;
}

namespace board_geometry {

Rect SquareRect(int row, int col) { return BoardGeometry().SquareRect(row, col); }

bool HitSquare(int x, int y, int& row, int& col) { return BoardGeometry().HitSquare(x, y, row, col); }

}  // namespace board_geometry

}  // namespace quendric
