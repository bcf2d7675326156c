/*
 * Declares the modal implementation of the view's dialog port, in which each call blocks until its
 * dialog closes.
 */
#pragma once

#include "view/ViewDialogsPort.h"

class QWidget;

namespace quendric {

// The view's dialogs shown modally over the window.
class CViewDialogs : public quendric::ViewDialogsPort {
public:
    explicit CViewDialogs(QWidget* parent) : m_parent(parent) {}

    bool AskMoveText(std::string& text) override;
    void ShowGoToMove(const std::vector<std::string>& lines, const std::function<void(int)>& onSelect) override;
    bool EditGameState(quendric::GameStateValues& values) override;
    void ShowLostPieces(const std::vector<quendric::PieceCode>& lost) override;

private:
    // Not owned; it becomes the parent of each dialog, so it must still exist when one is opened.
    QWidget* m_parent;
};

}  // namespace quendric
