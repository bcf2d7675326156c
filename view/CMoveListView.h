#pragma once

// A list of the game's moves on a CMoveListModel: rows wrapped to its width (no horizontal
// scroll bar), the move shown marked and kept in sight, and a click on a move asks to go there.

#include "view/CMoveListModel.h"

#include <QListView>
#include <QPointer>

namespace quendric {

class CMoveListDelegate;

class CMoveListView : public QListView {
    Q_OBJECT

public:
    explicit CMoveListView(QWidget* parent = nullptr);

    void SetMoveModel(CMoveListModel* model);
    CMoveListModel* MoveModel() const { return m_model; }
    int RowCount() const;
    QString RowText(int row) const;
    // The row of the move shown, or -1.
    int ShownRow() const;
    // The node of the move (or comment) at a point of the viewport, or -1.
    int NodeAt(const QPoint& at) const;
    // Where node's move is drawn in the viewport; empty when no row holds it.
    QRect MoveRect(int node) const;

signals:
    // A move was clicked, or Enter pressed on a row: the game should show node.
    void nodeClicked(int node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowShown(const QModelIndex& index);

    // The model may go first (the board view owns it; a panel may outlive it).
    QPointer<CMoveListModel> m_model;
    CMoveListDelegate* m_delegate;
};

}  // namespace quendric
