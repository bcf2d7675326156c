// What the board view draws, checked on the grabbed pixels.
#include "tests/view/MoveListProbe.h"
#include "tests/view/ViewHarness.h"
#include "view/BoardStyle.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kLight(192, 192, 192);
const QColor kDark(64, 128, 128);

QRect SquareArea(ViewHarness& h, const std::string& name) {
    const QPoint centre = h.Centre(name);
    return QRect(centre.x() - 20, centre.y() - 20, 40, 40);
}

// The 25 x 25 box in which a piece picture stands.
QRect PictureArea(ViewHarness& h, const std::string& name) { return SquareArea(h, name).adjusted(7, 7, -8, -8); }

// The pixels of a label cell, as black/other, for comparing two labels.
std::vector<bool> InkPattern(const QImage& image, const QRect& area) {
    std::vector<bool> ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink.push_back(image.pixelColor(x, y) == Qt::black);
    return ink;
}

// The bounding box of the black pixels in an area.
QRect InkBox(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == Qt::black) box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST(BoardDrawing, SquaresPiecesAndFramesOfTheStartPosition) {
    ViewHarness h;
    const QImage image = h.Grab();
    EXPECT_EQ(image.size(), QSize(380, 380));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(216, 207, 169)) << "background";
    EXPECT_EQ(image.pixelColor(4, 200), Qt::black) << "outline of the outer frame";
    EXPECT_EQ(image.pixelColor(8, 200), QColor(192, 192, 192)) << "outer frame";
    EXPECT_EQ(image.pixelColor(25, 200), QColor(205, 177, 207)) << "inner frame";
    // a8 is light, a1 dark; the corner pixels are outside the picture box.
    EXPECT_EQ(image.pixelColor(SquareArea(h, "a8").topLeft() + QPoint(2, 2)), kLight);
    EXPECT_EQ(image.pixelColor(SquareArea(h, "a1").topLeft() + QPoint(2, 2)), kDark);
    for (const char* occupied : {"a8", "e8", "d7", "e2", "g1"})
        EXPECT_TRUE(HasColor(image, PictureArea(h, occupied), Qt::black)) << occupied;
    for (const char* empty : {"e4", "d5", "a3", "h6"})
        EXPECT_FALSE(HasColor(image, SquareArea(h, empty), Qt::black)) << empty;
    // A filled black piece has more ink than its white outline.
    EXPECT_GT(CountColor(image, PictureArea(h, "d8"), Qt::black), CountColor(image, PictureArea(h, "d1"), Qt::black));
    EXPECT_FALSE(HasColor(image, image.rect(), kBlue));
}

TEST(BoardDrawing, TheLastMoveIsFramedInBlueUntilTheBoardIsTurned) {
    ViewHarness h;
    h.Drag("e2", "e4");
    QImage image = h.Grab();
    for (const char* square : {"e2", "e4"}) {
        const QRect area = SquareArea(h, square);
        EXPECT_EQ(image.pixelColor(area.topLeft()), kBlue) << square;
        EXPECT_EQ(image.pixelColor(area.bottomRight()), kBlue) << square;
        EXPECT_NE(image.pixelColor(area.topLeft() + QPoint(1, 1)), kBlue) << square;
        EXPECT_EQ(CountColor(image, area, kBlue), 4 * 39) << square << ": a one-pixel frame";
    }
    EXPECT_EQ(CountColor(image, image.rect(), kBlue), 2 * 4 * 39) << "no other square is framed";
    h.view.FlipBoardCommand();
    image = h.Grab();
    EXPECT_FALSE(HasColor(image, image.rect(), kBlue));
}

TEST(BoardDrawing, LearningMarksTheLiftedPiecesDestinationsOnly) {
    ViewHarness h;
    h.Press(h.Centre("g1"));
    h.MoveTo(QPoint(360, 10));
    QImage image = h.Grab();
    EXPECT_FALSE(HasColor(image, image.rect(), kRed)) << "marks are computed but not drawn outside Learning";
    h.Release(QPoint(360, 10));

    h.view.LearningCommand();
    h.Press(h.Centre("g1"));
    h.MoveTo(QPoint(360, 10));
    image = h.Grab();
    for (const char* target : {"f3", "h3"}) {
        const QRect mark = SquareArea(h, target).adjusted(15, 15, -15, -15);
        EXPECT_EQ(CountColor(image, mark, kRed), 100) << target;
        EXPECT_EQ(CountColor(image, SquareArea(h, target), kRed), 100) << target << ": only the middle";
    }
    EXPECT_EQ(CountColor(image, image.rect(), kRed), 200);
    h.Release(QPoint(360, 10));
    EXPECT_FALSE(HasColor(h.Grab(), image.rect(), kRed)) << "the marks go with the piece";
}

