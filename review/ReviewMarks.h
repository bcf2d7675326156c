#pragma once

// A review written into a game's move tree, in forms other programs read: the [%eval] command
// in each move's comment, the glyphs ?! ($6), ? ($2) and ?? ($4), the remark ("Mistake. Nf3 was
// best.") and the better line as a variation. A second review replaces these marks on the moves
// it covers and keeps what the user wrote.

#include <string>

#include "notation/MoveTree.h"
#include "review/GameReview.h"

namespace quendric {

// Writes review into the tree's main line. False, with the tree untouched, when the main line
// does not hold the reviewed moves.
bool ApplyReview(MoveTree& tree, const GameReview& review);

// Takes the review's own marks off a main-line node: its [%eval] commands, its remark and the
// glyph the remark stands for, and the better line it added (a variation with no comment,
// glyph or branch of its own, starting with the move the remark names). Deleting renumbers
// the nodes after it, as MoveTree::DeleteVariation does.
void ClearReviewMarks(MoveTree& tree, int node);

// The comment without any [%eval] command, with one space between what is left.
std::string WithoutEvalCommands(const std::string& comment);

}  // namespace quendric
