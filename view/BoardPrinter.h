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
    static void PrintPage(QPainter& painter, const QRect& page, const ChessGame& game, const BoardStyle& style);
};

}  // namespace quendric
