/*
 * Draws the score after each half-move as a light area over a dark ground and turns a left click
 * into the index of a half-move. The helpers in evalgraph do all the mapping between indexes,
 * scores and pixels, so painting and clicking share the same slots. The setters store their values
 * and ask for a repaint. A click only emits moveClicked: the marker stays put until SetCurrentMove
 * is called.
 */
#include "view/CEvaluationGraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quendric {

namespace evalgraph {

int GraphX(int index, int count, int width) {
    if (count <= 0 || width <= 0) return 0;
    // An index out of range lands on the nearest end slot. The sums run in 64 bits so that the
    // products can't overflow an int.
    const std::int64_t i = std::clamp(index, 0, count - 1);
    // With 4 points on 100 pixels, index 0 gives 1 * 100 / 8 = 12 and index 3 gives 7 * 100 / 8 =
    // 87.
    return static_cast<int>((2 * i + 1) * width / (2 * static_cast<std::int64_t>(count)));
}

int GraphIndexAt(int x, int count, int width) {
    if (count <= 0 || width <= 0) return -1;
    // The pixel's middle decides, so that each point's own pixel picks it.
    const std::int64_t clampedX = std::clamp(x, 0, width - 1);
    // With 4 points on 100 pixels, x = 24 gives 49 * 4 / 200 = 0 and x = 25 gives 51 * 4 / 200 =
    // 1. Clamping x first keeps the result below count.
    return static_cast<int>((2 * clampedX + 1) * count / (2 * static_cast<std::int64_t>(width)));
}

int GraphY(double pawns, int height) {
    if (height <= 1) return 0;
    // Clamping would let a NaN through, and rounding it has no defined result, so it is tested
    // first. Infinities clamp to the edges.
    const double p = std::isnan(pawns) ? 0.0 : std::clamp(pawns, -kClampPawns, kClampPawns);
    return static_cast<int>(std::lround((kClampPawns - p) / (2 * kClampPawns) * (height - 1)));
}

}  // namespace evalgraph

using namespace evalgraph;

CEvaluationGraph::CEvaluationGraph(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Evaluation graph"));
    setToolTip(tr("The score after each move, White up. Click to go to a move."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CEvaluationGraph::SetScores(std::vector<std::optional<double>> pawnsAfterMove) {
    // A score that is not a number is as good as none.
    for (std::optional<double>& score : pawnsAfterMove)
        if (score && std::isnan(*score)) score.reset();
    m_scores = std::move(pawnsAfterMove);
    update();
}

void CEvaluationGraph::SetCurrentMove(int index) {
    if (index == m_currentMove) return;
    m_currentMove = index;
    update();
}

QSize CEvaluationGraph::sizeHint() const { return {220, 90}; }

QSize CEvaluationGraph::minimumSizeHint() const { return {60, 30}; }

void CEvaluationGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int count = static_cast<int>(m_scores.size());
    painter.fillRect(rect(), kBlackShare);

    // White's share: from the bottom up to the curve through the known scores.
    QPainterPath area;
    // The outline starts and ends in the bottom corners, so the filled part is what lies under the
    // curve.
    area.moveTo(0, h);
    bool any = false;
    int lastY = GraphY(0.0, h);
    for (int i = 0; i < count; ++i) {
        if (!m_scores[i]) continue;
        const int x = GraphX(i, count, w);
        const int y = GraphY(*m_scores[i], h);
        if (!any) area.lineTo(0, y);
        area.lineTo(x, y);
        any = true;
        lastY = y;
    }
    // With no known score the area still gets its left edge, at the height of 0, and fills the
    // lower half.
    if (!any) area.lineTo(0, lastY);
    area.lineTo(w, lastY);
    area.lineTo(w, h);
    area.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(area, kWhiteShare);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(kZeroLine);
    const int zeroY = GraphY(0.0, h);
    painter.drawLine(0, zeroY, w - 1, zeroY);

    // SetScores leaves the current move alone, so the index may lie past a shorter list; then no
    // marker is drawn.
    if (m_currentMove >= 0 && m_currentMove < count) {
        const int x = GraphX(m_currentMove, count, w);
        painter.setPen(kCurrentMoveLine);
        painter.drawLine(x, 0, x, h - 1);
    }
}

void CEvaluationGraph::mousePressEvent(QMouseEvent* event) {
    const int index = GraphIndexAt(static_cast<int>(event->position().x()), static_cast<int>(m_scores.size()), width());
    if (event->button() == Qt::LeftButton && index >= 0) {
        event->accept();
        emit moveClicked(index);
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace quendric
