/*
 * Decides whether a game is over by mate, draw or time, and words the result. Outside mate-only
 * mode, a list of position keys indexed by half-moves played runs alongside the game. NotePosition
 * and Judge both cut that list back to the current position, so keys of moves taken back drop out
 * before repetitions are counted. The time-up ruling reads only the board and leaves the list
 * alone.
 */
#include "notation/GameEndJudge.h"

#include "notation/GamePosition.h"

namespace quendric {

namespace {

// The history index is -1 before the first move, so the start position is number 0.
std::size_t PositionNumber(const ChessGame& game) { return static_cast<std::size_t>(game.HistoryIndex() + 1); }

GameEnd Draw(const char* reason, const char* message) { return GameEnd{"1/2-1/2", reason, message, false}; }

GameEnd Mate(Color winner) {
    return winner == Color::White ? GameEnd{"1-0", "White mates", "Checkmate: White wins", true}
                                  : GameEnd{"0-1", "Black mates", "Checkmate: Black wins", true};
}

GameEnd Worded(RulesEnd end, Color mover) {
    switch (end) {
    case RulesEnd::Checkmate: return Mate(mover);
    case RulesEnd::Stalemate: return Draw("Stalemate", "Stalemate: draw");
    case RulesEnd::InsufficientMaterial: return Draw("Insufficient material", "Draw by insufficient material");
    case RulesEnd::FiftyMoves: return Draw("50 move rule", "Draw by the fifty-move rule");
    case RulesEnd::Repetition: break;
    }
    return Draw("Draw by repetition", "Draw by threefold repetition");
}

}  // namespace

// Leaves number as the last entry: with 6 keys, number 3 keeps entries 0 to 3, while number 8
// fills 6 and 7 with 0, meaning unknown.
void GameEndJudge::Keep(std::size_t number, std::uint64_t key) {
    if (m_keys.size() < number + 1) m_keys.resize(number + 1, 0);
    m_keys.resize(number + 1);
    m_keys[number] = key;
}

void GameEndJudge::NotePosition(const ChessGame& game) {
    if (m_rules == Rules::MateOnly) return;
    const std::size_t number = PositionNumber(game);
    // Known already (the move before reached it): only the positions after it are forgotten.
    // The first position is always read again, for a new game or a position set up starts there.
    if (number > 0 && number < m_keys.size() && m_keys[number] != 0) {
        // The stored key is not compared with the board, so a take-back must be noted before a
        // different move reaches this number.
        m_keys.resize(number + 1);
        return;
    }
    const std::optional<Position> now = CurrentPosition(game);
    Keep(number, now ? now->Key() : 0);
}

std::optional<GameEnd> GameEndJudge::Judge(const ChessGame& game, bool givesCheck) {
    // Mate needs a check, so quiet moves skip building the position.
    if (m_rules == Rules::MateOnly && !givesCheck) return std::nullopt;
    const std::optional<Position> now = CurrentPosition(game);
    if (!now) {
        if (m_rules == Rules::All) Keep(PositionNumber(game), 0);
        return std::nullopt;
    }
    // The side to move is the one mated, so the winner is the other.
    const Color mover = ~now->SideToMove();
    if (m_rules == Rules::MateOnly) {
        if (now->IsCheckmate()) return Mate(mover);
        return std::nullopt;
    }
    // Must precede the rules check, which expects the current position among the keys.
    Keep(PositionNumber(game), now->Key());
    const std::optional<RulesEnd> end = JudgeByRules(*now, m_keys);
    if (!end) return std::nullopt;
    return Worded(*end, mover);
}

GameEnd GameEndJudge::TimeUp(const ChessGame& game, int flaggedColor) {
    GameEnd end = TimeForfeit(flaggedColor);
    const std::optional<Position> now = CurrentPosition(game);
    const Color other = flaggedColor == kWhite ? Color::Black : Color::White;
    // Without a readable position the loss on time stands.
    if (now && !HasMatingMaterial(*now, other)) {
        const bool white = flaggedColor == kWhite;
        end = white ? GameEnd{"1/2-1/2", "White's time is up, Black cannot mate", "White's time is up, but Black cannot mate: draw", false}
                    : GameEnd{"1/2-1/2", "Black's time is up, White cannot mate", "Black's time is up, but White cannot mate: draw", false};
    }
    return end;
}

}  // namespace quendric
