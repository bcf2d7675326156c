#include "games/GameReplay.h"

#include "core/GameEventRecords.h"

namespace quendric {

namespace {

const char kEditingInProgress[] = "Manual editing is in progress, disable manual editing to activate this feature";

}  // namespace

GameReplay::GameReplay(ChessGame& game, GamePrompts& prompts, EventSink& events, const GameTags& tags,
                       ReplayTimer& timer, ReplayIntervalDialog& dialog)
    : m_game(game), m_prompts(prompts), m_events(events), m_tags(tags), m_timer(timer), m_dialog(dialog) {}

void GameReplay::StartCommand() {
    if (m_game.m_bEditing) {
        m_prompts.MessageBox(kEditingInProgress);
        return;
    }
    if (m_game.m_bReplayRunning) return;
    int seconds = kMinInterval;
    if (!m_dialog.AskReplayInterval(seconds)) return;
    // The dialog refuses other values; one from elsewhere must not make a timer of any period.
    if (seconds < kMinInterval || seconds > kMaxInterval) return;
    m_nReplayInterval = seconds;
    if (m_game.m_bPeerConnected) {
        // The replay starts when the peer accepts (StartTimer, called by the peer handling).
        m_events.Dispatch(MakeNameEvent(EventReplayRequest, m_game.LocalPlayerName()));
        return;
    }
    m_game.m_bReplayRunning = true;
    m_game.m_bEditing = false;
    m_game.MoveFirst();
    m_game.m_nReplayStep = 0;
    StartTimer();
}

void GameReplay::StopCommand() { m_game.m_bReplayRunning = false; }

void GameReplay::PauseCommand() {
    if (m_game.m_bReplayPaused && m_game.m_bEditing) {
        m_prompts.MessageBox(kEditingInProgress);
        return;
    }
    m_game.m_bReplayPaused = !m_game.m_bReplayPaused;
}

void GameReplay::StartTimer() { m_timer.StartTicks(m_nReplayInterval * 1000); }

void GameReplay::Tick() {
    if (m_game.m_nReplayStep <= m_game.m_nLastMove && m_game.m_bReplayRunning && !m_game.m_bReplayPaused) {
        ++m_game.m_nReplayStep;
        m_game.RedoCommand();
        return;
    }
    if (m_game.m_bReplayPaused) return;
    m_game.m_nReplayStep = 0;
    m_timer.StopTicks();
    m_game.m_bReplayRunning = false;
    m_events.Dispatch(MakeBareEvent(EventReplayOver));
    m_prompts.MessageBox("Demo over: Result-" + m_tags[GameTag::Result]);
}

}  // namespace quendric
