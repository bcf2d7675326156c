/*
 * Draws the rows of a move list as wrapped text and maps between points in a row and characters of
 * its text. Painting, measuring and hit testing each take the text's rectangle from TextArea and
 * build a fresh layout through LayOut, so they agree on the line breaks as long as they get the
 * same row width. The model's spans decide which characters are italic or highlighted, and no
 * layout is kept between calls.
 */
#include "view/CMoveListDelegate.h"

#include "view/CMoveListModel.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace quendric {

namespace {

constexpr int kMargin = 2;

// Null when the index comes from another kind of model; LayOut then sets the text without span
// formats.
const CMoveListModel* ModelOf(const QModelIndex& index) {
    return qobject_cast<const CMoveListModel*>(index.model());
}

}  // namespace

CMoveListDelegate::CMoveListDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

QRect CMoveListDelegate::TextArea(const QRect& rowRect, const QModelIndex& index) const {
    const int depth = index.data(CMoveListModel::KindRole).toInt() == static_cast<int>(MoveListRow::Kind::Variation) ? 1 : 0;
    // With an average character width of 7, a variation is indented by 14 pixels, so its text
    // starts 16 pixels from the row's left edge, margin included.
    const int indent = depth * 2 * m_view->fontMetrics().averageCharWidth();
    return rowRect.adjusted(kMargin + indent, kMargin, -kMargin, -kMargin);
}

qreal CMoveListDelegate::LayOut(QTextLayout& layout, const QModelIndex& index, qreal width) const {
    const CMoveListModel* model = ModelOf(index);
    layout.setText(index.data(Qt::DisplayRole).toString());
    QFont font = m_view->font();
    const auto kind = static_cast<MoveListRow::Kind>(index.data(CMoveListModel::KindRole).toInt());
    if (kind == MoveListRow::Kind::Result) font.setBold(true);
    layout.setFont(font);
    QList<QTextLayout::FormatRange> formats;
    if (model != nullptr) {
        const QPalette& palette = m_view->palette();
        for (const MoveListSpan& span : model->Row(index.row()).spans) {
            QTextLayout::FormatRange range{span.start, span.length, QTextCharFormat()};
            // The comment test comes first, so a comment span is set in italics and not
            // highlighted, even if its node is the one shown.
            if (span.comment) {
                range.format.setFontItalic(true);
            } else if (span.node == model->ShownNode()) {
                range.format.setBackground(palette.highlight());
                range.format.setForeground(palette.highlightedText());
            } else {
                continue;
            }
            formats.push_back(range);
        }
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // In a very narrow view the margins and the indent can leave a width of zero or less.
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

void CMoveListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The move shown carries the mark; the row itself is not drawn as selected.
    const QRect area = TextArea(option.rect, index);
    QTextLayout layout;
    LayOut(layout, index, area.width());
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    layout.draw(painter, area.topLeft());
    painter->restore();
}

QSize CMoveListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int width = m_view->viewport()->width();
    const QRect area = TextArea(QRect(0, 0, width, 0), index);
    QTextLayout layout;
    const qreal height = LayOut(layout, index, area.width());
    // LayOut returns the bare text height, so both margins are added here: 30.4 becomes 31 + 4 =
    // 35.
    return QSize(width, static_cast<int>(std::ceil(height)) + 2 * kMargin);
}

int CMoveListDelegate::ColumnAt(const QRect& rowRect, const QModelIndex& index, const QPoint& at) const {
    const QRect area = TextArea(rowRect, index);
    QTextLayout layout;
    LayOut(layout, index, area.width());
    const QPointF inText = at - area.topLeft();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The lower edge belongs to the next line: with lines at 0 to 15 and 15 to 30, y = 15
        // falls in the second.
        if (inText.y() < line.y() || inText.y() >= line.y() + line.height()) continue;
        if (inText.x() < 0 || inText.x() > line.naturalTextWidth()) return -1;
        // The character under the point, not the gap nearest to it.
        const int column = line.xToCursor(inText.x(), QTextLine::CursorOnCharacter);
        // Keeps a point at the line's right edge on its last character instead of the position
        // after it.
        return std::min(column, line.textStart() + line.textLength() - 1);
    }
    return -1;
}

QRect CMoveListDelegate::SpanRect(const QRect& rowRect, const QModelIndex& index, int start, int length) const {
    const QRect area = TextArea(rowRect, index);
    QTextLayout layout;
    LayOut(layout, index, area.width());
    const QTextLine line = layout.lineForTextPosition(start);
    if (!line.isValid()) return {};
    const qreal left = line.cursorToX(start);
    // A span that wraps is cut at the end of its first line: start 60 and length 15 on a line
    // covering 40 to 69 ends at 70, not 75.
    const qreal right = line.cursorToX(std::min(start + length, line.textStart() + line.textLength()));
    return QRectF(area.left() + left, area.top() + line.y(), right - left, line.height()).toAlignedRect();
}

}  // namespace quendric
