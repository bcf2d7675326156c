#include "view/BoardRenderer.h"

#include "view/BoardMarksPainter.h"
#include "view/CanvasDrawing.h"
#include "view/FontGlyphs.h"
#include "view/PieceOutlines.h"
#include "view/PiecePictures.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>

namespace quendric {

namespace {

const BoardStyle kDefaultStyle;
// A piece picture's box inside its square, for 40-pixel squares.
constexpr int kPictureInset = 7;
constexpr int kPictureSize = 25;
// The extended view's outer frame has always ended a pixel left of and a pixel below the
// normal view's.
constexpr int kExtendedOuterRight = -1;
constexpr int kExtendedOuterBottom = 1;
// Its bottom letters stood a pixel lower.
constexpr int kExtendedBottomLabels = 1;

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// A width given for 40-pixel squares, scaled to the square and rounded, never below itself.
int ScaledWidth(int atFirstSize, int squareSize) {
    return std::max(atFirstSize, (atFirstSize * squareSize + board_geometry::kSquareSize / 2) / board_geometry::kSquareSize);
}

// The board's first size: 40-pixel squares on a screen that shows one pixel a pixel. The one-bit
// pictures are drawn as they are there, and the labels and font glyphs keep the places they have
// always had; any other size draws the outlines, which stay sharp, and centres the texts.
bool AtFirstSize(const QPainter& painter, int squareSize) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    return squareSize == board_geometry::kSquareSize && ratio == 1.0;
}

int PictureInset(int squareSize) { return kPictureInset * squareSize / board_geometry::kSquareSize; }
int PictureSize(int squareSize) { return kPictureSize * squareSize / board_geometry::kSquareSize; }

// Draws a text of the painter's font centred at (x, y) on its cell's background: across, the
// middle of its ink; down, the middle of its ink (inkDown) or of its cell, so that the letters of
// a row share their baseline.
void DrawCentredText(QPainter& painter, qreal x, qreal y, const QString& text, const QColor& background, bool inkDown) {
    const QFontMetricsF metrics(painter.font());
    const QRectF ink = metrics.tightBoundingRect(text);
    // The ink is measured from the baseline; the cell's top is an ascent above it.
    const qreal baseline = inkDown ? y - ink.center().y() : y - metrics.height() / 2 + metrics.ascent();
    const int top = qRound(baseline) - QFontMetrics(painter.font()).ascent();
    DrawCellText(painter, qRound(x - ink.center().x()), top, text, background);
}

}  // namespace

BoardRenderer::BoardRenderer(QPainter& painter, const ChessGame& game, const BoardScene& scene)
    : m_painter(painter),
      m_game(game),
      m_scene(scene),
      m_style(scene.style != nullptr ? *scene.style : kDefaultStyle),
      m_dragBackground(colors::kBackground) {}

void BoardRenderer::DrawCanvas() {
    m_painter.fillRect(0, 0, m_scene.width, m_scene.height, colors::kBackground);
    DrawFrames();
    DrawSquares();
    if (m_scene.marks != nullptr) DrawBoardMarks(m_painter, *m_scene.marks, m_scene.turned, m_scene.geometry);
    DrawLabels();
    DrawKeyCursor();
    DrawLiftedPiece();
}

void BoardRenderer::DrawKeyCursor() {
    if (m_scene.cursorRow < 0 || m_scene.cursorRow > 7 || m_scene.cursorCol < 0 || m_scene.cursorCol > 7) return;
    const int s = m_scene.geometry.SquareSize();
    const QRect area = ToQRect(m_scene.geometry.SquareRect(m_scene.cursorRow, m_scene.cursorCol));
    // A frame inside the square, clear of the last move's frame: three pixels wide on 40-pixel
    // squares.
    const int width = ScaledWidth(3, s);
    const int clear = ScaledWidth(1, s);
    const QRect inner = area.adjusted(clear, clear, -clear, -clear);
    m_painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), width), colors::kKeyCursor);
    m_painter.fillRect(QRect(inner.left(), inner.bottom() - width + 1, inner.width(), width), colors::kKeyCursor);
    m_painter.fillRect(QRect(inner.left(), inner.top(), width, inner.height()), colors::kKeyCursor);
    m_painter.fillRect(QRect(inner.right() - width + 1, inner.top(), width, inner.height()), colors::kKeyCursor);
}

