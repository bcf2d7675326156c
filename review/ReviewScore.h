#pragma once

// An engine's figure for a position, always from White's point of view, and its text in the
// [%eval] command that other programs read.

#include <climits>
#include <string>

namespace quendric {

struct EngineScore {
    enum class Kind {
        Centipawns,
        Mate,         // value: moves to mate, positive when White mates (never 0)
        MateOnBoard,  // the position is checkmate; value +1 when White has mated, -1 when Black has
    };
    Kind kind = Kind::Centipawns;
    int value = 0;

    static EngineScore Centipawns(int cp) { return {Kind::Centipawns, cp}; }
    static EngineScore MateIn(int moves) { return {Kind::Mate, moves}; }
    static EngineScore MatedOnBoard(bool whiteHasMated) { return {Kind::MateOnBoard, whiteHasMated ? 1 : -1}; }

    bool IsMate() const { return kind != Kind::Centipawns; }
    // +1 when the mate is White's, -1 when it is Black's; 0 for a centipawn figure.
    int MateSign() const { return IsMate() ? (value > 0 ? 1 : -1) : 0; }
    // The same figure from the other side's point of view (an engine's INT_MIN becomes INT_MAX).
    EngineScore Inverted() const { return {kind, value == INT_MIN ? INT_MAX : -value}; }

    bool operator==(const EngineScore& o) const { return kind == o.kind && value == o.value; }
    bool operator!=(const EngineScore& o) const { return !(*this == o); }
};

// "0.35", "-1.20", "0.00", "#3", "#-3" (pawns with two decimals, or moves to mate); empty for a
// checkmate on the board, which has nothing left to evaluate.
std::string EvalValueText(const EngineScore& score);
// "[%eval 0.35]", "[%eval #-3]"; empty for a checkmate on the board.
std::string EvalCommandText(const EngineScore& score);

}  // namespace quendric