TEST(BoardDrawing, TheDraggedPieceFollowsTheMouseOnTheColourOfTheSquareBelow) {
    ViewHarness h;
    h.Press(h.Centre("g1"));
    const QPoint over = h.Centre("d4");  // a dark square
    h.MoveTo(over);
    const QImage image = h.Grab();
    EXPECT_FALSE(HasColor(image, PictureArea(h, "g1"), Qt::black)) << "the lifted piece has left its square";
    const QRect box(over.x() - 25 + 7, over.y() - 25 + 7, 25, 25);
    EXPECT_TRUE(HasColor(image, box, Qt::black));
    EXPECT_EQ(CountColor(image, box, Qt::black) + CountColor(image, box, kDark), 25 * 25);

    // Over the edge between a light and a dark square the box takes the colour under its centre.
    const QPoint edge = h.Centre("d5") + QPoint(0, 22);  // just inside d4, near d5 (light)
    h.MoveTo(edge);
    const QImage moved = h.Grab();
    const QRect edgeBox(edge.x() - 18, edge.y() - 18, 25, 25);
    EXPECT_EQ(CountColor(moved, edgeBox, Qt::black) + CountColor(moved, edgeBox, kDark), 25 * 25);
}

TEST(BoardDrawing, LabelsOfATurnedBoardRunFromHToAAndFromOneToEight) {
    ViewHarness normal;
    ViewHarness turned;
    turned.view.FlipBoardCommand();
    const QImage a = normal.Grab();
    const QImage b = turned.Grab();
    for (int i = 0; i < 8; ++i) {
        const int mirrored = 7 - i;
        // File letters, top and bottom rows.
        for (int y : {5, 380 - 21}) {
            const QRect shownTurned(40 * (i + 1), y, 10, 12);
            const QRect shownNormal(40 * (mirrored + 1), y, 10, 12);
            EXPECT_EQ(InkPattern(b, shownTurned), InkPattern(a, shownNormal)) << "file label " << i << " at " << y;
        }
        // Rank numbers, left and right columns.
        for (int x : {10, 380 - 20}) {
            const QRect shownTurned(x, 40 * (i + 1), 8, 12);
            const QRect shownNormal(x, 40 * (mirrored + 1), 8, 12);
            EXPECT_EQ(InkPattern(b, shownTurned), InkPattern(a, shownNormal)) << "rank label " << i << " at " << x;
        }
    }
    // Neighbouring labels do differ, so the comparison above means something.
    EXPECT_NE(InkPattern(a, QRect(40, 5, 10, 12)), InkPattern(a, QRect(80, 5, 10, 12)));
}

TEST(BoardDrawing, LetterAndNumberSwitchOffBothRowsAndBothColumns) {
    ViewHarness h;
    h.view.LetterCommand();
    QImage image = h.Grab();
    EXPECT_FALSE(HasColor(image, QRect(30, 5, 330, 14), Qt::black)) << "top letters";
    EXPECT_FALSE(HasColor(image, QRect(30, 359, 330, 14), Qt::black)) << "bottom letters";
    EXPECT_TRUE(HasColor(image, QRect(10, 40, 10, 300), Qt::black)) << "numbers stay";
    h.view.NumberCommand();
    image = h.Grab();
    EXPECT_FALSE(HasColor(image, QRect(5, 30, 15, 320), Qt::black));
    EXPECT_FALSE(HasColor(image, QRect(360, 30, 15, 320), Qt::black));
}

TEST(BoardDrawing, FontModeDrawsTheKingsAsTheGlyphsKAndL) {
    ViewHarness h;
    h.view.Style().boardMode = BoardStyle::kFontBoard;
    h.view.Style().fontFaceName = "DejaVu Sans";
    h.view.Style().fontSize = 14;
    h.view.Redraw();
    const QImage image = h.Grab();
    const QRect white = InkBox(image, SquareArea(h, "e1"));
    const QRect black = InkBox(image, SquareArea(h, "e8"));
    ASSERT_FALSE(white.isEmpty());
    ASSERT_FALSE(black.isEmpty());
    // "l" is one upright stroke with a foot; "k" has its arm and leg reaching out to the right.
    EXPECT_GT(white.width(), black.width());
    EXPECT_EQ(white.top(), SquareArea(h, "e1").top() + (black.top() - SquareArea(h, "e8").top()))
        << "both drawn from the square's top";
}

