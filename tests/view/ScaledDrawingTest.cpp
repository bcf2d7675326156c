// What grows with the board besides its squares and pieces: the coordinate labels, the font
// board's glyphs, the last move's frame, the keyboard cursor, the arrows, and the extended view's
// frames. The renderer draws into an image of the chosen square size and pixel ratio.
#include "tests/view/ViewHarness.h"
#include "view/BoardRenderer.h"
#include "view/BoardScene.h"
#include "view/BoardStyle.h"
#include "view/CanvasDrawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quendric::test {
namespace {

const QColor kBackground(216, 207, 169);
const QColor kLastMove(0, 0, 255);
const QColor kKeyCursor(255, 128, 0);

struct Size {
    int square;
    qreal ratio;
};

// Larger squares at one, one and a half and two pixels a pixel, and the first size on sharper
// screens.
const Size kSizes[] = {{40, 1.5}, {40, 2}, {50, 1}, {60, 1.5}, {80, 1}, {80, 2}, {100, 1}, {120, 1.5}};

std::string Describe(const Size& s) { return std::to_string(s.square) + " px at " + std::to_string(s.ratio); }

// The board's geometry as the view has it: the margins three quarters of a square.
BoardGeometry GeometryFor(int square) { return BoardGeometry(square * 3 / 4, square); }

// An image of the view's logical size at the given ratio, drawn by the renderer.
QImage Render(const ChessGame& game, const BoardScene& scene, qreal ratio) {
    QImage image(QSize(scene.width, scene.height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    BoardRenderer(painter, game, scene).DrawCanvas();
    return image;
}

BoardScene SceneFor(int square) {
    BoardScene scene;
    scene.geometry = GeometryFor(square);
    scene.width = scene.height = scene.geometry.Extent();
    return scene;
}

// The device pixels of a logical rectangle (left, top) to (right, bottom), ends excluded.
QRect DeviceRect(const QImage& image, qreal left, qreal top, qreal right, qreal bottom) {
    const qreal r = image.devicePixelRatio();
    const int l = static_cast<int>(std::ceil(left * r));
    const int t = static_cast<int>(std::ceil(top * r));
    return QRect(l, t, static_cast<int>(std::floor(right * r)) - l, static_cast<int>(std::floor(bottom * r)) - t);
}

// The bounding box of the black pixels in a device rectangle, in logical pixels.
QRectF InkBox(const QImage& image, const QRect& device) {
    QRect box;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (image.pixelColor(x, y) == Qt::black) box = box.united(QRect(x, y, 1, 1));
    if (box.isEmpty()) return QRectF();
    const qreal r = image.devicePixelRatio();
    return QRectF(box.left() / r, box.top() / r, box.width() / r, box.height() / r);
}

// The ink of a device rectangle as black or not, for comparing two labels.
std::vector<bool> InkPattern(const QImage& image, const QRect& device) {
    std::vector<bool> ink;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) ink.push_back(image.pixelColor(x, y) == Qt::black);
    return ink;
}

// The label areas of the board: the bands of the outer frame between the two frames' outlines,
// over each file (top and bottom) and beside each rank (left and right), in logical pixels. They
// keep half a pixel from the outlines, which spread that far at other ratios than one; the right
// one stops a pixel short, where the extended view's outer frame ends.
struct LabelPlaces {
    explicit LabelPlaces(const BoardGeometry& g) : o(g.Origin()), s(g.SquareSize()), extent(g.Extent()) {
        nearFrom = s / 10 + 1.5;
        nearTo = g.Origin() - s * 9 / 40 - 0.5;
    }
    QRectF Top(int file) const { return QRectF(o + s * file, nearFrom, s, nearTo - nearFrom); }
    QRectF Bottom(int file) const { return QRectF(o + s * file, extent - nearTo, s, nearTo - nearFrom); }
    QRectF Left(int rank) const { return QRectF(nearFrom, o + s * rank, nearTo - nearFrom, s); }
    QRectF Right(int rank) const { return QRectF(extent - nearTo, o + s * rank, nearTo - nearFrom - 1, s); }
    int o, s, extent;
    qreal nearFrom, nearTo;
};

QRect DeviceRect(const QImage& image, const QRectF& r) { return DeviceRect(image, r.left(), r.top(), r.right(), r.bottom()); }

// Each label is drawn, centred on its file or rank within a pixel and a half, and no larger
// than its band.
void ExpectCentredLabels(const QImage& image, const BoardGeometry& g, const std::string& what) {
    const LabelPlaces places(g);
    for (int i = 0; i < 8; ++i) {
        const qreal middle = g.Origin() + g.SquareSize() * i + g.SquareSize() / 2.0;
        for (const QRectF& file : {places.Top(i), places.Bottom(i)}) {
            const QRectF ink = InkBox(image, DeviceRect(image, file));
            ASSERT_FALSE(ink.isEmpty()) << what << " file " << i << " at " << file.top();
            EXPECT_NEAR(ink.center().x(), middle, 1.5) << what << " file " << i << " at " << file.top();
        }
        for (const QRectF& rank : {places.Left(i), places.Right(i)}) {
            const QRectF ink = InkBox(image, DeviceRect(image, rank));
            ASSERT_FALSE(ink.isEmpty()) << what << " rank " << i << " at " << rank.left();
            EXPECT_NEAR(ink.center().y(), middle, 1.5) << what << " rank " << i << " at " << rank.left();
            EXPECT_NEAR(ink.center().x(), rank.center().x(), 2) << what << " rank " << i << " at " << rank.left();
        }
    }
}

TEST(ScaledDrawing, CoordinatesAreCentredOnTheirFilesAndRanksAndGrowWithTheSquare) {
    ViewHarness h;
    // The height of the 8's ink at the first size, which the larger ones scale.
    const QImage first = Render(h.Game(), SceneFor(40), 1);
    const qreal firstHeight = InkBox(first, DeviceRect(first, LabelPlaces(GeometryFor(40)).Left(0))).height();
    ASSERT_GT(firstHeight, 5);
    for (const Size& s : kSizes) {
        BoardScene scene = SceneFor(s.square);
        const QImage normal = Render(h.Game(), scene, s.ratio);
        ExpectCentredLabels(normal, scene.geometry, Describe(s));
        const LabelPlaces places(scene.geometry);
        const qreal height = InkBox(normal, DeviceRect(normal, places.Left(0))).height();
        EXPECT_NEAR(height, firstHeight * s.square / 40, 1 + firstHeight * s.square / 400) << Describe(s);

        // Turned, the files run from h to a and the ranks from 1 to 8: the same labels mirrored.
        scene.turned = true;
        const QImage turned = Render(h.Game(), scene, s.ratio);
        ExpectCentredLabels(turned, scene.geometry, Describe(s) + " turned");
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(InkPattern(turned, DeviceRect(turned, places.Top(i))),
                      InkPattern(normal, DeviceRect(normal, places.Top(7 - i))))
                << Describe(s) << " file " << i;
            EXPECT_EQ(InkPattern(turned, DeviceRect(turned, places.Left(i))),
                      InkPattern(normal, DeviceRect(normal, places.Left(7 - i))))
                << Describe(s) << " rank " << i;
        }
        EXPECT_NE(InkPattern(normal, DeviceRect(normal, places.Top(0))),
                  InkPattern(normal, DeviceRect(normal, places.Top(1))))
            << Describe(s) << ": a and b differ, so the comparison means something";
    }
}

TEST(ScaledDrawing, FontBoardGlyphsGrowWithTheSquareAndStandInItsMiddle) {
    ViewHarness h;
    BoardStyle style;
    style.boardMode = BoardStyle::kFontBoard;
    // The chess fonts are not installed everywhere; a text face draws the glyph letters.
    style.fontFaceName = QStringLiteral("DejaVu Sans");
    style.fontSize = 14;
    BoardScene first = SceneFor(40);
    first.style = &style;
    const QImage firstImage = Render(h.Game(), first, 1);
    // The kings' glyphs, "k" on e1 and "l" on e8; the width of the thin "l" goes by whole pixels
    // of its stroke and is not compared.
    const struct {
        const char* name;
        int row;
        bool wide;
    } kings[] = {{"e1", 7, true}, {"e8", 0, false}};
    for (const auto& king : kings) {
        const Rect at40 = first.geometry.SquareRect(king.row, 4);
        const QRectF firstInk = InkBox(firstImage, DeviceRect(firstImage, at40.left, at40.top, at40.right, at40.bottom));
        ASSERT_FALSE(firstInk.isEmpty()) << king.name;
        for (const Size& s : kSizes) {
            BoardScene scene = SceneFor(s.square);
            scene.style = &style;
            const QImage image = Render(h.Game(), scene, s.ratio);
            const Rect square = scene.geometry.SquareRect(king.row, 4);
            const QRectF ink = InkBox(image, DeviceRect(image, square.left, square.top, square.right, square.bottom));
            ASSERT_FALSE(ink.isEmpty()) << king.name << " " << Describe(s);
            const qreal scale = s.square / 40.0;
            EXPECT_NEAR(ink.height(), firstInk.height() * scale, 1 + firstInk.height() * scale / 10)
                << king.name << " " << Describe(s);
            if (king.wide)
                EXPECT_NEAR(ink.width(), firstInk.width() * scale, 1 + firstInk.width() * scale / 10)
                    << king.name << " " << Describe(s);
            EXPECT_NEAR(ink.center().x(), (square.left + square.right) / 2.0, 1.5) << king.name << " " << Describe(s);
            // Down, the glyph's line is centred; a text face's "k" sits a little high in its line.
            EXPECT_NEAR(ink.center().y(), (square.top + square.bottom) / 2.0, 1.5 + scale) << king.name << " " << Describe(s);
        }
    }
}

TEST(ScaledDrawing, TheDraggedGlyphIsCentredWhereTheMouseHoldsIt) {
    ViewHarness h;
    BoardStyle style;
    style.boardMode = BoardStyle::kFontBoard;
    style.fontFaceName = QStringLiteral("DejaVu Sans");
    style.fontSize = 14;
    // The White king in the hand, held over the middle of the empty d5.
    h.Game().LiftPiece(7, 4);
    for (const Size& s : kSizes) {
        BoardScene scene = SceneFor(s.square);
        scene.style = &style;
        const Rect d5 = scene.geometry.SquareRect(3, 3);
        const int x = (d5.left + d5.right) / 2;
        const int y = (d5.top + d5.bottom) / 2;
        const int half = s.square * 5 / 8;
        scene.drag.rect = Rect{x - half, y - half, x + half, y + half};
        scene.drag.set = true;
        const QImage image = Render(h.Game(), scene, s.ratio);
        const QRectF ink = InkBox(image, DeviceRect(image, d5.left - 10, d5.top - 10, d5.right + 10, d5.bottom + 10));
        ASSERT_FALSE(ink.isEmpty()) << Describe(s);
        EXPECT_NEAR(ink.center().x(), x, 1.5) << Describe(s);
        EXPECT_NEAR(ink.center().y(), y, 1.5 + s.square / 40.0) << Describe(s);
        EXPECT_GT(ink.height(), s.square / 3.0) << Describe(s) << ": as large as on a square";
        const Rect e1 = scene.geometry.SquareRect(7, 4);
        EXPECT_TRUE(InkBox(image, DeviceRect(image, e1.left, e1.top, e1.right, e1.bottom)).isEmpty())
            << Describe(s) << ": the king has left its square";
    }
}

// The run of a colour from a point to the right, in device pixels.
int RunRight(const QImage& image, QPoint from, const QColor& color) {
    int n = 0;
    while (from.x() + n < image.width() && image.pixelColor(from.x() + n, from.y()) == color) ++n;
    return n;
}

TEST(ScaledDrawing, TheLastMovesFrameAndTheCursorKeepTheirShareOfTheSquare) {
    ViewHarness h;
    h.Drag("e2", "e4");
    for (const Size& s : {Size{40, 1}, Size{60, 1}, Size{80, 1}, Size{80, 2}, Size{100, 1.5}, Size{120, 1}, Size{120, 2}}) {
        BoardScene scene = SceneFor(s.square);
        // The cursor on e4, inside the last move's frame, and on the empty e3.
        for (const int cursorRow : {4, 5}) {
            scene.cursorRow = cursorRow;
            scene.cursorCol = 4;
            const QImage image = Render(h.Game(), scene, s.ratio);
            const Rect square = scene.geometry.SquareRect(cursorRow, 4);
            // Along the middle of the square's upper quarter, clear of the pawn.
            const QPoint edge = DeviceRect(image, square.left, square.top + s.square / 4, square.right, square.bottom).topLeft();
            const std::string what = Describe(s) + (cursorRow == 4 ? " on the last move" : " off it");
            // Never thinner than one pixel for the frame and three for the cursor at 40 pixels;
            // rounded to whole pixels of the view.
            const qreal frame = cursorRow == 4 ? RunRight(image, edge, kLastMove) : 0;
            if (cursorRow == 4) {
                EXPECT_GE(frame, s.ratio - 0.5) << what;
                EXPECT_NEAR(frame, s.ratio * s.square / 40, s.ratio / 2 + 1) << what;
            } else {
                EXPECT_EQ(RunRight(image, edge, kLastMove), 0) << what;
            }
            const int cursorAt = edge.x() + static_cast<int>(frame);
            // Off the last move the cursor keeps the same clearance from the square's edge.
            const int clear = cursorRow == 4 ? 0 : RunRight(image, edge, image.pixelColor(edge));
            const int cursor = RunRight(image, QPoint(cursorAt + clear, edge.y()), kKeyCursor);
            EXPECT_GE(cursor, 3 * s.ratio - 0.5) << what;
            EXPECT_NEAR(cursor, 3 * s.ratio * s.square / 40, s.ratio / 2 + 1) << what;
        }
    }
}

TEST(ScaledDrawing, ArrowsGrowWithTheSquare) {
    ViewHarness h;
    MoveMarks marks;
    // Up the empty middle of the a-file: a3 to a6.
    marks.arrows.push_back(BoardArrow{'R', Square::At(0, 2), Square::At(0, 5)});
    for (const Size& s : {Size{40, 1}, Size{80, 1}, Size{80, 2}, Size{120, 1.5}}) {
        BoardScene scene = SceneFor(s.square);
        scene.marks = &marks;
        const QImage image = Render(h.Game(), scene, s.ratio);
        // Across the shaft in the middle of a4 (row 4 as shown), counted against the square's colour.
        const Rect a4 = scene.geometry.SquareRect(4, 0);
        const QRect row = DeviceRect(image, a4.left, (a4.top + a4.bottom) / 2.0, a4.right, (a4.top + a4.bottom) / 2.0 + 1);
        const QColor squareColour = image.pixelColor(row.topLeft());
        int shaft = 0;
        for (int x = row.left(); x <= row.right(); ++x) shaft += image.pixelColor(x, row.top()) != squareColour;
        // Seven pixels wide at 40 pixels, and a pixel of its antialiased edges either side.
        EXPECT_NEAR(shaft, 7 * s.ratio * s.square / 40, 2) << Describe(s);
    }
}

TEST(ScaledDrawing, TheExtendedViewKeepsItsFirstPixelsAndFramesALargerBoard) {
    ViewHarness h;
    // The extended view at its first size: the board's geometry and the whole view's size.
    BoardScene extended;
    extended.width = 600;
    extended.height = 425;
    extended.extended = true;
    BoardScene normal = extended;
    normal.extended = false;
    const QImage e = Render(h.Game(), extended, 1);
    const QImage n = Render(h.Game(), normal, 1);
    // The extended frames have always been drawn from the view's size: the outer one from (4, 4)
    // to (w - 225, h - 48), the inner one from (21, 21) to (w - 241, h - 66), ends excluded.
    const int outerRight = 600 - 225 - 1;
    const int outerBottom = 425 - 48 - 1;
    const int innerRight = 600 - 241 - 1;
    const int innerBottom = 425 - 66 - 1;
    const int between = 30 + 4 * 40 - 2;  // between two labels, left of the e-file and above rank 4
    EXPECT_EQ(e.pixelColor(outerRight, between), Qt::black);
    EXPECT_EQ(e.pixelColor(outerRight - 1, between), QColor(192, 192, 192));
    EXPECT_EQ(e.pixelColor(outerRight + 1, between), kBackground);
    EXPECT_EQ(e.pixelColor(between, outerBottom), Qt::black);
    EXPECT_EQ(e.pixelColor(between, outerBottom - 1), QColor(192, 192, 192));
    EXPECT_EQ(e.pixelColor(between, outerBottom + 1), kBackground);
    EXPECT_EQ(e.pixelColor(innerRight, between), Qt::black);
    EXPECT_EQ(e.pixelColor(innerRight + 1, between), QColor(192, 192, 192));
    EXPECT_EQ(e.pixelColor(between, innerBottom), Qt::black);
    EXPECT_EQ(e.pixelColor(between, innerBottom + 1), QColor(192, 192, 192));
    EXPECT_EQ(e.pixelColor(4, 4), Qt::black);
    EXPECT_EQ(e.pixelColor(21, 21), Qt::black);
    // The bottom letters at h - 65 and the right numbers at w - 240: the same ink as the normal
    // view's, a pixel lower for the letters.
    const QRect bottomLetters(30, 425 - 65, 320, 16);
    const QRect rightNumbers(600 - 240, 30, 12, 320);
    EXPECT_TRUE(HasColor(e, bottomLetters, Qt::black));
    EXPECT_EQ(InkPattern(e, bottomLetters), InkPattern(n, bottomLetters.translated(0, -1)));
    EXPECT_EQ(InkPattern(e, rightNumbers), InkPattern(n, rightNumbers));
    // Everything left of and above those is the normal view's.
    const QRect rest(0, 0, outerRight, innerBottom);
    EXPECT_EQ(e.copy(rest), n.copy(rest));

    // A larger board in a larger view: its frames surround it, its labels are centred on it and
    // the rest of the canvas is background. The outlines' pixels are checked one pixel a pixel.
    for (const Size& s : {Size{60, 1}, Size{100, 1}, Size{80, 1.5}}) {
        BoardScene large = SceneFor(s.square);
        large.extended = true;
        large.width = large.geometry.Extent() + 220;
        large.height = large.geometry.Extent() + 45;
        const QImage image = Render(h.Game(), large, s.ratio);
        const BoardGeometry& g = large.geometry;
        const int extent = g.Extent();
        const int outer = s.square / 10;
        const int inner = g.Origin() - s.square * 9 / 40;
        const qreal r = s.ratio;
        const auto at = [&](int x, int y) { return image.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r)); };
        const int y = g.Origin() + 4 * s.square - 2;
        EXPECT_EQ(at(extent + 10, y), kBackground) << Describe(s);
        EXPECT_EQ(at(y, extent + 10), kBackground) << Describe(s);
        ExpectCentredLabels(image, g, Describe(s) + " extended");
        if (s.ratio != 1) continue;
        EXPECT_EQ(at(outer, y), Qt::black) << Describe(s);
        EXPECT_EQ(at(inner, y), Qt::black) << Describe(s);
        EXPECT_EQ(at(extent - inner - 1, y), Qt::black) << Describe(s);
        EXPECT_EQ(at(extent - outer - 2, y), Qt::black) << Describe(s) << ": a pixel left, as at the first size";
        EXPECT_EQ(at(extent - outer - 1, y), kBackground) << Describe(s);
        EXPECT_EQ(at(y, extent - outer), Qt::black) << Describe(s) << ": a pixel lower, as at the first size";
        EXPECT_EQ(at(y, extent - outer + 1), kBackground) << Describe(s);
    }
}

}  // namespace
}  // namespace quendric::test
