#include "core/BoardSquare.h"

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

}  // namespace quendric
