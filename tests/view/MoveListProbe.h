#pragma once

// Reading a move list as a user sees it, and clicking its moves with the mouse.

#include "view/CMoveListView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace quendric::test {

inline std::vector<std::string> RowTexts(const CMoveListView& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.RowCount(); ++i) rows.push_back(list.RowText(i).toStdString());
    return rows;
}

inline int RowWithText(const CMoveListView& list, const std::string& text) {
    for (int i = 0; i < list.RowCount(); ++i)
        if (list.RowText(i).toStdString() == text) return i;
    return -1;
}

// The node of the nth move (from 0) written san in the list, rows in order; -1 when none.
inline int NodeNamed(const CMoveListView& list, const std::string& san, int nth = 0) {
    for (int r = 0; r < list.RowCount(); ++r) {
        const MoveListRow& row = list.MoveModel()->Row(r);
        for (const MoveListSpan& span : row.spans)
            if (!span.comment && row.text.compare(span.start, span.length, san) == 0 && nth-- == 0) return span.node;
    }
    return -1;
}

// A left click where node's move is drawn; false when it is not drawn.
inline bool ClickMove(CMoveListView& list, int node) {
    const QRect at = list.MoveRect(node);
    if (at.isEmpty()) return false;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at.center());
    return true;
}

// Opens the list's menu on a move and chooses the entry with that text, as a user does.
// Returns whether an enabled entry of that text was there.
inline bool ChooseFromMoveMenu(CMoveListView& list, int node, const QString& entry) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            if (action->text() == entry && action->isEnabled()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    emit list.customContextMenuRequested(list.MoveRect(node).center());
    return chosen;
}

}  // namespace quendric::test
