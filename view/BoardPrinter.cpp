/*
 * Paints the board as a square as wide as the page, in three passes: the two frames, the squares
 * with their pieces, then the file and rank labels. All sizes come from one unit, a tenth of the
 * page's width, so eight squares leave a unit of margin at either side.
 */
#include "view/BoardPrinter.h"

#include "view/CanvasDrawing.h"
#include "view/PiecePictures.h"

namespace quendric {

void BoardPrinter::PrintPage(QPainter& painter, const QRect& page, const ChessGame& game, const BoardStyle& style,
                             bool flipped) {
    // QRect::right() is one less than left plus width, so the edge is computed here. A page 600
    // wide from 0 gives s = 60 and c = 45: the inner frame runs from 45 to 555 round squares from
    // 60 to 540.
    const int left = page.left();
    const int top = page.top();
    const int right = page.left() + page.width();
    const int s = (right - left) / 10;
    const int c = 3 * s / 4;
    // The board is a square as wide as the page.
    DrawFramedRect(painter, left, top, right, right, colors::kOuterFrame);
    DrawFramedRect(painter, left + c, top + c, right - c, right - c, colors::kInnerFrame);

    // Two thirds of a square, with the s / 6 inset below, centres the picture: 40 pixels inset by
    // 10 when s is 60.
    const int pictureSize = static_cast<int>(s * 0.6666666666666666);
    for (int r = 0; r < 8; ++r) {
        for (int col = 0; col < 8; ++col) {
            // r and col are places on paper; the shade, the piece and the lifted-piece test all
            // need the game's own square.
            const int gameRow = flipped ? 7 - r : r;
            const int gameCol = flipped ? 7 - col : col;
            const BoardSquare& square = game.At(gameRow, gameCol);
            const QRect area(s * (col + 1), s * (r + 1), s, s);
            painter.fillRect(area, style.SquareColor(BoardStyle::SquareShade(gameRow, gameCol)));
            // A piece without a letter leaves its square bare and the row goes on, whereas
            // BoardRenderer ends the row there.
            if (square.m_nType == kNoPiece || !BoardStyle::ShowsPieceOn(game, gameRow, gameCol) ||
                square.m_nLetter < 1)
                continue;
            painter.drawImage(area.left() + s / 6, area.top() + s / 6,
                              PiecePictures::Instance().Ink(square.m_nLetter, pictureSize));
        }
    }

    for (int i = 0; i < 8; ++i) {
        const int at = s * (i + 1);
        const QString file(QChar(flipped ? 'h' - i : 'a' + i));
        const QString rank(QChar(flipped ? '1' + i : '8' - i));
        if (flipped) {
            DrawCellText(painter, at, 2 * s / 3, file, colors::kLabelBackground);
            DrawCellText(painter, at, right - 2 * s / 3, file, colors::kLabelBackground);
        } else {
            DrawCellText(painter, at + 10, s / 3, file, colors::kLabelBackground);
            DrawCellText(painter, at + 10, right - 2 * s / 3, file, colors::kLabelBackground);
        }
        DrawCellText(painter, s / 3, at, rank, colors::kLabelBackground);
        DrawCellText(painter, right - 2 * s / 3, at, rank, colors::kLabelBackground);
    }
}

}  // namespace quendric
