#include "view/BoardRenderer.h"

#include "view/BoardMarksPainter.h"
#include "view/CanvasDrawing.h"
#include "view/FontGlyphs.h"
#include "view/PieceOutlines.h"
#include "view/PiecePictures.h"

#include <QFontMetrics>

namespace quendric {

namespace {

const BoardStyle kDefaultStyle;
constexpr int kPictureInset = 7;

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The one-bit pictures are drawn as they are only on 40-pixel squares of a screen that shows
// one pixel a pixel; any other size draws the outlines, which stay sharp.
bool DrawsPictures(const QPainter& painter, int squareSize) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    return squareSize == board_geometry::kSquareSize && ratio == 1.0;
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
    const QRect area = ToQRect(m_scene.geometry.SquareRect(m_scene.cursorRow, m_scene.cursorCol));
    // A frame three pixels wide inside the square, clear of the last move's one-pixel frame.
    constexpr int kWidth = 3;
    const QRect inner = area.adjusted(1, 1, -1, -1);
    m_painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), kWidth), colors::kKeyCursor);
    m_painter.fillRect(QRect(inner.left(), inner.bottom() - kWidth + 1, inner.width(), kWidth), colors::kKeyCursor);
    m_painter.fillRect(QRect(inner.left(), inner.top(), kWidth, inner.height()), colors::kKeyCursor);
    m_painter.fillRect(QRect(inner.right() - kWidth + 1, inner.top(), kWidth, inner.height()), colors::kKeyCursor);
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
    const int w = m_scene.width;
    const int h = m_scene.height;
    if (m_scene.extended) {
        DrawFramedRect(m_painter, 4, 4, w - 225, h - 48, colors::kOuterFrame);
        DrawFramedRect(m_painter, 21, 21, w - 241, h - 66, colors::kInnerFrame);
        return;
    }
    // Round the board as it is drawn: the outer frame a tenth of a square in from the margin's
    // edge, the inner one 9/40 of a square outside the squares (4 and 21 pixels at 40 pixels).
    const BoardGeometry& g = m_scene.geometry;
    const int s = g.SquareSize();
    const int extent = g.Extent();
    const int outer = s / 10;
    const int inner = g.Origin() - s * 9 / 40;
    DrawFramedRect(m_painter, outer, outer, extent - outer, extent - outer, colors::kOuterFrame);
    DrawFramedRect(m_painter, inner, inner, extent - inner, extent - inner, colors::kInnerFrame);
}

void BoardRenderer::DrawSquares() {
    const int dragX = (m_scene.drag.rect.left + m_scene.drag.rect.right) / 2;
    const int dragY = (m_scene.drag.rect.top + m_scene.drag.rect.bottom) / 2;
    // Rows and columns as shown; a turned board shows the game's square (7 - r, 7 - c) there.
    const bool turned = m_scene.turned;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int gameRow = turned ? 7 - r : r;
            const int gameCol = turned ? 7 - c : c;
            const BoardSquare& square = m_game.At(gameRow, gameCol);
            const QRect area = ToQRect(m_scene.geometry.SquareRect(r, c));
            const QColor& color = m_style.SquareColor(BoardStyle::SquareShade(gameRow, gameCol));
            if (m_game.IsLastMoveSquare(gameRow, gameCol)) {
                m_painter.fillRect(area, colors::kLastMove);
                m_painter.fillRect(area.adjusted(1, 1, -1, -1), color);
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
    if (!DrawsPictures(m_painter, m_scene.geometry.SquareSize()) &&
        PieceOutlines::Instance().Draw(m_painter, QRectF(area), square.m_nLetter))
        return true;
    const int size = m_scene.geometry.SquareSize() - 15;
    m_painter.drawImage(area.left() + kPictureInset, area.top() + kPictureInset,
                        PiecePictures::Instance().Ink(square.m_nLetter, size));
    return true;
}

void BoardRenderer::DrawGlyph(const QRect& box, int letter, const QColor& background, bool centred) {
    m_painter.setFont(m_style.BoardFont());
    const QString glyph = FontGlyph(letter);
    const QFontMetrics metrics(m_painter.font());
    const int width = metrics.horizontalAdvance(glyph);
    const int x = centred ? box.left() + (box.width() - width) / 2 : box.left();
    DrawCellText(m_painter, x, box.top(), glyph, background);
}

void BoardRenderer::DrawLabels() {
    const BoardGeometry& g = m_scene.geometry;
    const int s = g.SquareSize();
    const int first = g.Origin() + s / 4;
    const bool flipped = m_scene.turned;
    // In the margins, at the places they have at 40 pixels scaled with the square.
    const int topY = 5 * s / 40;
    const int leftX = 10 * s / 40;
    const int bottomY = m_scene.extended ? m_scene.height - 65 : g.Extent() - 21 * s / 40;
    const int rightX = m_scene.extended ? m_scene.width - 240 : g.Extent() - 20 * s / 40;
    m_painter.setFont(CanvasFont());
    for (int i = 0; i < 8; ++i) {
        const int at = first + s * i;
        if (m_scene.showLetters) {
            const QString file(QChar(flipped ? 'h' - i : 'a' + i));
            DrawCellText(m_painter, at, topY, file, colors::kLabelBackground);
            DrawCellText(m_painter, at, bottomY, file, colors::kLabelBackground);
        }
        if (m_scene.showNumbers) {
            const QString rank(QChar(flipped ? '1' + i : '8' - i));
            DrawCellText(m_painter, leftX, at, rank, colors::kLabelBackground);
            DrawCellText(m_painter, rightX, at, rank, colors::kLabelBackground);
        }
    }
}

void BoardRenderer::DrawLiftedPiece() {
    if (!m_game.IsLifted() || !m_scene.drag.set) return;
    if (m_game.LiftedRow() < 0 || m_game.LiftedCol() < 0 || m_game.LiftedRow() > 7 || m_game.LiftedCol() > 7) return;
    const BoardSquare& from = m_game.At(m_game.LiftedRow(), m_game.LiftedCol());
    if (from.m_nLetter < 0) return;
    const QRect drag = ToQRect(m_scene.drag.rect);
    if (m_style.UsesFont()) {
        DrawGlyph(drag, from.m_nLetter, m_dragBackground, false);
        return;
    }
    const int size = m_scene.geometry.SquareSize() - 15;
    const QRect box(drag.left() + kPictureInset, drag.top() + kPictureInset, size, size);
    if (!DrawsPictures(m_painter, m_scene.geometry.SquareSize()) && PieceOutlines::Instance().HasOutline(from.m_nLetter)) {
        // The figure a square high, centred where the mouse holds it.
        const int s = m_scene.geometry.SquareSize();
        const QPointF centre((drag.left() + drag.right() + 1) / 2.0, (drag.top() + drag.bottom() + 1) / 2.0);
        PieceOutlines::Instance().Draw(m_painter, QRectF(centre.x() - s / 2.0, centre.y() - s / 2.0, s, s), from.m_nLetter);
        return;
    }
    m_painter.fillRect(box, m_dragBackground);
    m_painter.drawImage(box.topLeft(), PiecePictures::Instance().Ink(from.m_nLetter, size));
}

}  // namespace quendric
