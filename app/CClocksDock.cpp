/*
 * Puts the two-player clock panel in a dock that can be moved and floated, and gives it a callback
 * that collects one side's name, time and marks. The panel calls it once per colour at each
 * refresh, so nothing is cached here.
 */
#include "app/CClocksDock.h"

#include "app/CClocksPanel.h"
#include "app/CStatusPanes.h"
#include "app/ClockFaceText.h"
#include "app/GameFilesAdapter.h"
#include "app/GameSession.h"
#include "clock/GameClock.h"
#include "notation/GamePosition.h"

namespace quendric {

CClocksDock::CClocksDock(GameSession& session, const CStatusPanes& panes, QWidget* parent)
    : QDockWidget(tr("Clocks"), parent) {
    setObjectName(QStringLiteral("ClocksDock"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // The panel already calls this while it is being built, so session and panes must be usable by
    // then.
    m_panel = new CClocksPanel(
        [&session, &panes](int color) {
            CClocksPanel::Face face;
            const GameTags& tags = session.Files().Tags();
            face.name = tags[color == kWhite ? GameTag::White : GameTag::Black];
            GameClock& clock = session.Board().Clock();
            if (clock.ChessClockOn()) {
                const std::int64_t left = clock.RemainingMs(color);
                face.time = ClockFaceText(left);
                // Exactly zero counts as run out; with the older clocks the mark stays false.
                face.flagged = left <= 0;
            } else {
                const int pane = color == kWhite ? GameClock::kWhiteClockPane : GameClock::kBlackClockPane;
                face.time = panes.PaneText(pane).toStdString();
            }
            const ChessGame& game = session.Board().Game();
            const std::optional<Position> position = CurrentPosition(game);
            // Without a position, or once the game is over, neither side is marked.
            face.toMove = position && !game.IsOver() &&
                          (position->SideToMove() == Color::White ? kWhite : kBlack) == color;
            return face;
        },
        this);
    setWidget(m_panel);
}

}  // namespace quendric
