#include "view/ExtendedLayout.h"

#include <algorithm>

namespace quendric {

ExtendedLayout ExtendedLayout::For(int width, int height) {
    width = std::max(width, kFirstWidth);
    height = std::max(height, kFirstHeight);
    // Across: the board with its margins (9.5 squares) and the side column (5.5); down: the
    // board and the comment row (9/8 of a square). Width to spare widens the side column.
    const int square = std::max(board_geometry::kSquareSize, std::min(width / 15, height * 8 / 85));
    ExtendedLayout layout;
    layout.board = BoardGeometry(square * 3 / 4, square);
    const int extent = layout.board.Extent();
    // As in the normal view, the canvas's last three columns are left to the background; the
    // side column begins over the last two of them.
    layout.canvasShown = QRect(0, 0, extent - 3, std::min(height, extent + layout.Scaled(20)));
    const int side = extent - 2;
    const int sideWidth = width - side - 2;
    layout.header = QRect(side, 1, sideWidth, layout.Scaled(77));
    const int lostTop = height - layout.Scaled(125);
    const int listTop = layout.header.bottom() + 1;
    layout.moveList = QRect(side, listTop, sideWidth, lostTop - listTop);
    layout.lostPieces = QRect(side, lostTop, sideWidth, height - lostTop);
    const int buttonWidth = layout.Scaled(51);
    const int buttonLeft = layout.canvasShown.width() - buttonWidth;
    // Height to spare goes to the comment box; the button keeps its own at the top of the row.
    layout.commentBox = QRect(0, extent, buttonLeft - 1, height - extent);
    layout.addButton = QRect(buttonLeft, extent, buttonWidth, std::min(height - extent, layout.Scaled(45)));
    return layout;
}

int ExtendedLayout::UsefulWidth(int height) {
    // The board is as large as the height allows at 24 pixels across for 17 down (15 squares for
    // 85/8).
    return std::max(kFirstWidth, height * 24 / 17);
}

}  // namespace quendric
