/*
 * Turns six solid chess figures of a font into paths once, then scales, fills and edges them for
 * whatever square is asked for. The first call of Instance builds the paths and finds the tallest
 * height; later calls only read them. FigureIndex ties a piece letter to its path, so
 * kFigureLetters must keep the code point order the constructor counts through.
 */
#include "view/PieceOutlines.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cctype>

namespace quendric {

namespace {

// The solid figures U+265A (king) to U+265F (pawn), in this order.
constexpr char kFigureLetters[] = "kqrbnp";

int FigureIndex(int letter) {
    // The range test comes first because tolower is defined only for unsigned char values and EOF.
    if (letter <= 0 || letter > 127) return -1;
    const char lower = static_cast<char>(std::tolower(letter));
    for (int i = 0; i < 6; ++i)
        if (kFigureLetters[i] == lower) return i;
    return -1;
}

// A font that has the chess figures: the usual sans-serif families first.
QFont FigureFont() {
    const QString figures = QString(QChar(0x265A)) + QChar(0x265F);
    // Qt substitutes another font for a missing family, so the glyphs themselves are asked for.
    for (const char* family : {"DejaVu Sans", "FreeSerif", "Noto Sans Symbols2", "Symbola"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        if (metrics.inFont(figures.at(0)) && metrics.inFont(figures.at(1))) return font;
    }
    QFont font;
    font.setPixelSize(100);
    return font;
}

}  // namespace

const PieceOutlines& PieceOutlines::Instance() {
    static const PieceOutlines outlines;
    return outlines;
}

PieceOutlines::PieceOutlines() {
    const QFont font = FigureFont();
    for (int i = 0; i < 6; ++i) {
        QPainterPath path;
        path.addText(0, 0, font, QString(QChar(0x265A + i)));
        path.setFillRule(Qt::WindingFill);
        m_paths[i] = path;
        m_tallest = std::max(m_tallest, path.boundingRect().height());
    }
}

bool PieceOutlines::HasOutline(int letter) const {
    const int index = FigureIndex(letter);
    return index >= 0 && !m_paths[index].isEmpty() && m_tallest > 0;
}

bool PieceOutlines::Draw(QPainter& painter, const QRectF& square, int letter) const {
    if (!HasOutline(letter)) return false;
    const QPainterPath& path = m_paths[FigureIndex(letter)];
    const QRectF bounds = path.boundingRect();
    // One scale for all keeps relative heights: with a 50 pixel square and a tallest figure of 80
    // units it is 0.5.
    const qreal scale = square.height() * 0.8 / m_tallest;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The path meets these transforms in reverse: centred on the origin, scaled there, then moved
    // to the square's centre.
    painter.translate(square.center());
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    const bool white = std::isupper(letter) != 0;
    // The edge is about a fortieth of the square wide at any size.
    QPen edge(Qt::black, square.height() / 40.0 / scale);
    edge.setJoinStyle(Qt::RoundJoin);
    painter.setPen(edge);
    painter.setBrush(white ? Qt::white : Qt::black);
    painter.drawPath(path);
    painter.restore();
    return true;
}

}  // namespace quendric
