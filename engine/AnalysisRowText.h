#pragma once

// The texts of the analysis panel: one row of an engine's thinking and the engine's header line.
// No Qt here.

#include "engine/AnalysisLine.h"
#include "notation/EvalComment.h"

#include <cstdint>
#include <string>

namespace quendric {

struct AnalysisRowText {
    std::string depth;  // "18/24", "18", or empty
    std::string score;  // ScoreText
    std::string time;   // "0.4s", "12.5s", "2:05"
    std::string nodes;  // "950", "12.3k", "1.52M", "3.10G"
    SanLine line;       // from the searched position
};

// searched: the position the engine searched (the row's moves are played from it).
AnalysisRowText RowText(const AnalysisLine& row, const Position& searched, ScoreView view);

// "Stockfish 16 · 1.52M n/s · hash 45.3% · tb 12": the figures the engine has sent so far.
std::string EngineHeaderText(const std::string& name, const EngineStatus& status);

// The row's score as a move's evaluation comment keeps it: from White's point of view. Nothing
// when the row has no score.
std::optional<MoveEvaluation> EvaluationOf(const AnalysisLine& row, Color sideToMove);

std::string CountText(std::int64_t count);
std::string DurationText(std::int64_t milliseconds);

}  // namespace quendric
