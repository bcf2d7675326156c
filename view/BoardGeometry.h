#pragma once

// Where the board's squares are on the screen, in pixels, and which square a point is over.
// Rows and columns are the squares as shown: row 0 is the top row.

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

namespace board_geometry {

constexpr int kSquareSize = 40;
constexpr int kBoardOrigin = 30;

Rect SquareRect(int row, int col);
// The square whose inscribed ellipse holds the point; false when the point is over none.
bool HitSquare(int x, int y, int& row, int& col);

}  // namespace board_geometry

// The box of a piece being dragged, while the mouse moves it.
struct DragBox {
    Rect rect;
    bool set = false;
};

}  // namespace quendric