void BoardRenderer::DrawConversion() {
    m_painter.fillRect(0, 0, m_scene.width, m_scene.height, Qt::white);
    m_painter.setFont(CanvasFont());
    DrawCellText(m_painter, 10, 150,
                 QStringLiteral("Chess format convertion is in progress. This will take several minutes, please wait!"),
                 Qt::white);
    DrawCellText(m_painter, 10, 180,
                 QStringLiteral("Converting %1/%2 game").arg(m_scene.convertingGame).arg(m_scene.convertingTotal),
                 Qt::white);
}

void BoardRenderer::DrawFrames() {
    // Round the board as it is drawn: the outer frame a tenth of a square in from the margin's
    // edge, the inner one 9/40 of a square outside the squares (4 and 21 pixels at 40 pixels).
    const BoardGeometry& g = m_scene.geometry;
    const int s = g.SquareSize();
    const int extent = g.Extent();
    const int outer = s / 10;
    const int inner = g.Origin() - s * 9 / 40;
    const int outerRight = m_scene.extended ? kExtendedOuterRight : 0;
    const int outerBottom = m_scene.extended ? kExtendedOuterBottom : 0;
    DrawFramedRect(m_painter, outer, outer, extent - outer + outerRight, extent - outer + outerBottom,
                   colors::kOuterFrame);
    DrawFramedRect(m_painter, inner, inner, extent - inner, extent - inner, colors::kInnerFrame);
}

void BoardRenderer::DrawSquares() {
    const int dragX = (m_scene.drag.rect.left + m_scene.drag.rect.right) / 2;
    const int dragY = (m_scene.drag.rect.top + m_scene.drag.rect.bottom) / 2;
    // Rows and columns as shown; a turned board shows the game's square (7 - r, 7 - c) there.
    const bool turned = m_scene.turned;
    // The last move's frame: one pixel wide on 40-pixel squares.
    const int lastMove = ScaledWidth(1, m_scene.geometry.SquareSize());
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int gameRow = turned ? 7 - r : r;
            const int gameCol = turned ? 7 - c : c;
            const BoardSquare& square = m_game.At(gameRow, gameCol);
            const QRect area = ToQRect(m_scene.geometry.SquareRect(r, c));
            const QColor& color = m_style.SquareColor(BoardStyle::SquareShade(gameRow, gameCol));
            if (m_game.IsLastMoveSquare(gameRow, gameCol)) {
                m_painter.fillRect(area, colors::kLastMove);
                m_painter.fillRect(area.adjusted(lastMove, lastMove, -lastMove, -lastMove), color);
            } else {
                m_painter.fillRect(area, color);
            }
            if (m_scene.drag.set && area.contains(dragX, dragY)) m_dragBackground = color;
            if (BoardStyle::ShowsPieceOn(m_game, gameRow, gameCol) && !DrawPiece(square, area, color)) break;
            if (m_game.IsLearning() && m_game.IsTargetSquare(gameRow, gameCol))
            {
                const int inset = m_scene.geometry.SquareSize() * 15 / 40;
                m_painter.fillRect(area.adjusted(inset, inset, -inset, -inset), colors::kLearningMark);
            }
        }
    }
}

bool BoardRenderer::DrawPiece(const BoardSquare& square, const QRect& area, const QColor& background) {
    if (square.m_nType == kNoPiece) return true;
    if (square.m_nLetter < 1) return false;
    if (m_style.UsesFont()) {
        DrawGlyph(area, square.m_nLetter, background, true);
        return true;
    }
    const int s = m_scene.geometry.SquareSize();
    if (!AtFirstSize(m_painter, s) && PieceOutlines::Instance().Draw(m_painter, QRectF(area), square.m_nLetter))
        return true;
    m_painter.drawImage(area.left() + PictureInset(s), area.top() + PictureInset(s),
                        PiecePictures::Instance().Ink(square.m_nLetter, PictureSize(s)));
    return true;
}

void BoardRenderer::DrawGlyph(const QRect& box, int letter, const QColor& background, bool centred) {
    const int s = m_scene.geometry.SquareSize();
    const QString glyph = FontGlyph(letter);
    if (!AtFirstSize(m_painter, s)) {
        // The glyph grows with the square and stands in the middle of the box.
        m_painter.setFont(m_style.BoardFont(s));
        const QPointF centre = QRectF(box).center();
        DrawCentredText(m_painter, centre.x(), centre.y(), glyph, background, false);
        return;
    }
    m_painter.setFont(m_style.BoardFont());
    const QFontMetrics metrics(m_painter.font());
    const int width = metrics.horizontalAdvance(glyph);
    const int x = centred ? box.left() + (box.width() - width) / 2 : box.left();
    DrawCellText(m_painter, x, box.top(), glyph, background);
}

