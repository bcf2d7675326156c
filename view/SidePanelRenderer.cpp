#include "view/SidePanelRenderer.h"

#include "view/CanvasDrawing.h"
#include "view/FontGlyphs.h"
#include "view/PiecePictures.h"

#include <QPainter>

namespace quendric {

namespace {

constexpr int kCellSize = 25;

}  // namespace

QImage SidePanelRenderer::Header(const QString& whiteName, const QString& blackName) {
    QImage panel(kPanelWidth, kHeaderHeight, QImage::Format_RGB32);
    panel.fill(colors::kPanelPicture);
    QPainter painter(&panel);
    painter.setFont(CanvasFont());
    DrawCellText(painter, 1, 10, QStringLiteral("White:--  ") + whiteName, colors::kLabelBackground);
    DrawCellText(painter, 1, 30, QStringLiteral("Black:--  ") + blackName, colors::kLabelBackground);
    DrawCellText(painter, 1, 60, QStringLiteral("Move history:--"), colors::kLabelBackground);
    return panel;
}

QImage SidePanelRenderer::LostPieces(const std::vector<PieceCode>& lost, bool flipped, const BoardStyle& style) {
    QImage panel(kPanelWidth, kLostPiecesHeight, QImage::Format_RGB32);
    panel.fill(colors::kPanelPicture);
    QPainter painter(&panel);
    painter.setFont(CanvasFont());
    DrawCellText(painter, 1, 1, QStringLiteral("Lost pieces:--"), colors::kLabelBackground);
    QFont glyphFont(style.fontFaceName);
    glyphFont.setPointSize(20);
    int placed[3] = {0, 0, 0};  // by colour code
    for (const PieceCode& piece : lost) {
        if (piece.color != kWhite && piece.color != kBlack) continue;
        const bool firstRows = (piece.color == kWhite) != flipped;
        const int n = placed[piece.color]++;
        const int row = (firstRows ? 0 : 2) + n / 8;
        const int x = 27 * (n % 8) + 4;
        const int y = 27 * row + 15;
        if (style.UsesFont()) {
            painter.setFont(glyphFont);
            painter.setPen(Qt::black);
            painter.drawText(QRect(x, y, kCellSize, kCellSize), Qt::AlignCenter, FontGlyph(piece.letter));
        } else {
            painter.drawImage(x, y, PiecePictures::Instance().Ink(piece.letter, kCellSize));
        }
    }
    return panel;
}

}  // namespace quendric
