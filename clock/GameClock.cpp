#include "clock/GameClock.h"

#include <algorithm>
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
    ResetChessClock();
}

void GameClock::ZeroForNewGame() {
    m_nWhiteSeconds = m_nBlackSeconds = 0;
    m_tGameStart = m_wall->Now();
    ResetChessClock();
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
    if (ChessClockCounts()) {
        RefreshMessageLine();
        return;
    }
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
    if (!CountdownRuns() || ChessClockCounts()) return;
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
    MarkPaused(paused);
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

namespace {

ChessClock::Side ClockSide(int color) {
    if (color == kWhite) return ChessClock::kWhiteSide;
    if (color == kBlack) return ChessClock::kBlackSide;
    return ChessClock::kNeither;
}

}  // namespace

void GameClock::SetChessClock(bool on) {
    if (on == m_chessClockOn) return;
    m_chessClockOn = on;
    ResetChessClock();
}

void GameClock::SetClockControl(const TimeControl& control) {
    m_chess.SetControl(control);
    if (m_game.LastMoveIndex() < 0) ResetChessClock();
}

void GameClock::ResetChessClock() {
    m_chess.Reset();
    m_timesAfterMove.clear();
    m_flagged = ChessClock::kNeither;
    SyncChessClock();
    if (ChessClockCounts()) ShowChessClocks();
}

void GameClock::SyncChessClock() {
    const bool runs = ChessClockCounts() && !m_paused && !m_game.IsOver();
    const ChessClock::Side side = runs ? ClockSide(SideToMove()) : ChessClock::kNeither;
    if (side != m_chess.Running()) m_chess.Run(side, m_wall->NowMs());
}

void GameClock::ShowChessClocks() {
    const std::int64_t now = m_wall->NowMs();
    // Written on every tick: a board reset writes the old clocks' zero into the same panes.
    m_prompts.ShowStatus(kWhiteClockPane, ChessClock::Text(m_chess.RemainingMs(ChessClock::kWhiteSide, now)), false);
    m_prompts.ShowStatus(kBlackClockPane, ChessClock::Text(m_chess.RemainingMs(ChessClock::kBlackSide, now)), false);
}

void GameClock::FineTick() {
    if (!ChessClockCounts()) return;
    SyncChessClock();
    const ChessClock::Side flagged = m_chess.Flagged(m_wall->NowMs());
    ShowChessClocks();
    if (flagged == ChessClock::kNeither) return;
    m_chess.Run(ChessClock::kNeither, m_wall->NowMs());
    m_flagged = flagged;
    m_game.EndOnTime(flagged == ChessClock::kWhiteSide ? kWhite : kBlack);
}

std::int64_t GameClock::RemainingMs(int color) const { return m_chess.RemainingMs(ClockSide(color), m_wall->NowMs()); }

std::optional<ClockTimes> GameClock::EngineTimes() const {
    if (!ChessClockCounts()) return std::nullopt;
    ClockTimes times;
    times.whiteMs = RemainingMs(kWhite);
    times.blackMs = RemainingMs(kBlack);
    times.incrementMs = m_chess.IncrementMs();
    times.movesToGo = m_chess.MovesToGo(ClockSide(m_game.TurnColor()));
    return times;
}

void GameClock::Dispatch(const GameEvent& event, Origin origin) {
    if (!ChessClockCounts()) return;
    const auto* move = std::get_if<MoveEvent>(&event);
    // A file's moves are read, not played; the chess server keeps its own clocks.
    const bool played = origin.source != Origin::Source::File && origin.source != Origin::Source::ChessServer;
    if (move != nullptr && move->kind != MoveEvent::Kind::Placement && played && m_game.HistoryIndex() >= 0) {
        const int mover = m_game.Record(m_game.HistoryIndex()).moved.color;
        // Only a clock that ran pays for the move: a move made while paused costs nothing.
        if (m_chess.Running() != ChessClock::kNeither) m_chess.CompleteMove(ClockSide(mover), m_wall->NowMs());
        RememberTimesAfter(m_game.HistoryIndex());
    }
    // A move after the flag (the game reopened another way) leaves nothing to give back.
    if (move != nullptr) m_flagged = ChessClock::kNeither;
    // Only an Undo that took a move back reopens the game; one at the start changes nothing.
    if (std::holds_alternative<UndoEvent>(event) && m_flagged != ChessClock::kNeither && !m_game.IsOver())
        GiveFlaggedSideItsTimeBack();
    SyncChessClock();
    ShowChessClocks();
}

void GameClock::RememberTimesAfter(int index) {
    // A move played over a longer line cuts it: the times of the moves after it are gone.
    m_timesAfterMove.resize(static_cast<std::size_t>(index) + 1);
    const std::int64_t now = m_wall->NowMs();
    m_timesAfterMove.back() = std::array<std::int64_t, 2>{m_chess.RemainingMs(ChessClock::kWhiteSide, now),
                                                         m_chess.RemainingMs(ChessClock::kBlackSide, now)};
}

void GameClock::GiveFlaggedSideItsTimeBack() {
    const ChessClock::Side side = m_flagged;
    m_flagged = ChessClock::kNeither;
    // The flagged side's clock did not run while the undone move was thought of: its time after
    // that move (or the newest move before it played on the clock) is the time it had then.
    const int undone = m_game.HistoryIndex() + 1;
    std::int64_t ms = m_chess.StartMs();
    for (int i = std::min(undone, static_cast<int>(m_timesAfterMove.size()) - 1); i >= 0; --i) {
        if (const auto& times = m_timesAfterMove[static_cast<std::size_t>(i)]) {
            ms = (*times)[side];
            break;
        }
    }
    m_chess.SetRemainingMs(side, ms, m_wall->NowMs());
}

}  // namespace quendric
