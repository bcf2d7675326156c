#pragma once

// Draws a row of the move list as wrapped text: comments in italics, the move shown marked in
// the highlight colours, variations indented. It also finds which move a point of a row is on.

#include <QStyledItemDelegate>

class QAbstractItemView;
class QTextLayout;

namespace quendric {

class CMoveListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // view: the list the rows are drawn in; their width is its viewport's.
    explicit CMoveListDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The column of the row's text under at (both in the viewport), or -1 off the text.
    int ColumnAt(const QRect& rowRect, const QModelIndex& index, const QPoint& at) const;
    // Where the text from column start, length long, is drawn in the row.
    QRect SpanRect(const QRect& rowRect, const QModelIndex& index, int start, int length) const;

private:
    // The row's text laid out in width, with its formats; the height it takes.
    qreal LayOut(QTextLayout& layout, const QModelIndex& index, qreal width) const;
    QRect TextArea(const QRect& rowRect, const QModelIndex& index) const;

    QAbstractItemView* m_view;
};

}  // namespace quendric
