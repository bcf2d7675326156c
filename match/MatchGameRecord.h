#pragma once
// One game of a match as it is played: the start position, the moves with the evaluations the
// engines sent, and the end of the game by the rules of JudgeByRules, worded for --match.
#include "core/Position.h"
#include "notation/EvalComment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quendric {

enum class GameOutcome { None, WhiteWins, BlackWins, Draw };

// "1-0", "0-1", "1/2-1/2", "*".
const char* ResultText(GameOutcome outcome);
std::optional<GameOutcome> OutcomeOfResult(const std::string& text);

struct GameEndText {
    GameOutcome outcome = GameOutcome::None;
    std::string reason;       // the comment after the result: "White mates", "Black loses on time"
    std::string termination;  // the PGN Termination tag: "normal", "time forfeit", "adjudication", ...
};

struct PlayedMove {
    Move move;
    std::string san;
    std::optional<MoveEvaluation> evaluation;  // from White's side, when the engine sent a score
    std::optional<std::int64_t> timeMs;        // the engine's time for the move
    bool fromBook = false;
};

// "White" or "Black".
const char* ColorName(Color color);

class MatchGameRecord {
public:
    explicit MatchGameRecord(const Position& start);

    const Position& Start() const { return m_start; }
    const Position& Current() const { return m_current; }
    const std::vector<PlayedMove>& Moves() const { return m_moves; }
    // The moves alone, as the engines are told them.
    const std::vector<Move>& Line() const { return m_line; }

    // Plays a legal move (the caller checks it) and returns the end it brings by the rules.
    std::optional<GameEndText> Play(Move move, std::optional<MoveEvaluation> evaluation = std::nullopt,
                                    std::optional<std::int64_t> timeMs = std::nullopt, bool fromBook = false);
    // The end of the game in the position now (a start position may already be mate).
    std::optional<GameEndText> EndByRules() const;

private:
    Position m_start;
    Position m_current;
    std::vector<PlayedMove> m_moves;
    std::vector<Move> m_line;
    std::vector<std::uint64_t> m_keys;  // of the start and of every position after a move
};

}  // namespace quendric
