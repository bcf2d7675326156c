/*
 * Turns game events and clock ticks into sounds; a move's sound is read from the current history
 * record, so the move must already be recorded when Dispatch runs.
 */
#include "app/GameSounds.h"

namespace quendric {

GameSound GameSounds::MoveSound() const {
    const int index = m_game.HistoryIndex();
    if (index < 0) return GameSound::Move;
    const MoveRecord& record = m_game.Record(index);
    if (record.Has(kFlagCheck)) return GameSound::Check;
    // A promotion's captured piece is looked up in promotionCapture, not destination; en passant
    // counts as a capture by its flag alone.
    const bool promotion = record.Has(kFlagPromotion);
    const bool took = record.Has(kFlagEnPassant) || (promotion ? record.promotionCapture.type != kNoPiece
                                                               : record.destination.type != kNoPiece);
    return took ? GameSound::Capture : GameSound::Move;
}

void GameSounds::Dispatch(const GameEvent& event, Origin origin) {
    if (!m_enabled || origin == Origin::File || m_game.Replay().running) return;
    if (const auto* move = std::get_if<MoveEvent>(&event)) {
        // A move that ends the game has the end's sound instead.
        if (move->kind != MoveEvent::Kind::Placement && !m_game.IsOver()) m_out.Play(MoveSound());
    } else if (std::holds_alternative<GameEndEvent>(event)) {
        m_out.Play(GameSound::GameEnd);
    }
}

void GameSounds::ClockTick(int sideToMove, std::int64_t remainingMs) {
    bool& warned = m_warned[sideToMove == kWhite ? 0 : 1];
    if (remainingMs >= kLowTimeMs) {
        warned = false;
        return;
    }
    if (warned || remainingMs <= 0) return;
    // Set even while sounds are off, so switching them on at 8000 ms stays silent until the side
    // has 10000 again.
    warned = true;
    if (m_enabled && !m_game.IsOver()) m_out.Play(GameSound::LowTime);
}

}  // namespace quendric