void BoardRenderer::DrawLabels() {
    if (!m_scene.showLetters && !m_scene.showNumbers) return;
    const BoardGeometry& g = m_scene.geometry;
    const int s = g.SquareSize();
    const bool flipped = m_scene.turned;
    if (AtFirstSize(m_painter, s)) {
        // The places they have always had: a quarter of a square in from the left of the file and
        // the top of the rank.
        const int first = g.Origin() + s / 4;
        const int bottomY = g.Extent() - 21 + (m_scene.extended ? kExtendedBottomLabels : 0);
        const int rightX = g.Extent() - 20;
        m_painter.setFont(CanvasFont());
        for (int i = 0; i < 8; ++i) {
            const int at = first + s * i;
            if (m_scene.showLetters) {
                const QString file(QChar(flipped ? 'h' - i : 'a' + i));
                DrawCellText(m_painter, at, 5, file, colors::kLabelBackground);
                DrawCellText(m_painter, at, bottomY, file, colors::kLabelBackground);
            }
            if (m_scene.showNumbers) {
                const QString rank(QChar(flipped ? '1' + i : '8' - i));
                DrawCellText(m_painter, 10, at, rank, colors::kLabelBackground);
                DrawCellText(m_painter, rightX, at, rank, colors::kLabelBackground);
            }
        }
        return;
    }
    // The font grows with the square; each label is centred on its file or rank, and across the
    // band of the outer frame that shows between the two frames' outlines.
    const int extent = g.Extent();
    const int outer = s / 10;
    const int inner = g.Origin() - s * 9 / 40;
    const qreal nearBand = (outer + 1 + inner) / 2.0;
    const qreal farBand = extent - nearBand;
    m_painter.setFont(CanvasFont(std::max(kCanvasFontPixels, qRound(kCanvasFontPixels * s / 40.0))));
    for (int i = 0; i < 8; ++i) {
        const qreal middle = g.Origin() + s * i + s / 2.0;
        if (m_scene.showLetters) {
            const QString file(QChar(flipped ? 'h' - i : 'a' + i));
            DrawCentredText(m_painter, middle, nearBand, file, colors::kLabelBackground, false);
            DrawCentredText(m_painter, middle, farBand, file, colors::kLabelBackground, false);
        }
        if (m_scene.showNumbers) {
            const QString rank(QChar(flipped ? '1' + i : '8' - i));
            DrawCentredText(m_painter, nearBand, middle, rank, colors::kLabelBackground, true);
            DrawCentredText(m_painter, farBand, middle, rank, colors::kLabelBackground, true);
        }
    }
}

void BoardRenderer::DrawLiftedPiece() {
    if (!m_game.IsLifted() || !m_scene.drag.set) return;
    if (m_game.LiftedRow() < 0 || m_game.LiftedCol() < 0 || m_game.LiftedRow() > 7 || m_game.LiftedCol() > 7) return;
    const BoardSquare& from = m_game.At(m_game.LiftedRow(), m_game.LiftedCol());
    if (from.m_nLetter < 0) return;
    const QRect drag = ToQRect(m_scene.drag.rect);
    const int s = m_scene.geometry.SquareSize();
    // Where the mouse holds the piece.
    const QPointF centre((drag.left() + drag.right() + 1) / 2.0, (drag.top() + drag.bottom() + 1) / 2.0);
    if (m_style.UsesFont()) {
        // Off the first size the glyph is centred in a square's box round the mouse, as on its square.
        const QRect square(qRound(centre.x() - s / 2.0), qRound(centre.y() - s / 2.0), s, s);
        DrawGlyph(AtFirstSize(m_painter, s) ? drag : square, from.m_nLetter, m_dragBackground, false);
        return;
    }
    const int size = PictureSize(s);
    const QRect box(drag.left() + PictureInset(s), drag.top() + PictureInset(s), size, size);
    if (!AtFirstSize(m_painter, s) && PieceOutlines::Instance().HasOutline(from.m_nLetter)) {
        // The figure a square high.
        PieceOutlines::Instance().Draw(m_painter, QRectF(centre.x() - s / 2.0, centre.y() - s / 2.0, s, s), from.m_nLetter);
        return;
    }
    m_painter.fillRect(box, m_dragBackground);
    m_painter.drawImage(box.topLeft(), PiecePictures::Instance().Ink(from.m_nLetter, size));
}

}  // namespace quendric
