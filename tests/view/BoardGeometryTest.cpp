// Where the squares are on the screen and which square a point is over: the view's own
// geometry, independent of the pieces and of the way the board is turned.
#include "tests/support/TestPorts.h"
#include "view/BoardGeometry.h"
#include "view/BoardStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace quendric {
namespace {

// Left is 30 + 40 * c and top is 30 + 40 * r, so row 3, column 5 starts at (230, 150). The row
// comes first in the call but gives the vertical position.
TEST(BoardGeometry, SquaresAreFortyPixelsFromThirty) {
    struct Case { int r, c, left, top; };
    for (const Case& k : {Case{0, 0, 30, 30}, Case{7, 7, 310, 310}, Case{7, 0, 30, 310},
                          Case{0, 1, 70, 30}, Case{3, 5, 230, 150}}) {
        EXPECT_EQ(board_geometry::SquareRect(k.r, k.c), (Rect{k.left, k.top, k.left + 40, k.top + 40}))
            << k.r << "," << k.c;
    }
}

TEST(BoardGeometry, APointHitsTheSquareWhoseCircleHoldsIt) {
    // r and c count only when hit is true; for a miss they are fillers and are not compared.
    struct Case { int x, y; bool hit; int r, c; };
    const Case kCases[] = {
        {50, 50, true, 0, 0},      // centre of a8
        {210, 290, true, 6, 4},    // centre of e2
        {31, 31, false, 0, 0},     // the corner of a8, outside its circle
        {69, 50, true, 0, 0},      // just inside a8's right edge
        {5, 5, false, 0, 0},       // the frame
        {400, 200, false, 0, 0},   // beside the board
    };
    for (const Case& k : kCases) {
        // Starting at -1, which is no valid row or column, keeps a hit that forgot to set them
        // from passing as square 0,0.
        int r = -1, c = -1;
        EXPECT_EQ(board_geometry::HitSquare(k.x, k.y, r, c), k.hit) << k.x << "," << k.y;
        if (k.hit) EXPECT_EQ(std::make_pair(r, c), std::make_pair(k.r, k.c)) << k.x << "," << k.y;
    }
}

TEST(BoardGeometry, TheLargestBoardThatFitsKeepsItsMarginsAndIsNeverSmallerThanTheFirst) {
    // The origin is three quarters of the square, rounded down: 50 gives 37. Eight squares and two
    // margins make the extent, so 1000 x 475 gets 8 * 50 + 2 * 37 = 474 pixels, limited by the
    // shorter side.
    struct Case { int width, height, square, origin; };
    for (const Case& k : {Case{380, 380, 40, 30}, Case{600, 380, 40, 30}, Case{760, 800, 80, 60},
                          Case{570, 1000, 60, 45}, Case{1000, 475, 50, 37}, Case{200, 150, 40, 30}}) {
        const BoardGeometry g = BoardGeometry::Fitting(k.width, k.height);
        EXPECT_EQ(g, BoardGeometry(k.origin, k.square)) << k.width << "x" << k.height;
        // At 40 the board may be larger than the view: 200 x 150 still gets the 380-pixel board,
        // so the fit is checked only above that minimum.
        if (k.square > 40) EXPECT_LE(g.Extent(), std::min(k.width, k.height)) << k.width << "x" << k.height;
    }
    EXPECT_EQ(BoardGeometry(), BoardGeometry::Fitting(380, 380)) << "the first size is the 380-pixel view's";
}

TEST(BoardGeometry, AtEverySizeASquaresCentreHitsItAndItsCornerNothing) {
    // The odd sizes make the halves and three quarters round down; 41 gives an origin of 30 and 97
    // gives 72.
    for (int side : {40, 41, 57, 60, 80, 97}) {
        const BoardGeometry g(side * 3 / 4, side);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const Rect rect = g.SquareRect(r, c);
                EXPECT_EQ(rect.right - rect.left, side);
                int hitRow = -1, hitCol = -1;
                ASSERT_TRUE(g.HitSquare((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, hitRow, hitCol))
                    << side << ": " << r << "," << c;
                EXPECT_EQ(std::make_pair(hitRow, hitCol), std::make_pair(r, c)) << side;
                // One pixel in from both edges is within the square but outside its circle, so it
                // must miss at each size.
                EXPECT_FALSE(g.HitSquare(rect.left + 1, rect.top + 1, hitRow, hitCol)) << side << ": corner";
            }
        }
        int r = -1, c = -1;
        // Half a square beyond the board at the height of the top row. For side 40 the two points
        // are (370, 50) and (10, 50), both in the margins.
        EXPECT_FALSE(g.HitSquare(g.Origin() + 8 * side + side / 2, g.Origin() + side / 2, r, c)) << "right of h8";
        EXPECT_FALSE(g.HitSquare(g.Origin() - side / 2, g.Origin() + side / 2, r, c)) << "left of a8";
    }
}

TEST(BoardStyle, ShadesBelongToTheGameSquareWhicheverWayItIsShown) {
    struct Case { int r, c, shade; };
    // a8 and h1 light, a1 and h8 dark.
    for (const Case& k : {Case{0, 0, 2}, Case{7, 7, 2}, Case{7, 0, 1}, Case{0, 7, 1}, Case{3, 5, 2}}) {
        EXPECT_EQ(BoardStyle::SquareShade(k.r, k.c), k.shade) << k.r << "," << k.c;
        // Turning maps r + c to 14 - (r + c), which keeps it even or odd. Row 7, column 0 has the
        // sum 7 and its turned partner also 7, so both are dark, shade 1.
        EXPECT_EQ(BoardStyle::SquareShade(7 - k.r, 7 - k.c), k.shade) << "turned " << k.r << "," << k.c;
    }
}

TEST(BoardStyle, TheLiftedPieceIsDrawnUnderTheMouseNotOnItsSquare) {
    test::TestGame t;
    // Lifting leaves the neighbour at 6,3 shown, so only the lifted piece's own square is left
    // empty, and putting the piece back must restore it.
    t.game.LiftPiece(6, 4);
    EXPECT_FALSE(BoardStyle::ShowsPieceOn(t.game, 6, 4));
    EXPECT_TRUE(BoardStyle::ShowsPieceOn(t.game, 6, 3));
    t.game.PutLiftedPieceBack();
    EXPECT_TRUE(BoardStyle::ShowsPieceOn(t.game, 6, 4));
}

}  // namespace
}  // namespace quendric
