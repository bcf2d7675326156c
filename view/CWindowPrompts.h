#pragma once

#include "core/GamePorts.h"
#include "view/ActionLog.h"
#include "view/StatusPanes.h"

class QWidget;

// The window's own prompts: status panes of the main window, message boxes, the Pick piece
// dialog.
class CWindowPrompts : public quendric::GamePrompts {
public:
    explicit CWindowPrompts(QWidget* parent) : m_parent(parent) {}

    void SetStatusPanes(quendric::StatusPanes* panes) { m_panes = panes; }
    void SetActionLog(quendric::ActionLog* log) { m_log = log != nullptr ? log : &m_noLog; }

    void ShowStatus(int pane, const std::string& text, bool log) override;
    void MessageBox(const std::string& text) override;
    quendric::Answer Ask(const std::string& question, quendric::Buttons buttons) override;
    quendric::PieceCode PickPiece() override;

private:
    QWidget* m_parent;
    quendric::StatusPanes* m_panes = nullptr;
    quendric::NullActionLog m_noLog;
    quendric::ActionLog* m_log = &m_noLog;
};
