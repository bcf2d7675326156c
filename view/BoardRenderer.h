#pragma once

#include "core/ChessGame.h"
#include "view/BoardScene.h"

#include <QColor>
#include <QPainter>

namespace quendric {

// Draws the board canvas from the game state: the frames, the squares with their pieces, the
// last-move frame, the Learning marks, the coordinate labels and the lifted piece. All of them
// follow the scene's geometry, in the normal and the extended view alike; at the first size
// (40-pixel squares, one pixel a pixel) they keep the pixels they have always had.
class BoardRenderer {
public:
    BoardRenderer(QPainter& painter, const ChessGame& game, const BoardScene& scene);

    void DrawCanvas();
    // The screen shown while game files are converted.
    void DrawConversion();

private:
    void DrawFrames();
    void DrawSquares();
    // False when the square's piece is broken (a type without a letter): its row stops there.
    bool DrawPiece(const BoardSquare& square, const QRect& area, const QColor& background);
    void DrawLabels();
    void DrawLiftedPiece();
    void DrawKeyCursor();
    // A piece of the font board in the box; at the first size from the box's top, centred across
    // or at its left, and at any other size grown with the square and centred both ways.
    void DrawGlyph(const QRect& box, int letter, const QColor& background, bool centred);

    QPainter& m_painter;
    const ChessGame& m_game;
    const BoardScene& m_scene;
    const BoardStyle& m_style;
    QColor m_dragBackground;
};

}  // namespace quendric
