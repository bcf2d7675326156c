#include "notation/PgnTreeWriter.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace quendric {

namespace {

bool IsBlank(char ch) { return IsMovetextBlank(ch); }

// Words on lines of at most kPgnLineWidth characters.
class LineFiller {
public:
    void Word(std::string_view word) {
        std::string_view prefix = m_open ? "(" : "";
        m_open = false;
        const std::size_t length = prefix.size() + word.size();
        // A line never starts with '%' (an escape line to readers), so such a word stays behind.
        if (m_column > 0 && m_column + 1 + length > kPgnLineWidth && (prefix.size() > 0 || word[0] != '%'))
            NewLine();
        else if (m_column > 0)
            Put(" ");
        Put(prefix);
        Put(word);
    }
    // "(" goes onto the word after it, ")" onto the word before it where the line has room.
    void Open() { m_open = true; }
    void Close() {
        if (m_column + 1 > kPgnLineWidth) NewLine();
        Put(")");
    }
    void NewLine() {
        m_out += '\n';
        m_column = 0;
    }
    // A comment in braces, or after ";" to the line end when its text holds a "}": first the
    // commands of the marks, each kept on one line, then the words of the text, whatever
    // whitespace stood between them.
    bool Comment(const MoveMarks& marks, std::string_view text) {
        const std::string commands = marks.Empty() ? std::string() : MarksText(marks);
        std::vector<std::string_view> words;
        for (std::size_t at = 0; at < commands.size();) {
            const std::size_t end = std::min(commands.find("] [", at), commands.size() - 1) + 1;
            words.push_back(std::string_view(commands).substr(at, end - at));
            at = end + 1;
        }
        for (std::size_t at = 0; at < text.size();) {
            while (at < text.size() && IsBlank(text[at])) ++at;
            std::size_t end = at;
            while (end < text.size() && !IsBlank(text[end])) ++end;
            if (end > at) words.push_back(text.substr(at, end - at));
            at = end;
        }
        if (words.empty()) return false;
        if (text.find('}') == std::string_view::npos) {
            for (std::size_t i = 0; i < words.size(); ++i) {
                std::string word;
                if (i == 0) word += '{';
                word.append(words[i]);
                if (i + 1 == words.size()) word += '}';
                Word(word);
            }
            return true;
        }
        // Each line of a long one starts with ";" again; the reader joins them with spaces.
        bool first = true;
        for (std::string_view w : words) {
            if (first || m_column + 1 + w.size() > kPgnLineWidth) {
                if (!first) NewLine();
                Word(";" + std::string(w));
            } else {
                Put(" ");
                Put(w);
            }
            first = false;
        }
        NewLine();
        return true;
    }
    std::string Take() {
        if (m_column > 0) NewLine();
        return std::move(m_out);
    }

private:
    void Put(std::string_view text) {
        m_out.append(text);
        m_column += text.size();
    }

    std::string m_out;
    std::size_t m_column = 0;
    bool m_open = false;
};


}  // namespace

std::string WritePgnMovetext(const MoveTree& tree) { return WritePgnMovetext(tree, tree.Start()); }

std::string WritePgnMovetext(const MoveTree& tree, const Position& start) {
    LineFiller out;
    const MoveNode& root = tree.Node(MoveTree::kRoot);
    out.Comment(root.marks, root.commentAfter);

    // Plies from the start; parents come before their children.
    std::vector<int> ply(static_cast<std::size_t>(tree.Size()), 0);
    for (int i = 1; i < tree.Size(); ++i) ply[static_cast<std::size_t>(i)] = ply[static_cast<std::size_t>(tree.Node(i).parent)] + 1;
    const int blackFirst = start.SideToMove() == Color::Black ? 1 : 0;
    const int firstNumber = start.FullmoveNumber() > 0 ? start.FullmoveNumber() : 1;

    bool needNumber = true;
    const auto writeMove = [&](int index) {
        const MoveNode& n = tree.Node(index);
        const int k = ply[static_cast<std::size_t>(index)] - 1 + blackFirst;
        const bool white = k % 2 == 0;
        const std::string number = std::to_string(firstNumber + k / 2);
        // A comment before the move stands after its number, so that it reads as the move's own.
        if (white) out.Word(number + ".");
        else if (needNumber || !n.commentBefore.empty()) out.Word(number + "...");
        out.Comment(MoveMarks(), n.commentBefore);
        out.Word(n.san.empty() ? std::string("--") : n.san);
        for (std::uint8_t nag : n.nags) out.Word("$" + std::to_string(nag));
        // The marks go first: a text that ends in an open "[%" could otherwise swallow them.
        needNumber = out.Comment(n.marks, n.commentAfter);
    };

    // Each frame is a line being written: its current move and the next of that move's
    // alternatives to write.
    struct Frame {
        int node;
        std::size_t nextVariation;
    };
    std::vector<Frame> lines;
    if (!root.children.empty()) lines.push_back({root.children[0], 0});
    while (!lines.empty()) {
        Frame& f = lines.back();
        if (f.nextVariation == 0) {
            writeMove(f.node);
            f.nextVariation = 1;
        }
        const std::vector<int>& siblings = tree.Node(tree.Node(f.node).parent).children;
        if (siblings[0] == f.node && f.nextVariation < siblings.size()) {
            const int variation = siblings[f.nextVariation++];
            out.Open();
            needNumber = true;
            lines.push_back({variation, 0});
            continue;
        }
        const std::vector<int>& children = tree.Node(f.node).children;
        if (!children.empty()) {
            f.node = children[0];
            f.nextVariation = 0;
            continue;
        }
        lines.pop_back();
        if (!lines.empty()) {
            out.Close();
            needNumber = true;
        }
    }
    out.Word(tree.Result().empty() ? std::string("*") : tree.Result());
    return out.Take();
}

}  // namespace quendric
