/*
 * Builds the row of fixed-width labels in the status bar and fills them with text. Pane 0 has two
 * sources, a lasting message and a passing prompt: SetPaneText stores the message, and ShowPrompt
 * chooses which of the two the label shows. A pane number outside 0 to 5 is ignored, or read as an
 * empty text or width 0.
 */
#include "app/CStatusPanes.h"

#include <QLabel>
#include <QStatusBar>

namespace quendric {

CStatusPanes::CStatusPanes(QStatusBar* bar) {
    bar->setSizeGripEnabled(false);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new QLabel(bar);
        pane->setTextFormat(Qt::PlainText);
        pane->setFont(font);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setMargin(0);
        bar->addWidget(pane);
        m_panes[static_cast<std::size_t>(i)] = pane;
    }
}

void CStatusPanes::SetPaneText(int pane, const QString& text) {
    if (pane < 0 || pane >= kPaneCount) return;
    if (pane == 0) {
        m_strMessage = text;
        // The message is only stored here; ShowPrompt with an empty text puts it on the label
        // later.
        if (m_bPromptShown) return;
    }
    m_panes[static_cast<std::size_t>(pane)]->setText(text);
}

QString CStatusPanes::PaneText(int pane) const {
    if (pane < 0 || pane >= kPaneCount) return QString();
    return m_panes[static_cast<std::size_t>(pane)]->text();
}

void CStatusPanes::SetWidths(const std::array<int, kPaneCount>& widths) {
    m_widths = widths;
    // The widths are those of the pane texts; the sunken frame comes on top.
    for (std::size_t i = 0; i < widths.size(); ++i) m_panes[i]->setFixedWidth(widths[i] + kFrameAllowance);
}

int CStatusPanes::PaneWidth(int pane) const {
    if (pane < 0 || pane >= kPaneCount) return 0;
    return m_widths[static_cast<std::size_t>(pane)];
}

void CStatusPanes::ShowPrompt(const QString& prompt) {
    m_bPromptShown = !prompt.isEmpty();
    m_panes[0]->setText(m_bPromptShown ? prompt : m_strMessage);
}

}  // namespace quendric
