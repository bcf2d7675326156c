/*
 * Turns a move tree into the rows of a move list. MoveListRows builds a RowWriter, which first
 * works out how far each node is from the start; its Write then follows first children from the
 * root and hands each alternative to AddVariationRow, which puts a whole side line on a single
 * row. Whatever interrupts a line makes a Black move after it carry its number again. Moves and
 * comments leave spans in their rows, and NodeAt uses these to lead from a column back to a node.
 */
#include "games/MoveListRows.h"

#include <utility>

namespace quendric {

namespace {

// The number of half-moves from the start to each node, parents first as the tree keeps them.
std::vector<int> PliesOf(const MoveTree& tree) {
    std::vector<int> plies(static_cast<std::size_t>(tree.Size()), 0);
    // One pass is enough because a parent's count is filled in before its children read it; a
    // child stored ahead of its parent would count from 0.
    for (int i = 1; i < tree.Size(); ++i)
        plies[static_cast<std::size_t>(i)] = plies[static_cast<std::size_t>(tree.Node(i).parent)] + 1;
    return plies;
}

// Any other result, such as "*" or an empty one, gets no row.
bool IsFinalResult(const std::string& result) { return result == "1-0" || result == "0-1" || result == "1/2-1/2"; }

// Good for one Write, which moves the rows out, and only while the tree and the result it refers
// to exist.
class RowWriter {
public:
    RowWriter(const MoveTree& tree, bool pgnMail, const std::string& result)
        : m_tree(tree), m_pgnMail(pgnMail), m_result(result), m_plies(PliesOf(tree)) {
        const Position& start = tree.Start();
        m_blackStarts = start.SideToMove() == Color::Black;
        m_startFullmove = start.FullmoveNumber() > 0 ? start.FullmoveNumber() : 1;
    }

    std::vector<MoveListRow> Write() {
        if (!m_tree.GameComment().empty()) AddCommentRow(m_tree.GameComment(), MoveTree::kRoot);
        WriteMainLine();
        if (IsFinalResult(m_result)) {
            MoveListRow result;
            result.kind = MoveListRow::Kind::Result;
            result.text = m_result;
            // The row has no span, so NodeAt gives -1 on it; node alone leads to the last
            // main-line move, or to the root when there are no moves.
            result.node = m_lastMainNode;
            m_rows.push_back(std::move(result));
        }
        return std::move(m_rows);
    }

private:
    bool IsBlack(int node) const { return (m_plies[static_cast<std::size_t>(node)] - 1 + (m_blackStarts ? 1 : 0)) % 2 == 1; }
    // A Black start counts as half a move already gone. With Black to move at move 12, ply 1 gives
    // 12 + 1 / 2 = 12 and ply 2 gives 12 + 2 / 2 = 13.
    int NumberOf(int node) const {
        return m_startFullmove + (m_plies[static_cast<std::size_t>(node)] - 1 + (m_blackStarts ? 1 : 0)) / 2;
    }
    // Whether node is the move its line goes on with, and has alternatives beside it.
    bool HasAlternatives(int node) const {
        // Only the first child can answer true, so a variation that begins on one of its siblings
        // does not list the same alternatives again.
        const std::vector<int>& siblings = m_tree.Node(m_tree.Node(node).parent).children;
        return siblings.size() > 1 && siblings[0] == node;
    }

    void WriteMainLine() {
        MoveListRow line;
        // A line that breaks off (a comment, a variation) goes on with Black's move number.
        bool needNumber = true;
        const std::vector<int>* next = &m_tree.Node(MoveTree::kRoot).children;
        while (!next->empty()) {
            const int index = (*next)[0];
            const MoveNode& node = m_tree.Node(index);
            if (!node.commentBefore.empty()) {
                Flush(line);
                AddCommentRow(node.commentBefore, index);
                needNumber = true;
            }
            // A White move begins a new row; a Black move joins White's unless something has
            // broken the row off.
            if (!IsBlack(index)) Flush(line);
            AppendMove(line, index, needNumber || line.text.empty());
            needNumber = false;
            m_lastMainNode = index;
            if (!node.commentAfter.empty()) {
                Flush(line);
                AddCommentRow(node.commentAfter, index);
                needNumber = true;
            }
            // Alternatives to a White move come before Black's reply, which then gets a row of its
            // own: "12. Nf3", the variations, "12... Nc6".
            if (HasAlternatives(index)) {
                Flush(line);
                const std::vector<int>& siblings = m_tree.Node(node.parent).children;
                for (std::size_t k = 1; k < siblings.size(); ++k) AddVariationRow(siblings[k]);
                needNumber = true;
            }
            next = &node.children;
        }
        Flush(line);
    }

