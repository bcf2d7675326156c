#pragma once

// Engine thinking lines read into analysis rows. Any bytes and any length are safe: a field
// whose value is not a number in range is left absent, a line that is not thinking is no row.

#include "engine/AnalysisLine.h"

#include <optional>
#include <string_view>

namespace quendric {

// A UCI "info" line. Its nps, hashfull and tbhits go into status whether or not the line is a
// row; it is a row when it has a score or a pv ("info string" never is).
std::optional<AnalysisLine> ReadUciInfoLine(std::string_view line, EngineStatus& status);

// An xboard thinking line after "post": "ply score time nodes [seldepth nps tbhits<TAB>] pv".
// Time is in centiseconds. Mate scores are read in the forms engines print (100000+N,
// 100000-plies, 1000000-plies, 30000-plies, "+M5", "#-3"), and fail-high/low marks ("!", "?",
// "(+)", "(-)", "++", "--") become bounds.
std::optional<AnalysisLine> ReadXboardThinkingLine(std::string_view line);

}  // namespace quendric
