#pragma once

#include "engine/EngineNotice.h"

#include <string>

namespace quendric {

// What the line readers of both protocols share. Keywords are compared at the very start of the
// line, case-sensitive, so a line with leading blanks is not recognised. Any bytes and any
// length are safe.

bool StartsWithKeyword(const std::string& line, const char* keyword);
// A notice of kind from side (2 White, 1 Black), numbered whiteCode or blackCode by the side.
EngineNotice MakeNotice(EngineLineKind kind, int side, int whiteCode, int blackCode, std::string text);
// The text up to the first blank or control character: a move text ends there, so what follows
// (a "ponder" move, a comment) is not part of it.
std::string UpToFirstBlank(const std::string& text);
EngineNotice MoveNotice(int side, const std::string& text);
// The line without CR and LF.
std::string WithoutLineBreaks(const std::string& line);

// The lines an engine of either protocol may write and that mean the same from both: results
// and draw offers, resignation, checkmate, refused moves, errors, the tell lines and hints.
// Other for any other line.
EngineNotice ReadSharedEngineLine(int side, const std::string& line);

}  // namespace quendric
