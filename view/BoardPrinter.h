#pragma once

#include "core/ChessGame.h"
#include "view/BoardStyle.h"

#include <QPainter>
#include <QRect>

namespace quendric {

// Draws the board on one printed page, scaled to the page's width: a tenth of the width per
// square, the pieces always as pictures.
class BoardPrinter {
public:
    // The board as the view shows it: flipped puts Black at the bottom.
    static void PrintPage(QPainter& painter, const QRect& page, const ChessGame& game, const BoardStyle& style,
                          bool flipped);
};

}  // namespace quendric
