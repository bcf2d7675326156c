/*
 * Keeps a game as its start, its current position, the moves played and a key for each position
 * reached. Play appends a move and returns what EndByRules makes of the new position, so callers
 * learn of an end at once. Moves are not checked for legality here; that is up to the caller.
 */
#include "match/MatchGameRecord.h"

#include "notation/SanMoves.h"

namespace quendric {

const char* ResultText(GameOutcome outcome) {
    switch (outcome) {
    case GameOutcome::WhiteWins: return "1-0";
    case GameOutcome::BlackWins: return "0-1";
    case GameOutcome::Draw: return "1/2-1/2";
    case GameOutcome::None: break;
    }
    return "*";
}

std::optional<GameOutcome> OutcomeOfResult(const std::string& text) {
    if (text == "1-0") return GameOutcome::WhiteWins;
    if (text == "0-1") return GameOutcome::BlackWins;
    if (text == "1/2-1/2") return GameOutcome::Draw;
    return std::nullopt;
}

const char* ColorName(Color color) { return color == Color::White ? "White" : "Black"; }

MatchGameRecord::MatchGameRecord(const Position& start) : m_start(start), m_current(start) {
    // The start position counts towards repetition too, so there is one key more than there are
    // moves.
    m_keys.push_back(start.Key());
}

std::vector<std::string> MatchGameRecord::CoordinateMoves() const {
    std::vector<std::string> texts;
    texts.reserve(m_moves.size());
    for (const PlayedMove& m : m_moves) texts.push_back(ToCoordinate(m.move));
    return texts;
}

std::optional<GameEndText> MatchGameRecord::Play(Move move, std::optional<MoveEvaluation> evaluation,
                                                 std::optional<std::int64_t> timeMs, bool fromBook) {
    PlayedMove played;
    played.move = move;
    // The notation depends on the position before the move, so it is made before m_current
    // changes.
    played.san = ToSan(m_current, move);
    played.evaluation = evaluation;
    played.timeMs = timeMs;
    played.fromBook = fromBook;
    m_current.Play(move);
    m_moves.push_back(std::move(played));
    m_keys.push_back(m_current.Key());
    return EndByRules();
}

int MatchGameRecord::Repetitions() const {
    // Only positions since the last capture or pawn move can repeat, and only with the same side
    // to move: every second one going back.
    const std::uint64_t now = m_keys.back();
    // A start position may bring a halfmove clock of its own: with the clock at 30 but only 5
    // keys, the search goes back 4 plies.
    const int reach = std::min<int>(m_current.HalfmoveClock(), static_cast<int>(m_keys.size()) - 1);
    int count = 1;
    for (int back = 2; back <= reach; back += 2)
        if (m_keys[m_keys.size() - 1 - back] == now) ++count;
    return count;
}

std::optional<GameEndText> MatchGameRecord::EndByRules() const {
    const Color mover = ~m_current.SideToMove();
    // Mate is tested first, so a mating move that also brings the halfmove clock to 100 wins.
    if (m_current.IsCheckmate()) {
        return GameEndText{mover == Color::White ? GameOutcome::WhiteWins : GameOutcome::BlackWins,
                           std::string(ColorName(mover)) + " mates", "normal"};
    }
    if (m_current.IsStalemate()) return GameEndText{GameOutcome::Draw, "Draw by stalemate", "normal"};
    if (m_current.IsInsufficientMaterial())
        return GameEndText{GameOutcome::Draw, "Draw by insufficient mating material", "normal"};
    if (m_current.HalfmoveClock() >= 100) return GameEndText{GameOutcome::Draw, "Draw by fifty moves rule", "normal"};
    if (Repetitions() >= 3) return GameEndText{GameOutcome::Draw, "Draw by 3-fold repetition", "normal"};
    return std::nullopt;
}

}  // namespace quendric
