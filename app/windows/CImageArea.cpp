/*
 * Keeps a copy of one picture and paints it inside a sunken frame.
 */
#include "app/windows/CImageArea.h"

#include <QPainter>

namespace quendric {

namespace {

// 285 x 236 dialog units of the platform's standard dialog font.
constexpr int kAreaWidth = 428;
constexpr int kAreaHeight = 384;

}  // namespace

CImageArea::CImageArea(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(kAreaWidth, kAreaHeight);
}

void CImageArea::SetImage(const QImage& image) {
    m_image = image;
    // Only asks for a repaint; the drawing happens later in paintEvent.
    update();
}

void CImageArea::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fills the area within the frame, so the picture's proportions are not kept.
    painter.drawImage(contentsRect(), m_image);
}

}  // namespace quendric
