/*
 * Flattens a move tree into display rows by walking it depth first with an explicit stack. PliesOf
 * first counts each node's distance from the root, which AddMove turns into a move number and a
 * side. Write then emits the rows in reading order: a move, its alternatives each followed to
 * their end, then the next move of the line.
 */
#include "games/MoveListRows.h"

#include <utility>

namespace quendric {

namespace {

constexpr int kIndentPerDepth = 3;
// A comment row shows at most this much; its whole text is in the comment box.
constexpr std::size_t kMaxCommentRowLength = 200;

// The number of half-moves from the start to each node, parents first as the tree keeps them.
std::vector<int> PliesOf(const MoveTree& tree) {
    std::vector<int> plies(static_cast<std::size_t>(tree.Size()), 0);
    // One pass is enough because a parent's index is lower than its children's, so its count is
    // already filled in; entry 0 stays 0.
    for (int i = 1; i < tree.Size(); ++i)
        plies[static_cast<std::size_t>(i)] = plies[static_cast<std::size_t>(tree.Node(i).parent)] + 1;
    return plies;
}

class RowWriter {
public:
    RowWriter(const MoveTree& tree, bool pgnMail) : m_tree(tree), m_pgnMail(pgnMail), m_plies(PliesOf(tree)) {
        const Position& start = tree.Start();
        m_blackStarts = start.SideToMove() == Color::Black;
        m_startFullmove = start.FullmoveNumber() > 0 ? start.FullmoveNumber() : 1;
    }

    // Moves the collected rows out, so a writer serves a single call.
    std::vector<MoveListRow> Write() {
        if (!m_tree.GameComment().empty()) AddComment(m_tree.GameComment(), MoveTree::kRoot, 0);
        const std::vector<int>& first = m_tree.Node(MoveTree::kRoot).children;
        if (first.empty()) return std::move(m_rows);
        // Each frame is a line to go on with: its next node, its depth, and whether that node
        // opens a variation (its number is written in full then).
        struct Frame {
            int node;
            int depth;
            bool opens;
        };
        std::vector<Frame> stack{{first[0], 0, false}};
        while (!stack.empty()) {
            const Frame frame = stack.back();
            stack.pop_back();
            const MoveNode& node = m_tree.Node(frame.node);
            const std::vector<int>& siblings = m_tree.Node(node.parent).children;
            // Only a first child queues its siblings. A variation's opening move sees the same
            // sibling list and would queue it again without this test.
            const bool continuation = siblings[0] == frame.node;
            if (!node.commentBefore.empty()) AddComment(node.commentBefore, frame.node, frame.depth);
            // A Black move normally goes unnumbered; after a comment or a variation it is
            // numbered, since White's move is no longer in the row above.
            AddMove(frame.node, frame.depth, frame.opens || !node.commentBefore.empty());
            if (!node.commentAfter.empty()) AddComment(node.commentAfter, frame.node, frame.depth);
            // The line goes on after its alternatives; pushed first, it is taken last.
            if (!node.children.empty())
                stack.push_back({node.children[0], frame.depth, !node.commentAfter.empty() || (continuation && siblings.size() > 1)});
            // Pushed in reverse so that the first alternative is popped first: children a, b, c
            // give a, the line of b, the line of c, then what follows a.
            if (continuation)
                for (std::size_t k = siblings.size(); k-- > 1;) stack.push_back({siblings[k], frame.depth + 1, true});
        }
        return std::move(m_rows);
    }

private:
    void AddMove(int index, int depth, bool fullNumber) {
        const MoveNode& node = m_tree.Node(index);
        // Half-moves counted from White's turn in the starting move. With Black to play at move 5,
        // the first node gives 1 (5, Black) and the next gives 2 (6, White).
        const int ply = m_plies[static_cast<std::size_t>(index)] - 1 + (m_blackStarts ? 1 : 0);
        const int number = m_startFullmove + ply / 2;
        const bool black = ply % 2 == 1;
        std::string text(static_cast<std::size_t>(depth * kIndentPerDepth), ' ');
        const std::string space = m_pgnMail ? "" : " ";
        if (!black) text += std::to_string(number) + "." + space;
        else if (fullNumber) text += std::to_string(number) + "..." + space;
        else text += std::string(12, ' ');
        text += node.san + GlyphText(node.nags);
        m_rows.push_back({MoveListRow::Kind::Move, std::move(text), index, depth});
    }

    void AddComment(const std::string& comment, int node, int depth) {
        std::string text(static_cast<std::size_t>(depth * kIndentPerDepth), ' ');
        // The dots come on top of the limit, so a cut comment takes 203 bytes after its indent.
        text += comment.size() > kMaxCommentRowLength ? comment.substr(0, kMaxCommentRowLength) + "..." : comment;
        m_rows.push_back({MoveListRow::Kind::Comment, std::move(text), node, depth});
    }

    const MoveTree& m_tree;
    bool m_pgnMail;
    std::vector<int> m_plies;
    bool m_blackStarts = false;
    int m_startFullmove = 1;
    std::vector<MoveListRow> m_rows;
};

}  // namespace

std::string GlyphText(const std::vector<std::uint8_t>& nags) {
    static const char* const kSuffixes[] = {"", "!", "?", "!!", "??", "!?", "?!"};
    std::string text;
    for (std::uint8_t nag : nags) {
        // The range keeps the index inside the table; 0 falls to the other branch and shows as "
        // $0".
        if (nag >= 1 && nag <= 6) text += kSuffixes[nag];
        else text += " $" + std::to_string(nag);
    }
    return text;
}

std::vector<MoveListRow> MoveListRows(const MoveTree& tree, bool pgnMailFormat) {
    return RowWriter(tree, pgnMailFormat).Write();
}

}  // namespace quendric
