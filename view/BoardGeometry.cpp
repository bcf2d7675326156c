#include "view/BoardGeometry.h"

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

namespace board_geometry {

Rect SquareRect(int row, int col) {
    return Rect{kBoardOrigin + kSquareSize * col, kBoardOrigin + kSquareSize * row,
                kBoardOrigin + kSquareSize * (col + 1), kBoardOrigin + kSquareSize * (row + 1)};
}

bool HitSquare(int x, int y, int& row, int& col) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (SquareRect(r, c).EllipseContains(x, y)) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

}  // namespace board_geometry

}  // namespace quendric
