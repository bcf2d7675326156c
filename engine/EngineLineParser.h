#pragma once

#include "engine/EngineNotice.h"

#include <string>

namespace quendric {

// Classifies one line of engine output (without its line end) written by the engine of side
// (2 White, 1 Black). Keywords are compared at the very start of the line, case-sensitive, so a
// line with leading blanks is not recognised; only the ". ... " move form may stand anywhere
// after the start. Any bytes and any length are safe.
EngineNotice ParseEngineLine(int side, const std::string& line);

}  // namespace quendric
