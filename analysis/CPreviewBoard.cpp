/*
 * Paints a stored copy of a position with Unicode chess symbols, always with White at the bottom.
 */
#include "analysis/CPreviewBoard.h"

#include <QPainter>

namespace quendric {

namespace {

// The chess symbols of Unicode: White's king is U+2654, Black's U+265A.
QString PieceSymbol(Piece piece) {
    // White's pawn is 0x2654 + 5 = 0x2659. Entry 0 is filler, as paintEvent skips empty squares.
    static const int kOffset[] = {0, 5, 4, 3, 2, 1, 0};  // pawn .. king from the king's symbol
    const int base = piece.color() == Color::White ? 0x2654 : 0x265A;
    return QString(QChar(base + kOffset[TypeIndex(piece.type())]));
}

}  // namespace

CPreviewBoard::CPreviewBoard(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Preview board"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CPreviewBoard::SetPosition(const Position& position) {
    m_position = position;
    update();
}

void CPreviewBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Integer division: a side of 176 gives squares of 22 and a font of 17 pixels.
    const int square = std::min(width(), height()) / 8;
    QFont font = painter.font();
    font.setPixelSize(square * 4 / 5);
    painter.setFont(font);
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            // Rank 0 goes to the bottom row, as y grows downwards.
            const QRect cell(file * square, (7 - rank) * square, square, square);
            // File 0, rank 0 (a1) sums to 0 and is dark.
            const bool light = (file + rank) % 2 == 1;
            painter.fillRect(cell, light ? QColor(238, 238, 210) : QColor(118, 150, 86));
            const Piece piece = m_position.At(Square::At(file, rank));
            if (piece.IsNone()) continue;
            painter.setPen(Qt::black);
            painter.drawText(cell, Qt::AlignCenter, PieceSymbol(piece));
        }
    }
}

}  // namespace quendric
