#pragma once

// One row of an engine's thinking as an analysis panel shows it, the figures that belong to the
// engine rather than to a row, and the texts the panel writes from them: the score and the
// principal variation in SAN. No Qt here.

#include "core/ChessValues.h"
#include "core/Position.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendric {

enum class ScoreBound { Exact, Lower, Upper };

// A score as the engine sent it: from the point of view of the side to move in the position
// searched. A mate is in moves (not plies), negative when the side to move is mated.
struct AnalysisScore {
    enum class Kind { Centipawns, Mate };
    Kind kind = Kind::Centipawns;
    int value = 0;
    ScoreBound bound = ScoreBound::Exact;

    static AnalysisScore Centipawns(int cp, ScoreBound bound = ScoreBound::Exact) {
        return {Kind::Centipawns, cp, bound};
    }
    static AnalysisScore MateIn(int moves, ScoreBound bound = ScoreBound::Exact) {
        return {Kind::Mate, moves, bound};
    }
    bool operator==(const AnalysisScore& o) const {
        return kind == o.kind && value == o.value && bound == o.bound;
    }
};

// The readers keep every value within these, so a row can be negated and summed safely.
constexpr int kMaxCentipawns = 1'000'000;
constexpr int kMaxMateMoves = 10'000;
constexpr std::int64_t kMaxCount = 1'000'000'000'000'000;  // nodes, nps, tbhits, milliseconds

// One line of thinking. What the engine left out is absent; multipv is 1 when not sent.
struct AnalysisLine {
    std::optional<int> depth;
    std::optional<int> selDepth;
    int multiPv = 1;
    std::optional<AnalysisScore> score;
    std::optional<std::int64_t> timeMs;
    std::optional<std::int64_t> nodes;
    std::optional<std::int64_t> nps;
    std::optional<int> hashFullPerMille;
    std::optional<std::int64_t> tbHits;
    // Move texts as the engine wrote them (coordinates or SAN), numbers and marks removed.
    std::vector<std::string> pv;
};

// The figures of the whole engine, kept up to date from lines that are not rows too.
struct EngineStatus {
    std::optional<std::int64_t> nps;
    std::optional<int> hashFullPerMille;
    std::optional<std::int64_t> tbHits;
};

// The principal variation written out from a position.
struct SanLine {
    std::string text;  // "12. e4 e5 13. Nf3", "1... e5 2. Nf3"
    int moveCount = 0;
    // True when a move of the line was not legal where it stood: it and the rest are dropped.
    bool cut = false;
    // The first move alone in SAN ("Nf3"), empty when there is none.
    std::string firstMove;
    // The position after the moves written.
    Position end;
};

SanLine PvToSan(const Position& from, const std::vector<std::string>& pv);
// The same from a FEN; nothing when the FEN is not a position.
std::optional<SanLine> PvToSanFromFen(std::string_view fen, const std::vector<std::string>& pv);

enum class ScoreView { White, SideToMove };

// "+0.35", "-1.20", "0.00", "M5", "-M3", with "≥" or "≤" before a bound. sideToMove is the side
// to move in the position searched: from White's view Black's scores are turned round, and with
// them which way the bound points.
std::string ScoreText(const AnalysisScore& score, Color sideToMove, ScoreView view);

}  // namespace quendric
