#pragma once

#include "view/StatusPanesPort.h"

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

namespace quendric {

// The six text panes of the status bar. Pane 0 also shows the prompt of a highlighted
// command, and gets its message back when the prompt goes.
class CStatusPanes : public quendric::StatusPanesPort {
public:
    static constexpr int kPaneCount = 6;

    explicit CStatusPanes(QStatusBar* bar);

    void SetPaneText(int pane, const QString& text) override;
    QString PaneText(int pane) const;
    void SetWidths(const std::array<int, kPaneCount>& widths);
    // The width set for a pane's text.
    int PaneWidth(int pane) const;
    // An empty prompt puts the message back.
    void ShowPrompt(const QString& prompt);

private:
    static constexpr int kFrameAllowance = 6;

    std::array<QLabel*, kPaneCount> m_panes{};
    std::array<int, kPaneCount> m_widths{};
    QString m_strMessage;
    bool m_bPromptShown = false;
};

}  // namespace quendric
