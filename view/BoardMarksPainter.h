#pragma once

// The arrows and coloured squares of the shown move, drawn over the board.

#include "notation/MoveTree.h"
#include "view/BoardGeometry.h"

#include <QColor>
#include <QPainter>

namespace quendric {

// The colour of a mark's letter (R, G, Y or B), seen through: the piece under it stays visible.
QColor MarkColor(char letter, int alpha);

// turned: Black at the bottom, as the board is drawn.
void DrawBoardMarks(QPainter& painter, const MoveMarks& marks, bool turned, const BoardGeometry& geometry = {});

}  // namespace quendric
