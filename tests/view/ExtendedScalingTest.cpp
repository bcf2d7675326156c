// The extended view at other sizes than its first one and on sharper screens: the board, the
// side column and the comment row all follow one scale, and the mouse follows the board.
#include "tests/view/ScaledViews.h"
#include "tests/view/ViewHarness.h"
#include "view/BoardGeometry.h"
#include "view/BoardStyle.h"

#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quendric::test {
namespace {

using Layout = ExtendedLayout;

const QColor kLight(192, 192, 192);
const QColor kDark(64, 128, 128);
const QColor kPanelPicture(224, 218, 190);

// The first size on sharper screens; larger views in the first proportions, with width to
// spare and with height to spare.
const Scale kScales[] = {
    {600, 425, 1.5}, {600, 425, 2}, {720, 510, 1},  {720, 510, 1.5}, {960, 680, 2},
    {1000, 560, 1},  {700, 700, 1}, {1201, 851, 1.5}, {650, 900, 2},
};

void SizeView(ViewHarness& h, const Scale& s) {
    h.view.SetExtendedView(true);
    h.view.resize(s.width, s.height);
    h.view.SetCanvasPixelRatio(s.ratio);
}

// The whole view as a screen of that pixel ratio shows it: the canvas and the side pictures
// with the controls over them.
QImage Render(QWidget& view, qreal ratio) {
    QImage image(view.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    view.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

// The smallest rectangle round the pixels of a colour in an area (device pixels).
QRect ColorBox(const QImage& image, const QRect& area, const QColor& color) {
    QRect box;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb()) box |= QRect(x, y, 1, 1);
    return box;
}

QRect Device(const QRect& r, qreal ratio) {
    return QRect(qRound(r.left() * ratio), qRound(r.top() * ratio), qRound(r.width() * ratio),
                 qRound(r.height() * ratio));
}

QRect SquaresOf(const BoardGeometry& g) {
    return QRect(g.Origin(), g.Origin(), 8 * g.SquareSize(), 8 * g.SquareSize());
}

TEST(ExtendedScaling, TheBoardTakesTheLargestSquareThatLeavesTheSideColumnAndCommentRowTheirRoom) {
    for (const Scale& s : kScales) {
        ViewHarness h;
        SizeView(h, s);
        ASSERT_EQ(h.view.size(), QSize(s.width, s.height)) << Describe(s);
        const QImage& canvas = h.view.Canvas();
        EXPECT_EQ(canvas.devicePixelRatio(), s.ratio) << Describe(s);
        EXPECT_EQ(canvas.size(), QSize(s.width, s.height) * s.ratio) << Describe(s);
        const BoardGeometry& g = h.view.Geometry();
        const Layout layout = Layout::For(s.width, s.height);
        EXPECT_EQ(g, layout.board) << Describe(s);
        const int sq = g.SquareSize();
        // The side column is 5.5 squares wide and the comment row 9/8 of a square high, at least;
        // one pixel more a square would leave one of them less.
        EXPECT_GE(h.view.MoveListControl()->width(), 220 * sq / 40) << Describe(s);
        EXPECT_GE(h.view.CommentBox()->height(), 45 * sq / 40) << Describe(s);
        const bool widthBound = 15 * (sq + 1) > s.width;
        const bool heightBound = 85 * (sq + 1) > 8 * s.height;
        EXPECT_TRUE(widthBound || heightBound) << Describe(s) << ": squares of " << sq << " could be larger";
        // The canvas shown ends where the side column and the comment row begin.
        EXPECT_EQ(layout.canvasShown.right() + 2, h.view.MoveListControl()->x()) << Describe(s);
        EXPECT_GE(layout.canvasShown.bottom() + 1, h.view.CommentBox()->y()) << Describe(s);
    }
}

TEST(ExtendedScaling, EmptySquaresShowTheirColourAndOccupiedOnesAPieceAtTheirCentres) {
    for (const Scale& s : kScales) {
        ViewHarness h;
        SizeView(h, s);
        const QImage& canvas = h.view.Canvas();
        const QImage shown = Render(h.view, s.ratio);
        const BoardGeometry& g = h.view.Geometry();
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const Rect square = g.SquareRect(row, col);
                const QColor colour = (row + col) % 2 == 0 ? kLight : kDark;
                const qreal cx = (square.left + square.right) / 2.0;
                const qreal cy = (square.top + square.bottom) / 2.0;
                const std::string name = std::string(1, char('a' + col)) + char('8' - row);
                EXPECT_EQ(CanvasAt(canvas, square.left + 2, square.top + 2), colour) << Describe(s) << " " << name;
                // What the screen shows there is the canvas: no control lies over the board.
                EXPECT_EQ(shown.pixelColor(int(cx * s.ratio), int(cy * s.ratio)), CanvasAt(canvas, cx, cy))
                    << Describe(s) << " " << name;
                if (row >= 2 && row <= 5)
                    EXPECT_EQ(CanvasAt(canvas, cx, cy), colour) << Describe(s) << " empty " << name;
                else
                    EXPECT_NE(CanvasAt(canvas, cx, cy), colour) << Describe(s) << " piece on " << name;
            }
        }
    }
}

