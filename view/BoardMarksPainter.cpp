/*
 * Paints a move's coloured squares and arrows over the board. Squares are filled first, so arrows
 * lie on top of them. Both find their place through ShownRect, which accounts for a turned board
 * and for the current square size.
 */
#include "view/BoardMarksPainter.h"

#include "view/BoardGeometry.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace quendric {

namespace {

// Out of 255, so the board and pieces stay visible through the marks.
constexpr int kSquareAlpha = 110;
constexpr int kArrowAlpha = 170;
// The arrow's sizes for 40-pixel squares; they grow with the squares.
constexpr qreal kArrowWidth = 7.0;
constexpr qreal kHeadLength = 16.0;
constexpr qreal kHeadWidth = 18.0;

// Where a square of the game is drawn: rank 8 on top, unless the board is turned.
QRectF ShownRect(Square square, bool turned, const BoardGeometry& geometry) {
    // e4 is rank 3, file 4 and so row 4, column 4; turned, it is drawn at row 3, column 3.
    int row = 7 - square.rank();
    int col = square.file();
    if (turned) {
        row = 7 - row;
        col = 7 - col;
    }
    const Rect r = geometry.SquareRect(row, col);
    return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void DrawArrow(QPainter& painter, const BoardArrow& arrow, bool turned, const BoardGeometry& geometry) {
    const QPointF from = ShownRect(arrow.from, turned, geometry).center();
    const QPointF to = ShownRect(arrow.to, turned, geometry).center();
    const QLineF line(from, to);
    // An arrow from a square to itself has no direction, and the division below would be by zero.
    if (line.length() < 1.0) return;
    const QPointF along = (to - from) / line.length();
    // The unit vector given a quarter turn, used to spread the head to both sides of the shaft.
    const QPointF across(-along.y(), along.x());
    // 60-pixel squares give 1.5, so the shaft is 10.5 pixels wide.
    const qreal scale = static_cast<qreal>(geometry.SquareSize()) / board_geometry::kSquareSize;
    const qreal headWidth = kHeadWidth * scale;
    const QPointF headBase = to - along * (kHeadLength * scale);
    const QColor color = MarkColor(arrow.color, kArrowAlpha);
    painter.setPen(QPen(color, kArrowWidth * scale, Qt::SolidLine, Qt::FlatCap));
    // The shaft ends where the head begins, and the flat cap adds nothing beyond; an overlap would
    // show as a darker patch in the see-through colour.
    painter.drawLine(from, headBase);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({to, headBase + across * (headWidth / 2), headBase - across * (headWidth / 2)}));
}

}  // namespace

QColor MarkColor(char letter, int alpha) {
    switch (letter) {
    case 'R': return QColor(210, 40, 40, alpha);
    case 'Y': return QColor(235, 200, 0, alpha);
    case 'B': return QColor(40, 90, 230, alpha);
    // Green stands for G and for any other letter.
    default: return QColor(20, 160, 60, alpha);
    }
}

void DrawBoardMarks(QPainter& painter, const MoveMarks& marks, bool turned, const BoardGeometry& geometry) {
    if (marks.arrows.empty() && marks.squares.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const SquareMark& mark : marks.squares) painter.fillRect(ShownRect(mark.square, turned, geometry), MarkColor(mark.color, kSquareAlpha));
    for (const BoardArrow& arrow : marks.arrows) DrawArrow(painter, arrow, turned, geometry);
    // Gives the caller back its pen, brush and render hints.
    painter.restore();
}

}  // namespace quendric
