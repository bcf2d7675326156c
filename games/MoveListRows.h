#pragma once

// The lines of the move list: the main line in pairs of moves ("12. Nf3 Nc6"), each variation on a
// line of its own under the move it is an alternative to (the variations inside it in brackets,
// inline), comments inline in a variation and on lines of their own in the main line, and the
// result at the end. Every move knows where its text is, so a click there can go to it.

#include "notation/MoveTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quendric {

// A move's or a comment's place in the text of its row, and the node it belongs to.
struct MoveListSpan {
    int start = 0;
    int length = 0;
    int node = MoveTree::kRoot;
    bool comment = false;
    bool operator==(const MoveListSpan& o) const {
        return start == o.start && length == o.length && node == o.node && comment == o.comment;
    }
};

struct MoveListRow {
    enum class Kind { Moves, Variation, Comment, Result };
    Kind kind = Kind::Moves;
    std::string text;
    std::vector<MoveListSpan> spans;  // in the order of the text
    int node = MoveTree::kRoot;       // the row's first move, or the move a comment row is about
    int depth = 0;                    // 0 on the main line, 1 for a variation row

    bool operator==(const MoveListRow& o) const {
        return kind == o.kind && text == o.text && spans == o.spans && node == o.node && depth == o.depth;
    }
    bool operator!=(const MoveListRow& o) const { return !(*this == o); }
    // The node of the move or comment at column of the text, or of the next one when column
    // is between them (a move number); -1 past the last.
    int NodeAt(int column) const;
};

// pgnMailFormat: no space after the move numbers, as the plain list writes them.
std::vector<MoveListRow> MoveListRows(const MoveTree& tree, bool pgnMailFormat);
// The same with the result given, in place of the tree's.
std::vector<MoveListRow> MoveListRows(const MoveTree& tree, bool pgnMailFormat, const std::string& result);

// "!", "?", "!!", "??", "!?", "?!" for $1 to $6; " $n" for the others.
std::string GlyphText(const std::vector<std::uint8_t>& nags);

}  // namespace quendric
