/*
 * Plays the game again from its first move, one redo per timer tick. StartCommand gets the
 * interval, rewinds and starts the ticks; with a peer connected it sends a request instead, and
 * the interval waits in m_nReplayInterval for StartTimer. Stopping and pausing just set flags,
 * which Tick reads when it next runs.
 */
#include "games/GameReplay.h"


namespace quendric {

namespace {

const char kEditingInProgress[] = "Manual editing is in progress, disable manual editing to activate this feature";

}  // namespace

GameReplay::GameReplay(ChessGame& game, GamePromptsPort& prompts, GameEventPort& events, const GameTags& tags,
                       ReplayTimerPort& timer, ReplayIntervalDialogPort& dialog)
    : m_game(game), m_prompts(prompts), m_events(events), m_tags(tags), m_timer(timer), m_dialog(dialog) {}

void GameReplay::StartCommand() {
    if (m_game.IsEditing()) {
        m_prompts.MessageBox(kEditingInProgress);
        return;
    }
    if (m_state.running) return;
    int seconds = kMinInterval;
    if (!m_dialog.AskReplayInterval(seconds)) return;
    // The dialog refuses other values; one from elsewhere must not make a timer of any period.
    if (seconds < kMinInterval || seconds > kMaxInterval) return;
    m_nReplayInterval = seconds;
    if (m_game.PeerConnected()) {
        // The replay starts when the peer accepts (StartTimer, called by the peer handling).
        m_events.Dispatch(ReplayRequestEvent{m_game.LocalPlayerName()}, Origin::Local);
        return;
    }
    BeginFromFirstMove();
    StartTimer();
}

void GameReplay::BeginFromFirstMove() {
    m_state.running = true;
    m_game.SetEditing(false);
    m_game.MoveFirst();
    m_state.step = 0;
}

// The timer is left running: the next tick finds the flag cleared and ends the replay with its
// event and message. During a pause that end waits until the pause is lifted.
void GameReplay::StopCommand() { m_state.running = false; }

void GameReplay::PauseCommand() {
    // Editing blocks resuming but not pausing.
    if (m_state.paused && m_game.IsEditing()) {
        m_prompts.MessageBox(kEditingInProgress);
        return;
    }
    m_state.paused = !m_state.paused;
}

void GameReplay::StartTimer() { m_timer.StartTicks(m_nReplayInterval * 1000); }

void GameReplay::Tick() {
    // With LastMoveIndex 2, the ticks at steps 0, 1 and 2 each redo a move, and the fourth, at
    // step 3, ends the replay.
    if (m_state.step <= m_game.LastMoveIndex() && m_state.running && !m_state.paused) {
        ++m_state.step;
        m_game.RedoCommand();
        return;
    }
    // Ticks go on during a pause but leave step alone, so resuming continues with the next move.
    if (m_state.paused) return;
    // State and timer are settled before the event and the message box, so whatever those set off
    // finds the replay already over.
    m_state.step = 0;
    m_timer.StopTicks();
    m_state.running = false;
    m_events.Dispatch(ReplayOverEvent{}, Origin::Local);
    m_prompts.MessageBox("Demo over: Result-" + m_tags[GameTag::Result]);
}

}  // namespace quendric
