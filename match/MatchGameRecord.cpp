/*
 * Keeps one game as it is played and words its end. Play writes the move in notation, advances the
 * current position, extends the lists and then asks EndByRules whether the game is over. The key
 * list starts with the start position, so it is one longer than the two move lists, which grow
 * together.
 */
#include "match/MatchGameRecord.h"

#include "notation/GameEndRules.h"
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
    // "*" gives nothing rather than GameOutcome::None, so this is no full inverse of ResultText.
    return std::nullopt;
}

const char* ColorName(Color color) { return color == Color::White ? "White" : "Black"; }

MatchGameRecord::MatchGameRecord(const Position& start) : m_start(start), m_current(start) {
    m_keys.push_back(start.Key());
}

std::optional<GameEndText> MatchGameRecord::Play(Move move, std::optional<MoveEvaluation> evaluation,
                                                 std::optional<std::int64_t> timeMs, bool fromBook) {
    PlayedMove played;
    played.move = move;
    // The notation must be made before m_current.Play, because it describes the move from the
    // position it is played in.
    played.san = ToSan(m_current, move);
    played.evaluation = evaluation;
    played.timeMs = timeMs;
    played.fromBook = fromBook;
    m_current.Play(move);
    m_moves.push_back(std::move(played));
    m_line.push_back(move);
    m_keys.push_back(m_current.Key());
    return EndByRules();
}

std::optional<GameEndText> MatchGameRecord::EndByRules() const {
    const std::optional<RulesEnd> end = JudgeByRules(m_current, m_keys);
    if (!end) return std::nullopt;
    switch (*end) {
    case RulesEnd::Checkmate: {
        // The mated side is the one to move, so the winner is the other: Black to move means
        // "White mates".
        const Color mover = ~m_current.SideToMove();
        return GameEndText{mover == Color::White ? GameOutcome::WhiteWins : GameOutcome::BlackWins,
                           std::string(ColorName(mover)) + " mates", "normal"};
    }
    case RulesEnd::Stalemate: return GameEndText{GameOutcome::Draw, "Draw by stalemate", "normal"};
    case RulesEnd::InsufficientMaterial:
        return GameEndText{GameOutcome::Draw, "Draw by insufficient mating material", "normal"};
    case RulesEnd::FiftyMoves: return GameEndText{GameOutcome::Draw, "Draw by fifty moves rule", "normal"};
    // Leaves the switch for the return below, which also gives the function a result after the
    // last case.
    case RulesEnd::Repetition: break;
    }
    return GameEndText{GameOutcome::Draw, "Draw by 3-fold repetition", "normal"};
}

}  // namespace quendric
