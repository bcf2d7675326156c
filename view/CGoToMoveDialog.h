#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace quendric {

// "Go to move number": the moves of the game; clicking one shows the position after it at
// once, with the dialog still open.
class CGoToMoveDialog : public QDialog {
    Q_OBJECT

public:
    CGoToMoveDialog(const std::vector<std::string>& lines, std::function<void(int)> onSelect, QWidget* parent = nullptr);

    QListWidget* MoveList() const { return m_list; }

private:
    QListWidget* m_list;
    std::function<void(int)> m_onSelect;
};

}  // namespace quendric
