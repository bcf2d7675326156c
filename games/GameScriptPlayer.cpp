#include "games/GameScriptPlayer.h"

#include "notation/MoveTextPlayer.h"

#include <utility>

namespace quendric {

void GameScriptPlayer::Run(std::unique_ptr<GameLoadScript> script, int intervalMs, std::function<void()> done) {
    Cancel();
    m_script = std::move(script);
    m_done = std::move(done);
    m_intervalMs = intervalMs > 0 ? intervalMs : 0;
    PlayOn();
}

void GameScriptPlayer::Step() {
    if (!m_waiting) return;
    m_waiting = false;
    PlayOn();
}

void GameScriptPlayer::Cancel() {
    if (m_waiting) m_timer.CancelStep();
    m_waiting = false;
    m_script.reset();
    m_done = nullptr;
}

void GameScriptPlayer::PlayOn() {
    GameLoadStep step;
    while (m_script != nullptr && m_script->Next(step)) {
        if (step.kind != GameLoadStep::Kind::Wait) {
            Play(step);
        } else if (m_intervalMs > 0) {
            m_waiting = true;
            m_timer.ScheduleStep(m_intervalMs);
            return;
        }
    }
    if (m_script == nullptr) return;
    m_script.reset();
    // done may start the next script on this player.
    std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (done) done();
}

void GameScriptPlayer::Play(const GameLoadStep& step) {
    if (step.kind == GameLoadStep::Kind::MoveText) {
        PlayMoveText(m_game, step.text, step.side);
        return;
    }
    const bool preset = step.presetQueen != 0 && !m_game.m_pickChoice.IsPreset();
    if (preset) m_game.m_pickChoice.Preset(PieceFromLetter(step.presetQueen));
    // Steps are in normal coordinates; the user may have turned the board during a wait.
    const bool flipped = m_game.m_bFlipped;
    const int toRow = flipped ? 7 - step.toRow : step.toRow;
    const int toCol = flipped ? 7 - step.toCol : step.toCol;
    int x = 0, y = 0;
    m_game.SquarePoint(toRow, toCol, x, y);
    m_game.LiftPiece(flipped ? 7 - step.fromRow : step.fromRow, flipped ? 7 - step.fromCol : step.fromCol);
    m_game.DropPiece(0, x, y);
    // A queen chosen for a move that was refused must not promote the next pawn.
    if (preset) m_game.m_pickChoice.state = 0;
}

}  // namespace quendric
