#include "view/CanvasDrawing.h"

#include <QFontMetrics>

namespace quendric {

QFont CanvasFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    // Crisp one-colour text, as on the rest of the board.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void DrawFramedRect(QPainter& painter, int left, int top, int right, int bottom, const QColor& fill) {
    if (right <= left || bottom <= top) return;
    const QRect area(left, top, right - left, bottom - top);
    painter.fillRect(area, fill);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen outlines one pixel beyond the rectangle's width; stay inside it.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

void DrawCellText(QPainter& painter, int x, int y, const QString& text, const QColor& background) {
    const QFontMetrics metrics(painter.font());
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(cell, background);
    painter.setPen(Qt::black);
    painter.drawText(x, y + metrics.ascent(), text);
}

}  // namespace quendric
