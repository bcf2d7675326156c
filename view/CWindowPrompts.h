#pragma once

#include "core/GamePorts.h"
#include "view/ActionLogPort.h"
#include "view/StatusPanesPort.h"

class QWidget;

namespace quendric {

// The window's own prompts: status panes of the main window, message boxes, the Pick piece
// dialog.
class CWindowPrompts : public quendric::GamePromptsPort {
public:
    explicit CWindowPrompts(QWidget* parent) : m_parent(parent) {}

    // Null is allowed and turns the pane display off; the port is not owned.
    void SetStatusPanes(quendric::StatusPanesPort* panes) { m_panes = panes; }
    // Null falls back to the built-in empty log, so m_log is never null and ShowStatus can call it
    // unchecked.
    void SetActionLog(quendric::ActionLogPort* log) { m_log = log != nullptr ? log : &m_noLog; }

    void ShowStatus(int pane, const std::string& text, bool log) override;
    void MessageBox(const std::string& text) override;
    quendric::Answer Ask(const std::string& question, quendric::Buttons buttons) override;
    quendric::PieceCode PickPiece() override;
    // The four pieces open over the square, queen first.
    quendric::PieceCode PickPromotionPieceOnBoard(int color, int x, int y, int size) override;
    quendric::PieceCode PickPromotionPiece(int color) override;

private:
    QWidget* m_parent;
    quendric::StatusPanesPort* m_panes = nullptr;
    quendric::NullActionLog m_noLog;
    quendric::ActionLogPort* m_log = &m_noLog;
};

}  // namespace quendric
