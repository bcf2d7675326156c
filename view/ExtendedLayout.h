#pragma once

#include "view/BoardGeometry.h"

#include <QRect>
#include <QtGlobal>

namespace quendric {

// Where the extended view puts its parts at a size. Everything follows one scale: the board's
// square over the 40 pixels of the first size, so that the first size (600x425) gives the first
// places. The board takes the largest square that leaves room for the side column (5.5 squares)
// and the comment row (9/8 of a square); width to spare widens the side column and height to
// spare heightens the move list and the comment box.
struct ExtendedLayout {
    static constexpr int kFirstWidth = 600;
    static constexpr int kFirstHeight = 425;

    static ExtendedLayout For(int width, int height);
    // The widest the extended view makes use of at that height: more width only adds background.
    static int UsefulWidth(int height);

    // A length of the first size at this one.
    int Scaled(int length) const { return length * board.SquareSize() / board_geometry::kSquareSize; }
    qreal Scale() const { return board.SquareSize() / qreal(board_geometry::kSquareSize); }

    BoardGeometry board;
    QRect canvasShown;  // the part of the canvas shown; the side column sits to its right
    QRect header;       // the players' names over the move list
    QRect moveList;
    QRect lostPieces;
    QRect commentBox;
    QRect addButton;
};

}  // namespace quendric
