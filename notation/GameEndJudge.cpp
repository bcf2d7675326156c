/*
 * Judges the position after each move by rebuilding it from the game, and remembers its key under
 * the move's number for counting repetitions. NotePosition records a position without judging it,
 * while Judge records and then tests. With the mate-only rules no keys are kept, and a move
 * without check is passed over before any position is built. TimeUp uses the same position to see
 * whether the side with time left could still mate.
 */
#include "notation/GameEndJudge.h"

#include "notation/GamePosition.h"

#include <algorithm>

namespace quendric {

namespace {

std::size_t PositionNumber(const ChessGame& game) { return static_cast<std::size_t>(game.HistoryIndex() + 1); }

GameEnd Draw(const char* reason, const char* message) { return GameEnd{"1/2-1/2", reason, message, false}; }

}  // namespace

void GameEndJudge::Keep(std::size_t number, std::uint64_t key) {
    if (m_keys.size() < number + 1) m_keys.resize(number + 1, 0);
    // After an undo from position 10 to 6, a different move reaches 7: the keys of 8 to 10 belong
    // to the abandoned line and must not count as repetitions.
    m_keys.resize(number + 1);
    m_keys[number] = key;
}

int GameEndJudge::Repetitions(std::size_t number) const {
    const std::uint64_t key = m_keys[number];
    // Zero marks an unknown position; counting it would take all the gaps for one repeated
    // position.
    if (key == 0) return 0;
    // The range includes the position itself, so a first occurrence gives 1 and a threefold
    // repetition 3.
    return static_cast<int>(std::count(m_keys.begin(), m_keys.begin() + static_cast<std::ptrdiff_t>(number) + 1, key));
}

void GameEndJudge::NotePosition(const ChessGame& game) {
    if (m_rules == Rules::MateOnly) return;
    const std::size_t number = PositionNumber(game);
    // Known already (the move before reached it): only the positions after it are forgotten.
    if (number < m_keys.size() && m_keys[number] != 0) {
        m_keys.resize(number + 1);
        return;
    }
    const std::optional<Position> now = CurrentPosition(game);
    Keep(number, now ? now->Key() : 0);
}

std::optional<GameEnd> GameEndJudge::Judge(const ChessGame& game, bool givesCheck) {
    if (m_rules == Rules::MateOnly && !givesCheck) return std::nullopt;
    const std::optional<Position> now = CurrentPosition(game);
    if (!now) {
        // An unreadable position still takes its number, so that no older key stays there or after
        // it.
        if (m_rules == Rules::All) Keep(PositionNumber(game), 0);
        return std::nullopt;
    }
    const bool whiteMoved = now->SideToMove() == Color::Black;
    // Mate is tested before the draws, so a mating move that also brings the clock to 100 wins. It
    // depends on givesCheck being right, as mate is not looked for otherwise.
    if (givesCheck && now->IsCheckmate()) {
        if (m_rules == Rules::All) Keep(PositionNumber(game), now->Key());
        return whiteMoved ? GameEnd{"1-0", "White mates", "Checkmate: White wins", true}
                          : GameEnd{"0-1", "Black mates", "Checkmate: Black wins", true};
    }
    if (m_rules == Rules::MateOnly) return std::nullopt;
    const std::size_t number = PositionNumber(game);
    // Repetitions reads this key back, so it has to be stored first.
    Keep(number, now->Key());
    if (now->IsStalemate()) return Draw("Stalemate", "Stalemate: draw");
    if (now->IsInsufficientMaterial()) return Draw("Insufficient material", "Draw by insufficient material");
    // The clock counts half-moves: 100 are fifty by each side.
    if (now->HalfmoveClock() >= 100) return Draw("50 move rule", "Draw by the fifty-move rule");
    if (Repetitions(number) >= 3) return Draw("Draw by repetition", "Draw by threefold repetition");
    return std::nullopt;
}

bool HasMatingMaterial(const Position& position, Color color) {
    if (position.IsInsufficientMaterial()) return false;
    using bitboards::Bitboard;
    const Bitboard own = position.Pieces(color) & ~position.Pieces(color, PieceType::King);
    if (own == 0) return false;
    const Bitboard other = position.Pieces(~color) & ~position.Pieces(~color, PieceType::King);
    // When own equals minors, the side has no pawn, rook or queen. One knight against a king and
    // pawn still counts as mating material, because other is then not empty.
    const Bitboard minors = position.Pieces(color, PieceType::Knight) | position.Pieces(color, PieceType::Bishop);
    // A lone minor piece mates only with the other side's pieces in its king's way.
    return !(other == 0 && own == minors && bitboards::PopCount(own) == 1);
}

GameEnd GameEndJudge::TimeUp(const ChessGame& game, int flaggedColor) {
    GameEnd end = TimeForfeit(flaggedColor);
    const std::optional<Position> now = CurrentPosition(game);
    const Color other = flaggedColor == kWhite ? Color::Black : Color::White;
    // Without a readable position the forfeit stands.
    if (now && !HasMatingMaterial(*now, other)) {
        const bool white = flaggedColor == kWhite;
        end = white ? GameEnd{"1/2-1/2", "White's time is up, Black cannot mate", "White's time is up, but Black cannot mate: draw", false}
                    : GameEnd{"1/2-1/2", "Black's time is up, White cannot mate", "Black's time is up, but White cannot mate: draw", false};
    }
    return end;
}

}  // namespace quendric