TEST(ExtendedScaling, TheMouseMovesPiecesAtEverySize) {
    for (const Scale& s : kScales) {
        for (const bool turned : {false, true}) {
            ViewHarness h;
            SizeView(h, s);
            if (turned) h.view.FlipBoardCommand();
            const std::string what = Describe(s) + (turned ? " turned" : "");
            h.Drag("e2", "e4");
            EXPECT_EQ(h.LetterAt("e4"), 'P') << what;
            EXPECT_EQ(h.LetterAt("e2"), '.') << what;
            h.Drag("g8", "f6");
            EXPECT_EQ(h.LetterAt("f6"), 'n') << what;
            // Over the corner of h1 (as shown) but outside its ellipse: nothing is lifted.
            const Rect corner = h.view.Geometry().SquareRect(7, 7);
            h.Press(QPoint(corner.right - 2, corner.bottom - 2));
            h.Release(h.Centre("d4"));
            EXPECT_EQ(h.LetterAt("d4"), '.') << what;
            EXPECT_EQ(h.view.Game().HistoryIndex(), 1) << what;
        }
    }
}

TEST(ExtendedScaling, TheControlsFillTheSideColumnAndCommentRowClearOfTheBoard) {
    for (const Scale& s : kScales) {
        ViewHarness h;
        SizeView(h, s);
        const QRect view = h.view.rect();
        const QRect board = SquaresOf(h.view.Geometry());
        const Layout layout = Layout::For(s.width, s.height);
        const QRect list = h.view.MoveListControl()->geometry();
        const QRect comment = h.view.CommentBox()->geometry();
        const QRect add = h.view.AddButton()->geometry();
        for (const QRect& control : {list, comment, add, layout.header, layout.lostPieces}) {
            EXPECT_TRUE(view.contains(control)) << Describe(s);
            EXPECT_FALSE(control.intersects(board)) << Describe(s);
        }
        EXPECT_FALSE(list.intersects(comment) || list.intersects(add) || comment.intersects(add)) << Describe(s);
        // The list fills the column's height between the two pictures.
        EXPECT_EQ(list.top(), layout.header.bottom() + 1) << Describe(s);
        EXPECT_EQ(list.bottom() + 1, layout.lostPieces.top()) << Describe(s);
        EXPECT_EQ(layout.lostPieces.bottom(), view.bottom()) << Describe(s);
        EXPECT_EQ(list.left(), layout.header.left()) << Describe(s);
        EXPECT_EQ(list.width(), layout.header.width()) << Describe(s);
        // The comment box runs under the board to the bottom, the button at its end.
        EXPECT_GE(comment.top(), board.bottom()) << Describe(s);
        EXPECT_EQ(comment.bottom(), view.bottom()) << Describe(s);
        EXPECT_EQ(add.left(), comment.right() + 2) << Describe(s);
        EXPECT_EQ(add.top(), comment.top()) << Describe(s);
        EXPECT_EQ(add.height(), std::min(comment.height(), 45 * h.view.Geometry().SquareSize() / 40)) << Describe(s);
        EXPECT_GE(add.width(), 51 * h.view.Geometry().SquareSize() / 40) << Describe(s);
        // Their texts grow with the board.
        const qreal scale = h.view.Geometry().SquareSize() / 40.0;
        EXPECT_NEAR(QFontInfo(h.view.MoveListControl()->font()).pixelSize(), QFontInfo(h.view.font()).pixelSize() * scale,
                    1.5)
            << Describe(s);
        EXPECT_EQ(h.view.AddButton()->font(), h.view.CommentBox()->font()) << Describe(s);
    }
}

