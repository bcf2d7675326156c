#pragma once

// Helpers of the move tree tests: finding a node by its moves, a readable dump for failure
// messages, and the links every tree must keep.

#include "notation/MoveTree.h"

#include <sstream>
#include <string>
#include <vector>

namespace quendric::test {

// The node reached from the root by the given SANs ("e4 c5 Nf3"), taking any child that has the
// SAN, or -1.
inline int FindLine(const MoveTree& tree, const std::string& sans) {
    std::istringstream words(sans);
    int node = MoveTree::kRoot;
    for (std::string san; words >> san;) {
        int found = -1;
        for (int child : tree.Node(node).children)
            if (tree.Node(child).san == san) found = child;
        if (found < 0) return -1;
        node = found;
    }
    return node;
}

inline std::string MainLineSan(const MoveTree& tree) {
    std::string out;
    for (int n : tree.MainLine()) out += (out.empty() ? "" : " ") + tree.Node(n).san;
    return out;
}

// One line per node in depth-first order, indented by how deep in variations it stands.
inline std::string DumpTree(const MoveTree& tree) {
    std::ostringstream out;
    out << "game {" << tree.GameComment() << "} " << MarksText(tree.Node(0).marks) << " result " << tree.Result()
        << "\n";
    std::vector<std::pair<int, int>> stack;
    const auto& rootChildren = tree.Node(0).children;
    for (std::size_t i = rootChildren.size(); i-- > 0;) stack.emplace_back(rootChildren[i], i == 0 ? 0 : 1);
    while (!stack.empty()) {
        const auto [n, depth] = stack.back();
        stack.pop_back();
        const MoveNode& node = tree.Node(n);
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "{" << node.commentBefore << "} " << node.san
            << (node.nullMove ? " null" : "");
        for (int nag : node.nags) out << " $" << nag;
        out << " {" << node.commentAfter << "} " << MarksText(node.marks) << "\n";
        for (std::size_t i = node.children.size(); i-- > 0;)
            stack.emplace_back(node.children[i], depth + (i == 0 ? 0 : 1));
    }
    return out.str();
}

// Parents before children, and each child's parent link pointing back at the parent listing it.
inline bool LinksHold(const MoveTree& tree) {
    std::vector<int> listed(static_cast<std::size_t>(tree.Size()), 0);
    for (int i = 0; i < tree.Size(); ++i)
        for (int child : tree.Node(i).children) {
            if (!tree.IsValid(child) || child <= i || tree.Node(child).parent != i) return false;
            ++listed[static_cast<std::size_t>(child)];
        }
    for (int i = 1; i < tree.Size(); ++i)
        if (listed[static_cast<std::size_t>(i)] != 1) return false;
    return tree.Node(0).parent == -1;
}

}  // namespace quendric::test
