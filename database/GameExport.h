#pragma once

// A game of the database written as PGN, as the program writes a game file with its tree.

#include <string>

#include "database/GameHeader.h"
#include "notation/MoveTree.h"

namespace quendric {

// The PGN text of a game: tags and tree as the PGN reader gave them.
std::string WriteGamePgn(const TagList& tags, const MoveTree& tree);

}  // namespace quendric
