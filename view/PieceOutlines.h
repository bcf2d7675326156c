#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRect>

namespace quendric {

// The pieces as outlines that keep sharp edges at any size: the solid chess figures of a
// scalable font, turned into paths once. White pieces are filled white and Black ones black,
// both edged in black. Used where the one-bit pictures would have to be stretched.
class PieceOutlines {
public:
    static const PieceOutlines& Instance();

    // The piece letter ('K' ... 'p') has an outline: false for other letters, or when no font on
    // this system carries the chess figures.
    bool HasOutline(int letter) const;
    // Draws the piece centred in the square, its tallest figure four fifths of the square high.
    // False when it has no outline (nothing is drawn).
    bool Draw(QPainter& painter, const QRectF& square, int letter) const;

private:
    PieceOutlines();

    // One path a figure (king, queen, rook, bishop, knight, pawn), in font units.
    QPainterPath m_paths[6];
    // The height of the tallest figure, to which all are scaled alike.
    qreal m_tallest = 0;
};

}  // namespace quendric
