/*
 * Paints the two side panels as fresh images and keeps nothing between calls. Positions and text
 * sizes are written for scale 1 and multiplied by the scale, while the device pixel ratio is dealt
 * with once, in EmptyPanel. Lost pieces go into a grid eight columns wide, as font glyphs if the
 * style uses a font, otherwise as outlines or one-bit pictures.
 */
#include "view/SidePanelRenderer.h"

#include "view/CanvasDrawing.h"
#include "view/FontGlyphs.h"
#include "view/PieceOutlines.h"
#include "view/PiecePictures.h"

#include <QPainter>

namespace quendric {

namespace {

constexpr int kCellSize = 25;

QImage EmptyPanel(const SidePanelRenderer::Size& size) {
    // At ratio 2 a 240 x 100 panel holds 480 x 200 pixels; with the ratio set on the image,
    // painters still use 240 x 100 coordinates.
    QImage panel(size.pixels * size.ratio, QImage::Format_RGB32);
    panel.setDevicePixelRatio(size.ratio);
    panel.fill(colors::kPanelPicture);
    return panel;
}

// The panels' texts in the canvas's font, grown with the view.
QFont PanelFont(qreal scale) {
    QFont font = CanvasFont();
    if (scale != 1) font.setPixelSize(qRound(font.pixelSize() * scale));
    return font;
}

int At(int length, qreal scale) { return qRound(length * scale); }

}  // namespace

QImage SidePanelRenderer::Header(const QString& whiteName, const QString& blackName, const Size& size) {
    QImage panel = EmptyPanel(size);
    QPainter painter(&panel);
    painter.setFont(PanelFont(size.scale));
    const int x = At(1, size.scale);
    DrawCellText(painter, x, At(10, size.scale), QStringLiteral("White:--  ") + whiteName, colors::kLabelBackground);
    DrawCellText(painter, x, At(30, size.scale), QStringLiteral("Black:--  ") + blackName, colors::kLabelBackground);
    DrawCellText(painter, x, At(60, size.scale), QStringLiteral("Move history:--"), colors::kLabelBackground);
    return panel;
}

QImage SidePanelRenderer::LostPieces(const std::vector<PieceCode>& lost, bool flipped, const BoardStyle& style,
                                     const Size& size) {
    QImage panel = EmptyPanel(size);
    QPainter painter(&panel);
    const qreal scale = size.scale;
    painter.setFont(PanelFont(scale));
    DrawCellText(painter, At(1, scale), At(1, scale), QStringLiteral("Lost pieces:--"), colors::kLabelBackground);
    QFont glyphFont(style.fontFaceName);
    glyphFont.setPointSizeF(20 * scale);
    // The one-bit pictures only where they show as they are; any other size draws the outlines,
    // which stay sharp.
    const bool pictures = scale == 1 && size.ratio == 1;
    const qreal cell = kCellSize * scale;
    int placed[3] = {0, 0, 0};  // by colour code
    for (const PieceCode& piece : lost) {
        // Other colour codes are skipped before they can index placed or take up a cell.
        if (piece.color != kWhite && piece.color != kBlack) continue;
        // True for White on a normal board and for Black on a turned one.
        const bool firstRows = (piece.color == kWhite) != flipped;
        const int n = placed[piece.color]++;
        // Black's tenth piece on a normal board has n = 9, so row 3 and column 1; at scale 1 its
        // box starts at (31, 96).
        const int row = (firstRows ? 0 : 2) + n / 8;
        const QRectF box((27 * (n % 8) + 4) * scale, (27 * row + 15) * scale, cell, cell);
        if (style.UsesFont()) {
            painter.setFont(glyphFont);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, FontGlyph(piece.letter));
        } else if (pictures || !PieceOutlines::Instance().Draw(painter, box, piece.letter)) {
            // Also the fallback when Draw returns false, having painted nothing.
            painter.drawImage(box.topLeft(), PiecePictures::Instance().Ink(piece.letter, qRound(cell)));
        }
    }
    return panel;
}

}  // namespace quendric
