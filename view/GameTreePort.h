#pragma once

// What the move list needs of the game: its tree of moves, the node shown, a counter of the
// tree's changes, and a way to go to a node.

#include "notation/MoveTree.h"

#include <cstdint>
#include <string>

namespace quendric {

class GameTreePort {
public:
    virtual ~GameTreePort() = default;
    virtual const MoveTree& Tree() const = 0;
    // The node of the position shown (the root at the start); -1 when none of the tree's is.
    virtual int ShownNode() const = 0;
    // Grows with every change of the tree; the same number means the same tree.
    virtual std::uint64_t Revision() const = 0;
    // Whether node lies off the main line.
    virtual bool IsInVariation(int node) const = 0;
    // Shows the position after node; false when it cannot be shown.
    virtual bool ShowNode(int node) = 0;
    // How the game ended ("1-0", "0-1", "1/2-1/2"), or "*" while it goes on.
    virtual std::string Result() const = 0;
};

}  // namespace quendric
