#pragma once

#include "core/ChessGame.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace quendric {

// How the board is drawn: the user's square colours and the piece drawing mode, as the
// Preferences hold them.
struct BoardStyle {
    static constexpr int kPictureBoard = 1;
    static constexpr int kFontBoard = 2;

    QColor lightColor{192, 192, 192};
    QColor darkColor{64, 128, 128};
    int boardMode = kPictureBoard;
    QString fontFaceName;
    int fontSize = 0;  // points, for 40-pixel squares
    static constexpr int kFontSquareSize = 40;

    bool UsesFont() const { return boardMode == kFontBoard; }
    // The chess font for squares of that many pixels: the size set is the one for 40-pixel
    // squares, and the glyphs grow with the squares.
    QFont BoardFont(int squareSize = kFontSquareSize) const {
        QFont font(fontFaceName);
        if (squareSize == kFontSquareSize) {
            if (fontSize > 0) font.setPointSize(fontSize);
        } else {
            const qreal points = fontSize > 0 ? fontSize : font.pointSizeF();
            if (points > 0) font.setPointSizeF(points * squareSize / kFontSquareSize);
        }
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }
    const QColor& SquareColor(int shade) const { return shade == 2 ? lightColor : darkColor; }
    // The shade of a square of the game (2 light, 1 dark); a1 is dark whichever way it is shown.
    static int SquareShade(int row, int col) { return (row + col) % 2 == 0 ? 2 : 1; }
    // Whether the piece on the game's square is drawn: the piece in the hand is drawn under the
    // mouse instead.
    static bool ShowsPieceOn(const ChessGame& game, int row, int col) {
        return !(game.IsLifted() && game.LiftedRow() == row && game.LiftedCol() == col);
    }
};

// The fixed colours of the view.
namespace colors {
const QColor kBackground(216, 207, 169);
const QColor kOuterFrame(192, 192, 192);
const QColor kInnerFrame(205, 177, 207);
const QColor kLastMove(0, 0, 255);
const QColor kLearningMark(255, 0, 0);
const QColor kLabelBackground(192, 192, 192);
const QColor kPanelPicture(224, 218, 190);
const QColor kKeyCursor(255, 128, 0);
}  // namespace colors

}  // namespace quendric
