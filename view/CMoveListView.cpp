/*
 * Shows the move list and turns clicks and Enter into requests. A point goes through indexAt to a
 * row, through the delegate to a column of its text, and through the row's spans to a node, which
 * nodeClicked reports; the list does not move the game itself. The mark comes back the other way:
 * the model's shownMoved reaches FollowShown, which selects the row and scrolls to it.
 */
#include "view/CMoveListView.h"

#include "view/CMoveListDelegate.h"
#include "view/CMoveListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace quendric {

CMoveListView::CMoveListView(QWidget* parent) : QListView(parent), m_delegate(new CMoveListDelegate(this)) {
    setItemDelegate(m_delegate);
    setWordWrap(true);
    setUniformItemSizes(false);
    // Rows are laid out again at every width, so that long comments wrap instead of scrolling.
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAccessibleName(QStringLiteral("Moves"));
}

void CMoveListView::SetMoveModel(CMoveListModel* model) {
    if (m_model != nullptr) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (model == nullptr) return;
    connect(model, &CMoveListModel::shownMoved, this, &CMoveListView::FollowShown);
    // setModel gives the view a new selection model, so the mark has to be set after it.
    FollowShown(model->ShownIndex());
}

int CMoveListView::RowCount() const { return m_model != nullptr ? m_model->rowCount() : 0; }

QString CMoveListView::RowText(int row) const {
    return m_model != nullptr ? m_model->index(row).data().toString() : QString();
}

int CMoveListView::ShownRow() const { return m_model != nullptr ? m_model->ShownIndex().row() : -1; }

int CMoveListView::NodeAt(const QPoint& at) const {
    const QModelIndex index = indexAt(at);
    if (m_model == nullptr || !index.isValid()) return -1;
    const MoveListRow& row = m_model->Row(index.row());
    const int column = m_delegate->ColumnAt(visualRect(index), index, at);
    // A comment row stands for its move wherever it is clicked.
    if (row.kind == MoveListRow::Kind::Comment) return row.node;
    return column >= 0 ? row.NodeAt(column) : -1;
}

// The reverse of NodeAt. A comment's span can carry the same node, so it is skipped to find the
// move's own text.
QRect CMoveListView::MoveRect(int node) const {
    if (m_model == nullptr) return {};
    const int row = m_model->RowOfNode(node);
    if (row < 0) return {};
    const QModelIndex index = m_model->index(row);
    for (const MoveListSpan& span : m_model->Row(row).spans)
        if (span.node == node && !span.comment) return m_delegate->SpanRect(visualRect(index), index, span.start, span.length);
    return {};
}

void CMoveListView::FollowShown(const QModelIndex& index) {
    if (!index.isValid()) {
        // clear drops the current index along with the selection, so Enter then finds no row to
        // report.
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void CMoveListView::mousePressEvent(QMouseEvent* event) {
    // The selection follows the move shown, not the pointer: a click only asks to go there.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CMoveListView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void CMoveListView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The node is looked up where the button is released, not where it was pressed. A release beside
// the text reports nothing, except on a comment row.
void CMoveListView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const int node = NodeAt(event->position().toPoint());
    if (node >= 0) emit nodeClicked(node);
}

void CMoveListView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_model != nullptr &&
        currentIndex().isValid()) {
        // A row can hold several moves; Enter asks for the row's own node, its first move or the
        // move its comment is about.
        emit nodeClicked(m_model->Row(currentIndex().row()).node);
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace quendric
