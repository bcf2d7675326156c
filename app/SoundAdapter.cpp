/*
 * Feeds the game's sound listener and sound player from two timers and the settings. A repeating
 * timer looks at the chess clock and passes on the time left to the side to move. A one-shot timer
 * prepares the player shortly after start, if sounds are on by then.
 */
#include "app/SoundAdapter.h"

#include "app/settings/Settings.h"
#include "clock/GameClock.h"
#include "notation/GamePosition.h"
#include "view/BoardGame.h"

#include <QStandardPaths>

namespace quendric {

SoundAdapter::SoundAdapter(BoardGame& board)
    : m_board(board),
      m_player((QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds")).toStdString()),
      m_sounds(board.Game(), m_player) {
    m_clockLook.setInterval(kClockLookMs);
    QObject::connect(&m_clockLook, &QTimer::timeout, [this] { LookAtClock(); });
    m_clockLook.start();
    // The sound module is loaded once the window is up, not while it starts.
    m_prepare.setSingleShot(true);
    m_prepare.setInterval(kPrepareAfterMs);
    QObject::connect(&m_prepare, &QTimer::timeout, [this] {
        // Enabled is asked when the timer fires, 1500 ms after construction, so settings applied
        // before then decide whether the player is prepared.
        if (m_sounds.Enabled()) m_player.Prepare();
    });
    m_prepare.start();
}

void SoundAdapter::ApplySettings(const Settings& values) {
    m_sounds.SetEnabled(values.sounds == 1);
    m_player.SetVolume(values.soundVolume);
}

void SoundAdapter::LookAtClock() {
    GameClock& clock = m_board.Clock();
    if (!clock.ChessClockOn() || clock.IsPaused()) return;
    const std::optional<Position> position = CurrentPosition(m_board.Game());
    if (!position) return;
    const int side = position->SideToMove() == Color::White ? kWhite : kBlack;
    m_sounds.ClockTick(side, clock.RemainingMs(side));
}

}  // namespace quendric
