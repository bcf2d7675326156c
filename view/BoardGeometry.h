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

// The squares of the board at its first size (40-pixel squares 30 pixels in); BoardGeometry gives
// them at any size.
Rect SquareRect(int row, int col);
// The square whose inscribed ellipse holds the point; false when the point is over none.
bool HitSquare(int x, int y, int& row, int& col);

}  // namespace board_geometry

// The board's squares in a view of some size: the top-left corner of the a8 square (as shown)
// and the side of a square. The margin round the board, where the frames and the coordinate
// letters are, is three quarters of a square, so the board and its margins take 9.5 squares.
class BoardGeometry {
public:
    BoardGeometry() = default;
    BoardGeometry(int origin, int squareSize) : m_origin(origin), m_square(squareSize) {}

    // The largest board that fits an area of that many pixels (the view without its side
    // panels); never smaller than the first size.
    static BoardGeometry Fitting(int width, int height);

    int Origin() const { return m_origin; }
    int SquareSize() const { return m_square; }
    // The pixels the board with its margins takes across and down.
    int Extent() const { return 2 * m_origin + 8 * m_square; }
    Rect SquareRect(int row, int col) const;
    // The square whose inscribed ellipse holds the point; false when the point is over none.
    bool HitSquare(int x, int y, int& row, int& col) const;

    bool operator==(const BoardGeometry& o) const { return m_origin == o.m_origin && m_square == o.m_square; }
    bool operator!=(const BoardGeometry& o) const { return !(*this == o); }

private:
    int m_origin = board_geometry::kBoardOrigin;
    int m_square = board_geometry::kSquareSize;
};

// The box of a piece being dragged, while the mouse moves it.
struct DragBox {
    Rect rect;
    bool set = false;
};

}  // namespace quendric
