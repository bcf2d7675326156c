#pragma once

// The rows of the move list for a game with variations: the main line one half-move a row, as
// the plain list shows it, each variation indented under the move it is an alternative to, and
// comments in rows of their own. Every row knows the node it stands for, so a click can go there.

#include "notation/MoveTree.h"

#include <string>
#include <vector>

namespace quendric {

struct MoveListRow {
    enum class Kind { Move, Comment };
    Kind kind = Kind::Move;
    std::string text;
    int node = MoveTree::kRoot;
    int depth = 0;  // 0 on the main line, one more for each variation it is nested in
};

// pgnMailFormat: no space after the move numbers, as the plain list writes them.
std::vector<MoveListRow> MoveListRows(const MoveTree& tree, bool pgnMailFormat);

// "!", "?", "!!", "??", "!?", "?!" for $1 to $6; " $n" for the others.
std::string GlyphText(const std::vector<std::uint8_t>& nags);

}  // namespace quendric
