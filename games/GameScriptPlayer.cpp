#include "games/GameScriptPlayer.h"

#include "notation/EvalComment.h"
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
        // Of a file's comments only an engine's evaluation is kept with its move, for the
        // evaluation graph; the others stay in the file only, as they always did.
        if (PlayMoveText(m_game, step.text, step.side, Origin::File) && ReadEvaluationComment(step.comment))
            m_game.Record(m_game.HistoryIndex()).SetComment(step.comment);
        return;
    }
    // The step's queen, if it names one.
    const int promotion = step.presetQueen != 0 ? PieceFromLetter(step.presetQueen).type : kNoPiece;
    m_game.PlayMove(BoardMove{step.fromRow, step.fromCol, step.toRow, step.toCol, promotion}, Origin::File);
}

}  // namespace quendric
