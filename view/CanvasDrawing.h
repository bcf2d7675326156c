#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

namespace quendric {

// The font of the canvas's labels and panel texts: 12 pixels high for the board's first size; the
// board's labels grow with its squares.
constexpr int kCanvasFontPixels = 12;
QFont CanvasFont(int pixelSize = kCanvasFontPixels);
// A rectangle from (left, top) up to but not including (right, bottom), filled and outlined
// with one black pixel.
void DrawFramedRect(QPainter& painter, int left, int top, int right, int bottom, const QColor& fill);
// Text whose cell has its top-left corner at (x, y), on an opaque background.
void DrawCellText(QPainter& painter, int x, int y, const QString& text, const QColor& background);

}  // namespace quendric
