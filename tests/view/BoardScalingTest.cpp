// The board at other sizes than its first one and on screens of more than one pixel a pixel:
// the squares, the pieces, the frames and the mouse all follow the view's size.
#include "tests/view/ScaledViews.h"
#include "tests/view/ViewHarness.h"
#include "view/BoardGeometry.h"
#include "view/BoardStyle.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace quendric::test {
namespace {

const QColor kLight(192, 192, 192);
const QColor kDark(64, 128, 128);
const QColor kBackground(216, 207, 169);
const QColor kOuterFrame(192, 192, 192);
const QColor kInnerFrame(205, 177, 207);

// The first size on sharper screens, and larger views, square or not.
const Scale kScales[] = {
    {380, 380, 1.5}, {380, 380, 2},   {475, 475, 1},   {475, 475, 1.5}, {475, 475, 2},   {600, 520, 1},
    {600, 520, 2},   {520, 700, 1.5}, {760, 760, 1},   {760, 760, 2},   {1001, 997, 1.5},
};

void SizeView(ViewHarness& h, const Scale& s) {
    h.view.resize(s.width, s.height);
    h.view.SetCanvasPixelRatio(s.ratio);
}

std::string SquareName(int row, int col) {
    return std::string(1, static_cast<char>('a' + col)) + std::string(1, static_cast<char>('8' - row));
}

TEST(BoardScaling, TheCanvasHasTheViewsSizeInDevicePixelsAndTheLargestBoardThatFits) {
    for (const Scale& s : kScales) {
        ViewHarness h;
        SizeView(h, s);
        const QImage& canvas = h.view.Canvas();
        EXPECT_EQ(canvas.devicePixelRatio(), s.ratio) << Describe(s);
        EXPECT_EQ(canvas.size(), QSize(s.width, s.height) * s.ratio) << Describe(s);
        EXPECT_EQ(h.view.Geometry(), BoardGeometry::Fitting(s.width, s.height)) << Describe(s);
        EXPECT_LE(h.view.Geometry().Extent(), std::min(s.width, s.height)) << Describe(s);
    }
}

TEST(BoardScaling, EmptySquaresShowTheirColourAndOccupiedOnesAPieceAtTheirCentres) {
    for (const Scale& s : kScales) {
        ViewHarness h;
        SizeView(h, s);
        const QImage& canvas = h.view.Canvas();
        const BoardGeometry& g = h.view.Geometry();
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const Rect square = g.SquareRect(row, col);
                const QColor colour = (row + col) % 2 == 0 ? kLight : kDark;
                const QColor centre =
                    CanvasAt(canvas, (square.left + square.right) / 2.0, (square.top + square.bottom) / 2.0);
                const std::string name = SquareName(row, col);
                // A pixel just inside the corner is the square's own colour, piece or not.
                EXPECT_EQ(CanvasAt(canvas, square.left + 2, square.top + 2), colour) << Describe(s) << " " << name;
                if (row >= 2 && row <= 5)
                    EXPECT_EQ(centre, colour) << Describe(s) << " empty " << name;
                else
                    EXPECT_NE(centre, colour) << Describe(s) << " piece on " << name;
            }
        }
    }
}

TEST(BoardScaling, FramesAndMarginsFollowTheBoardNotTheWindow) {
    for (const Scale& s : kScales) {
        ViewHarness h;
        SizeView(h, s);
        const QImage& canvas = h.view.Canvas();
        const BoardGeometry& g = h.view.Geometry();
        const int sq = g.SquareSize();
        const int o = g.Origin();
        const int extent = g.Extent();
        // Between two rank labels, on the left and on the right of the board.
        const int y = o + 4 * sq - 2;
        EXPECT_EQ(CanvasAt(canvas, sq / 10 + 2, y), kOuterFrame) << Describe(s);
        EXPECT_EQ(CanvasAt(canvas, o - 2, y), kInnerFrame) << Describe(s);
        EXPECT_EQ(CanvasAt(canvas, extent - o + 1, y), kInnerFrame) << Describe(s);
        EXPECT_EQ(CanvasAt(canvas, extent - sq / 10 - 3, y), kOuterFrame) << Describe(s);
        if (s.width > extent + 3) EXPECT_EQ(CanvasAt(canvas, extent + 2, y), kBackground) << Describe(s);
        if (s.height > extent + 3) EXPECT_EQ(CanvasAt(canvas, o + 4 * sq, extent + 2), kBackground) << Describe(s);
        // The file letters stand in the top and bottom margins, over their files.
        bool topInk = false;
        bool bottomInk = false;
        for (int x = o; x < o + sq; ++x) {
            for (int dy = 0; dy < o - 1; ++dy) {
                topInk = topInk || CanvasAt(canvas, x, dy) == Qt::black;
                bottomInk = bottomInk || CanvasAt(canvas, x, extent - o + 1 + dy) == Qt::black;
            }
        }
        EXPECT_TRUE(topInk) << Describe(s);
        EXPECT_TRUE(bottomInk) << Describe(s);
    }
}

TEST(BoardScaling, TheMouseMovesPiecesAtEverySize) {
    for (const Scale& s : kScales) {
        for (const bool turned : {false, true}) {
            ViewHarness h;
            SizeView(h, s);
            if (turned) h.view.FlipBoardCommand();
            h.Drag("e2", "e4");
            EXPECT_EQ(h.LetterAt("e4"), 'P') << Describe(s) << (turned ? " turned" : "");
            EXPECT_EQ(h.LetterAt("e2"), '.') << Describe(s) << (turned ? " turned" : "");
            h.Drag("g8", "f6");
            EXPECT_EQ(h.LetterAt("f6"), 'n') << Describe(s) << (turned ? " turned" : "");
            // A press in the corner of a square, outside its inscribed ellipse, lifts nothing.
            const Rect d2 = h.view.Geometry().SquareRect(turned ? 1 : 6, turned ? 4 : 3);
            h.Press(QPoint(d2.left + 1, d2.top + 1));
            h.Release(h.Centre("d4"));
            EXPECT_EQ(h.LetterAt("d2"), 'P') << Describe(s);
            EXPECT_EQ(h.LetterAt("d4"), '.') << Describe(s);
        }
    }
}

TEST(BoardScaling, TheDraggedPieceIsDrawnUnderTheMouseAtLargerSizes) {
    for (const Scale& s : {Scale{600, 600, 1}, Scale{475, 475, 2}}) {
        ViewHarness h;
        SizeView(h, s);
        const QPoint from = h.Centre("e2");
        // An empty square in the middle of the board, the piece held over its centre.
        const QPoint over = h.Centre("d5");
        const QColor d5 = CanvasAt(h.view.Canvas(), over.x(), over.y());
        h.Press(from);
        h.MoveTo(over);
        EXPECT_NE(CanvasAt(h.view.Canvas(), over.x(), over.y()), d5) << Describe(s);
        h.Release(from);
        EXPECT_EQ(h.LetterAt("e2"), 'P') << Describe(s);
        EXPECT_EQ(CanvasAt(h.view.Canvas(), over.x(), over.y()), d5) << Describe(s);
    }
}

}  // namespace
}  // namespace quendric::test
