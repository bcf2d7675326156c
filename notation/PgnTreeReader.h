#pragma once

// PGN movetext read into a MoveTree: variations at any depth, comments before and after moves,
// glyphs, the marks in comments, null moves and the result. Any text is safe: what cannot be
// placed is kept as comment text, never dropped, and nothing recurses on the depth of the input.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Position.h"
#include "notation/MoveTree.h"

namespace quendric {

struct PgnTreeRead {
    MoveTree tree;
    // Every place the text did not read as PGN (a move not legal where it stands, a stray
    // token); the first kMaxWarnings of them with a message.
    int warningCount = 0;
    std::vector<std::string> warnings;
    static constexpr int kMaxWarnings = 50;
};

// The moves of one game from start. A move that is not legal where it stands ends its line: the
// rest of that line (to the end of its variation, or of the text) becomes comment text on the
// last move read before it. Variations nested more than 4096 deep are kept as comment text.
PgnTreeRead ReadPgnMovetext(const Position& start, std::string_view movetext);

// One game's text cut into its tags (name and value, in file order) and its movetext.
struct PgnGameParts {
    std::vector<std::pair<std::string, std::string>> tags;
    std::string_view movetext;
};
PgnGameParts SplitPgnGame(std::string_view text);

// A whole game: its tags, and its moves from the position of its FEN tag (the standard start
// without one, or when the tag does not read, which counts as a warning). A Chess960 game
// (its Variant tag) starts from its FEN read as Chess960; a game of any other variant is not
// read: its moves stay unread and `refusal` says why.
struct PgnTreeGame {
    std::vector<std::pair<std::string, std::string>> tags;
    PgnTreeRead read;
    std::string refusal;
};
PgnTreeGame ReadPgnGameTree(std::string_view text);

}  // namespace quendric
