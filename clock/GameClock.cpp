#include "clock/GameClock.h"

#include <cstdio>

namespace quendric {

GameClock::GameClock(ChessGame& game, GamePromptsPort& prompts, GameEventPort& events)
    : m_game(game), m_prompts(prompts), m_events(events) {}

void GameClock::Reset() {
    // The elapsed display counts used time up from zero; only the countdown starts from the
    // game time (starting the elapsed counters there would show five minutes less than used).
    m_nWhiteSeconds = m_nBlackSeconds = CountdownRuns() ? m_nConventionalMinutes * 60 : 0;
    m_tGameStart = m_wall->Now();
    m_nPausedSeconds = 0;
}

void GameClock::ZeroForNewGame() {
    m_nWhiteSeconds = m_nBlackSeconds = 0;
    m_tGameStart = m_wall->Now();
}

void GameClock::ResetForConnection() {
    ZeroForNewGame();
    m_nPausedSeconds = 0;
}

bool GameClock::CountdownRuns() const {
    return m_bIcsLoggedIn || m_nTimeControlMode == 1 || m_nTimeControlMode == 2;
}

std::string GameClock::ClockText(std::int64_t seconds) {
    // A clock set back by the user could make the elapsed value negative; show zero then.
    if (seconds < 0) seconds = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%d:%d:%d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

void GameClock::RefreshMessageLine() {
    if (m_nTickCount == 2) {
        m_nTickCount = 0;
        if (m_game.HistoryIndex() >= 0) {
            const std::string& status = m_game.Record(m_game.HistoryIndex()).statusText;
            if (!status.empty()) m_prompts.ShowStatus(0, status, false);
        }
    }
    ++m_nTickCount;
}

int GameClock::SideToMove() const {
    const int turn = m_game.TurnColor();
    const bool may = m_game.MayMove();
    if (!m_game.PeerConnected()) return may ? turn : kNoColor;
    // With a peer the turn value is the local colour; the may-move flag says whose turn it is.
    if ((turn == kWhite && may) || (turn == kBlack && !may)) return kWhite;
    if ((turn == kBlack && may) || (turn == kWhite && !may)) return kBlack;
    return kNoColor;
}

void GameClock::ElapsedTick() {
    if (CountdownRuns()) return;
    RefreshMessageLine();
    if (m_paused) {
        ++m_nPausedSeconds;
        return;
    }
    // The side to move sees the real time since the reset less what the other side used, so
    // a late tick loses nothing.
    const std::int64_t passed = m_wall->Now() - m_tGameStart - m_nPausedSeconds;
    switch (SideToMove()) {
    case kWhite:
        ++m_nWhiteSeconds;
        m_prompts.ShowStatus(kWhiteClockPane, ClockText(passed - m_nBlackSeconds), false);
        break;
    case kBlack:
        ++m_nBlackSeconds;
        m_prompts.ShowStatus(kBlackClockPane, ClockText(passed - m_nWhiteSeconds), false);
        break;
    default:
        break;
    }
}

void GameClock::CountdownTick() {
    if (!CountdownRuns()) return;
    --m_nWhiteSeconds;
    --m_nBlackSeconds;
    if (m_nWhiteSeconds >= 0) m_prompts.ShowStatus(kWhiteClockPane, ClockText(m_nWhiteSeconds), false);
    if (m_nBlackSeconds >= 0) m_prompts.ShowStatus(kBlackClockPane, ClockText(m_nBlackSeconds), false);
}

void GameClock::TellWinBoard2Engine(const std::string& line) {
    if (m_engines->IsWinBoard2Side(kWhite))
        m_engines->WriteLine(kWhite, line);
    else if (m_engines->IsWinBoard2Side(kBlack))
        m_engines->WriteLine(kBlack, line);
}

void GameClock::SetPaused(bool paused, bool log) {
    m_paused = paused;
    if (!paused) {
        m_prompts.ShowStatus(0, "Game started!", log);
        TellWinBoard2Engine("resume");
    } else {
        m_prompts.ShowStatus(0, "Game paused!", log);
        if (m_game.HistoryIndex() > 0) TellWinBoard2Engine("pause");
    }
}

void GameClock::PauseClockCommand() {
    SetPaused(!m_paused, true);
    m_events.Dispatch(PauseEvent{m_paused}, Origin::Local);
}

}  // namespace quendric
