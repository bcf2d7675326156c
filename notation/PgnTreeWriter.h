#pragma once

// A MoveTree written as PGN movetext in export form: "12." before White's moves, "12..." before
// Black's where a comment or a variation came between, glyphs as "$n", comments in braces (or
// after ";" when their text holds a "}"), variations in parentheses, the result last, and lines
// of at most 79 characters where the words allow it.

#include <string>

#include "core/Position.h"
#include "notation/MoveTree.h"

namespace quendric {

constexpr int kPgnLineWidth = 79;

// start gives the number and side of the first move (the tree's own start by default).
std::string WritePgnMovetext(const MoveTree& tree, const Position& start);
std::string WritePgnMovetext(const MoveTree& tree);

}  // namespace quendric