TEST(ExtendedScaling, TheSidePicturesAreDrawnAtTheLargerSize) {
    // At the first size, for the sizes of its texts and pieces.
    ViewHarness first;
    first.view.SetExtendedView(true);
    first.view.SetPlayerNames("Ann", "Bob");
    first.Drag("e2", "e4");
    first.Drag("d7", "d5");
    first.Drag("e4", "d5");
    const QImage firstImage = Render(first.view, 1);
    const Layout firstLayout = Layout::For(600, 425);
    const QRect firstText = ColorBox(firstImage, firstLayout.header, Qt::black);
    ASSERT_FALSE(firstText.isEmpty());
    const QRect firstPawn =
        ColorBox(firstImage, QRect(firstLayout.lostPieces.topLeft() + QPoint(4, 69), QSize(25, 25)), Qt::black);
    ASSERT_FALSE(firstPawn.isEmpty());

    for (const Scale& s : kScales) {
        ViewHarness h;
        SizeView(h, s);
        h.view.SetPlayerNames("Ann", "Bob");
        h.Drag("e2", "e4");
        h.Drag("d7", "d5");
        h.Drag("e4", "d5");
        const QImage image = Render(h.view, s.ratio);
        const Layout layout = Layout::For(s.width, s.height);
        const qreal scale = layout.Scale();
        const qreal grow = scale * s.ratio;
        // The header's background fills its whole place, and its texts are as much larger.
        const QRect header = Device(layout.header, s.ratio);
        EXPECT_EQ(image.pixelColor(header.right() - 1, header.bottom() - 1), kPanelPicture) << Describe(s);
        const QRect text = ColorBox(image, header, Qt::black);
        EXPECT_NEAR(text.height(), firstText.height() * grow, 4 * grow) << Describe(s);
        EXPECT_NEAR(text.top() - header.top(), (firstText.top() - firstLayout.header.top()) * grow, 3 * grow)
            << Describe(s);

        // Black's lost pawn in grid row 2, column 0, a cell 25 pixels at the first size.
        const QRect lost = Device(layout.lostPieces, s.ratio);
        const QRect cellTwo = QRect(lost.left() + qRound(4 * grow), lost.top() + qRound(69 * grow), qRound(25 * grow),
                                    qRound(25 * grow));
        const QRect cellZero = cellTwo.translated(0, -qRound(54 * grow));
        const QRect pawn = ColorBox(image, cellTwo, Qt::black);
        EXPECT_GE(pawn.height(), firstPawn.height() * grow * 0.7) << Describe(s);
        EXPECT_FALSE(ColorBox(image, cellZero, Qt::black).isValid()) << Describe(s);
        // Drawn as a figure, sharp at the larger size: solid black inside, not a stretched
        // picture's blocks of the 25-pixel grid.
        EXPECT_EQ(image.pixelColor(pawn.center()), QColor(Qt::black)) << Describe(s);
        int grey = 0;
        for (int x = pawn.left(); x <= pawn.right(); ++x) {
            const QColor c = image.pixelColor(x, pawn.center().y());
            if (c != QColor(Qt::black) && c != kPanelPicture) ++grey;
        }
        EXPECT_GT(grey, 0) << Describe(s) << ": the figure's edges are smoothed";
    }
}

// The font board draws the lost pieces as glyphs, in a font grown with the view.
TEST(ExtendedScaling, TheFontBoardsLostPiecesGrowWithTheView) {
    QRect first;
    for (const Scale& s : {Scale{600, 425, 1}, Scale{960, 680, 1}, Scale{960, 680, 2}}) {
        ViewHarness h;
        h.view.Style().boardMode = BoardStyle::kFontBoard;
        h.view.Style().fontFaceName = "DejaVu Sans";
        SizeView(h, s);
        h.Drag("e2", "e4");
        h.Drag("d7", "d5");
        h.Drag("e4", "d5");
        const Layout layout = Layout::For(s.width, s.height);
        const qreal grow = layout.Scale() * s.ratio;
        const QRect lost = Device(layout.lostPieces, s.ratio);
        // Grid row 2, column 0 and the cells right and left of it: the glyph may reach past its cell.
        const QRect around(lost.left(), lost.top() + qRound(69 * grow), qRound(52 * grow), qRound(25 * grow));
        const QRect glyph = ColorBox(Render(h.view, s.ratio), around, Qt::black);
        ASSERT_TRUE(glyph.isValid()) << Describe(s);
        if (!first.isValid()) {
            first = glyph;
            continue;
        }
        EXPECT_NEAR(glyph.height(), first.height() * grow, 2 * grow) << Describe(s);
    }
}

TEST(ExtendedScaling, BackToTheFirstSizeEverythingIsWhereItWas) {
    ViewHarness h;
    h.view.SetExtendedView(true);
    const QImage before = Render(h.view, 1);
    const QFont listFont = h.view.MoveListControl()->font();
    h.view.resize(960, 680);
    h.view.Redraw();
    ASSERT_EQ(h.view.Geometry().SquareSize(), 64);
    h.view.SetExtendedView(false);
    EXPECT_EQ(h.view.size(), QSize(380, 380));
    EXPECT_EQ(h.view.Geometry().SquareSize(), 40);
    EXPECT_FALSE(h.view.MoveListControl()->isVisibleTo(&h.view));
    h.view.SetExtendedView(true);
    EXPECT_EQ(h.view.size(), QSize(600, 425));
    EXPECT_EQ(h.view.MoveListControl()->geometry(), QRect(378, 78, 220, 222));
    EXPECT_EQ(h.view.CommentBox()->geometry(), QRect(0, 380, 325, 45));
    EXPECT_EQ(h.view.AddButton()->geometry(), QRect(326, 380, 51, 45));
    EXPECT_EQ(h.view.MoveListControl()->font(), listFont);
    EXPECT_EQ(Render(h.view, 1), before);
}

}  // namespace
}  // namespace quendric::test