    // One variation and everything in it, on one row; it is walked with a stack of its own,
    // so that deep nesting needs no recursion.
    void AddVariationRow(int first) {
        MoveListRow row;
        row.kind = MoveListRow::Kind::Variation;
        row.depth = 1;
        row.node = first;
        struct Step {
            int node;     // -1: the bracket that closes a variation
            bool opens;
        };
        // The closing bracket lies at the bottom of the stack, so it is written after everything
        // in the variation.
        std::vector<Step> steps{{-1, false}, {first, true}};
        bool needNumber = true;
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            if (step.node < 0) {
                row.text += ')';
                needNumber = true;
                continue;
            }
            if (step.opens) {
                Space(row);
                row.text += '(';
                needNumber = true;
            }
            const MoveNode& node = m_tree.Node(step.node);
            if (!node.commentBefore.empty()) {
                AppendComment(row, node.commentBefore, step.node);
                needNumber = true;
            }
            AppendMove(row, step.node, needNumber);
            needNumber = false;
            if (!node.commentAfter.empty()) {
                AppendComment(row, node.commentAfter, step.node);
                needNumber = true;
            }
            // The line goes on after its alternatives: pushed first, it is taken last.
            if (!node.children.empty()) steps.push_back({node.children[0], false});
            if (HasAlternatives(step.node)) {
                const std::vector<int>& siblings = m_tree.Node(node.parent).children;
                // Pushed from last to first, so that they come out in the tree's order: with three
                // siblings k is 2, then 1. Each closing bracket lies under its variation and waits
                // until that line is finished.
                for (std::size_t k = siblings.size(); k-- > 1;) {
                    steps.push_back({-1, false});
                    steps.push_back({siblings[k], true});
                }
            }
        }
        m_rows.push_back(std::move(row));
    }

    void Space(MoveListRow& row) const {
        if (!row.text.empty() && row.text.back() != '(') row.text += ' ';
    }

    void AppendMove(MoveListRow& row, int index, bool number) {
        const MoveNode& node = m_tree.Node(index);
        Space(row);
        // Variation and comment rows have their node set already; a row of moves takes it from its
        // first move.
        if (row.spans.empty() && row.kind == MoveListRow::Kind::Moves) row.node = index;
        const std::string space = m_pgnMail ? "" : " ";
        if (!IsBlack(index)) row.text += std::to_string(NumberOf(index)) + "." + space;
        else if (number) row.text += std::to_string(NumberOf(index)) + "..." + space;
        // The number stays outside the span and the glyphs inside: "12. Nf3!" gives start 4 and
        // length 4, counted in bytes.
        const int start = static_cast<int>(row.text.size());
        row.text += node.san + GlyphText(node.nags);
        row.spans.push_back({start, static_cast<int>(row.text.size()) - start, index, false});
    }

    void AppendComment(MoveListRow& row, const std::string& comment, int node) {
        Space(row);
        row.spans.push_back({static_cast<int>(row.text.size()), static_cast<int>(comment.size()), node, true});
        row.text += comment;
    }

    void AddCommentRow(const std::string& comment, int node) {
        MoveListRow row;
        row.kind = MoveListRow::Kind::Comment;
        row.node = node;
        AppendComment(row, comment, node);
        m_rows.push_back(std::move(row));
    }

    void Flush(MoveListRow& line) {
        // Flushing an empty line adds nothing, so callers may flush without checking.
        if (line.text.empty()) return;
        m_rows.push_back(std::move(line));
        line = MoveListRow();
    }

    const MoveTree& m_tree;
    bool m_pgnMail;
    const std::string& m_result;
    std::vector<int> m_plies;
    bool m_blackStarts = false;
    int m_startFullmove = 1;
    int m_lastMainNode = MoveTree::kRoot;
    std::vector<MoveListRow> m_rows;
};

}  // namespace

int MoveListRow::NodeAt(int column) const {
    // Relies on spans being in text order. In "12. Nf3 Nc6" the spans end at 7 and 11, so column 2
    // finds Nf3, column 7 finds Nc6 and column 11 finds nothing.
    for (const MoveListSpan& span : spans)
        if (column < span.start + span.length) return span.node;
    return -1;
}

std::string GlyphText(const std::vector<std::uint8_t>& nags) {
    static const char* const kSuffixes[] = {"", "!", "?", "!!", "??", "!?", "?!"};
    std::string text;
    for (std::uint8_t nag : nags) {
        if (nag >= 1 && nag <= 6) text += kSuffixes[nag];
        else text += " $" + std::to_string(nag);
    }
    return text;
}

std::vector<MoveListRow> MoveListRows(const MoveTree& tree, bool pgnMailFormat) {
    return RowWriter(tree, pgnMailFormat, tree.Result()).Write();
}

std::vector<MoveListRow> MoveListRows(const MoveTree& tree, bool pgnMailFormat, const std::string& result) {
    return RowWriter(tree, pgnMailFormat, result).Write();
}

}  // namespace quendric