TEST(BoardDrawing, TheExtendedViewShowsNamesLostPiecesCommentAndMoveList) {
    ViewHarness h;
    h.view.SetExtendedView(true);
    h.view.SetPlayerNames("Ann", "Bob");
    EXPECT_EQ(h.view.size(), QSize(600, 425));
    EXPECT_TRUE(h.view.MoveListControl()->isVisibleTo(&h.view));
    EXPECT_TRUE(h.view.CommentBox()->isVisibleTo(&h.view));
    h.Drag("e2", "e4");
    h.Drag("d7", "d5");
    h.Drag("e4", "d5");
    const QImage image = h.Grab();
    // The lost-pieces panel at (378, 300): Black's lost pawn in grid row 2, column 0.
    const QRect rowTwo(378 + 4, 300 + 27 * 2 + 15, 25, 25);
    const QRect rowZero(378 + 4, 300 + 15, 25, 25);
    EXPECT_TRUE(HasColor(image, rowTwo, Qt::black));
    EXPECT_FALSE(HasColor(image, rowZero, Qt::black));
    EXPECT_TRUE(HasColor(image, QRect(378, 1, 220, 77), Qt::black)) << "names over the move list";
    EXPECT_EQ(RowTexts(*h.view.MoveListControl()), (std::vector<std::string>{"1. e4 d5", "2. exd5"}));

    // On a turned board the rows of the two colours change places.
    h.view.FlipBoardCommand();
    const QImage turned = h.Grab();
    EXPECT_TRUE(HasColor(turned, rowZero, Qt::black));
    EXPECT_FALSE(HasColor(turned, rowTwo, Qt::black));
}

// The extended view's controls are made when it is first shown. The moves played and taken
// back before then must give the list, selection and comment that a view extended from the
// start shows.
TEST(BoardDrawing, MovesPlayedInTheNormalViewAreInTheExtendedViewsList) {
    ViewHarness late;
    ViewHarness early;
    early.view.SetExtendedView(true);
    for (ViewHarness* h : {&late, &early}) {
        h->Drag("e2", "e4");
        h->Game().Record(0).comment = "Best by test";
        h->Drag("e7", "e5");
        h->Drag("g1", "f3");
        h->view.UndoCommand();
        h->view.UndoCommand();
    }
    EXPECT_EQ(late.view.MoveListCount(), 3);
    EXPECT_EQ(late.view.findChild<CMoveListView*>(), nullptr) << "made before it was needed";

    late.view.SetExtendedView(true);
    CMoveListView* list = late.view.findChild<CMoveListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(RowTexts(*list), (std::vector<std::string>{"1. e4", "Best by test", "1... e5", "2. Nf3"}));
    EXPECT_EQ(list->ShownRow(), 0);
    EXPECT_EQ(list->ShownRow(), early.view.MoveListControl()->ShownRow());
    EXPECT_EQ(list->currentIndex().row(), 0) << "the keyboard starts from the move shown";
    EXPECT_EQ(late.view.CommentBox()->toPlainText(), "Best by test");
    EXPECT_EQ(early.view.CommentBox()->toPlainText(), "Best by test");

    // Back to the normal view and on: the list made stays the list, and follows the game.
    late.view.SetExtendedView(false);
    late.view.RedoCommand();
    late.view.RedoCommand();
    EXPECT_EQ(list->ShownRow(), 3);
    EXPECT_FALSE(list->isVisibleTo(&late.view));
}

TEST(BoardDrawing, TheCommentBoxShowsTheCurrentMovesCommentAndAddStoresIt) {
    ViewHarness h;
    h.view.SetExtendedView(true);
    h.view.AddCommentCommand();
    EXPECT_EQ(h.prompts.LastStatus(0), "Move history not found");
    h.Drag("e2", "e4");
    h.view.CommentBox()->setPlainText("King's pawn\nopening\r\nagain");
    h.view.AddCommentCommand();
    EXPECT_EQ(h.Game().Record(0).comment, "King's pawn opening again");
    EXPECT_EQ(h.prompts.LastStatus(0), "Comment set to recent played move");
    EXPECT_EQ(RowTexts(*h.view.MoveListControl()), (std::vector<std::string>{"1. e4", "King's pawn opening again"}))
        << "the list shows it at once";
    h.Drag("e7", "e5");
    EXPECT_EQ(h.view.CommentBox()->toPlainText(), "") << "the new move has no comment";
    h.view.UndoCommand();
    EXPECT_EQ(h.view.CommentBox()->toPlainText(), "King's pawn opening again");
    // Text typed and not yet added survives a redraw of the same position.
    h.view.CommentBox()->setPlainText("draft");
    h.view.Redraw();
    EXPECT_EQ(h.view.CommentBox()->toPlainText(), "draft");
}

TEST(BoardDrawing, TheConversionScreenReplacesTheBoard) {
    ViewHarness h;
    h.view.SetExtendedView(true);
    h.view.SetConversionProgress(true, 3, 12);
    QImage image = h.Grab();
    EXPECT_EQ(image.pixelColor(200, 100), Qt::white);
    EXPECT_TRUE(HasColor(image, QRect(10, 150, 300, 14), Qt::black));
    EXPECT_FALSE(h.view.MoveListControl()->isVisibleTo(&h.view));
    h.view.SetConversionProgress(false, 0, 0);
    image = h.Grab();
    EXPECT_EQ(image.pixelColor(SquareArea(h, "a8").topLeft() + QPoint(2, 2)), kLight);
    EXPECT_TRUE(h.view.MoveListControl()->isVisibleTo(&h.view));
}

}  // namespace
}  // namespace quendric::test
