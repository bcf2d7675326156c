#include "notation/PgnTreeReader.h"

#include <optional>

#include "core/Chess960.h"
#include "notation/PgnText.h"
#include "notation/PgnVariant.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

namespace quendric {

namespace {

bool IsBlank(char ch) { return IsMovetextBlank(ch); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool EndsToken(char ch) {
    return IsBlank(ch) || ch == '{' || ch == '}' || ch == '(' || ch == ')' || ch == ';' || ch == '$';
}
bool IsResult(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// The numeric glyph of a suffix mark; 0 for none.
int SuffixGlyph(std::string_view mark) {
    static constexpr std::string_view kMarks[] = {"!", "?", "!!", "??", "!?", "?!"};
    for (int i = 0; i < 6; ++i)
        if (mark == kMarks[i]) return i + 1;
    return 0;
}

// The glyph some programs write as a symbol of its own ("+-", "=", "N"); 0 for none.
int SymbolGlyph(std::string_view token) {
    static constexpr std::pair<std::string_view, int> kSymbols[] = {
        {"=", 10},   {"\xE2\x88\x9E", 13}, {"+=", 14}, {"+/=", 14}, {"=+", 15}, {"=/+", 15},
        {"+/-", 16}, {"-/+", 17},           {"+-", 18}, {"-+", 19},  {"N", 146}};
    for (const auto& [symbol, glyph] : kSymbols)
        if (token == symbol) return glyph;
    return 0;
}

// Each open variation keeps two positions; deeper ones are kept as text so that a hostile file
// cannot make the reader hold thousands of times its own size.
constexpr std::size_t kDeepestVariation = 4096;

// Longer tokens name no move; passing them to the move parser would only cost time.
constexpr std::size_t kLongestMove = 16;

// Comments at one place join with a space; the words go in with one space between them, as
// TakeMarks would leave them, so that it finds nothing to do there.
void Append(std::string& to, std::string_view text) {
    if (text.empty()) return;
    const std::size_t start = to.size();
    to.resize(start + 1 + text.size());
    char* out = to.data() + start;
    bool blank = start > 0;  // a space before the first word when there is text already
    for (char ch : text) {
        if (IsBlank(ch)) {
            blank = out != to.data();
            continue;
        }
        if (blank) *out++ = ' ';
        blank = false;
        *out++ = ch;
    }
    to.resize(static_cast<std::size_t>(out - to.data()));
}

class TreeReader {
public:
    TreeReader(const Position& start, std::string_view text, PgnTreeRead& out)
        : m_text(text), m_out(out), m_tree(out.tree), m_playable(start.Problem().empty()) {
        m_tree = MoveTree(start);
        // About one node for every seven characters of plain movetext ("12. Nf3 "): the nodes
        // are not moved again and again as the tree grows.
        m_tree.Reserve(text.size() / 7 + 1);
        Level top;
        top.pos = start;
        m_levels.reserve(16);
        m_levels.push_back(std::move(top));
    }

    void Read() {
        while (m_at < m_text.size()) Step();
        while (m_levels.size() > 1) {
            Warn("a variation is not closed");
            CloseVariation();
        }
        Level& top = m_levels.back();
        Append(top.hasMove ? m_tree.Node(top.node).commentAfter : m_tree.Node(MoveTree::kRoot).commentAfter,
               top.pending);
        // The marks come out of the comments once all of a place's comments are joined (Append
        // has left their whitespace as TakeMarks would).
        for (int i = 0; i < m_tree.Size(); ++i) {
            MoveNode& n = m_tree.Node(i);
            TakeMarks(n.commentBefore, n.marks, true);
            TakeMarks(n.commentAfter, n.marks, true);
        }
    }

private:
    // One line being read: a variation, or the game's main line at the bottom.
    struct Level {
        int node = MoveTree::kRoot;  // the last move read on it, or where the variation branches
        bool hasMove = false;
        bool afterSlot = false;  // comments now follow node's move
        std::string pending;     // comments for the next move
        Position pos;            // after node
        Position before;         // before node's move
    };

    void Warn(std::string message) {
        if (m_out.warningCount++ < PgnTreeRead::kMaxWarnings)
            m_out.warnings.push_back(message + " at offset " + std::to_string(m_at));
    }

    void Step() {
        const char ch = m_text[m_at];
        if (ch == '\n') {
            m_lineStart = true;
            ++m_at;
            return;
        }
        if (IsBlank(ch)) {
            m_lineStart = false;
            ++m_at;
            while (m_at < m_text.size() && m_text[m_at] == ' ') ++m_at;
            return;
        }
        const bool lineStart = m_lineStart;
        m_lineStart = false;
        if (ch == '%' && lineStart) {
            m_at = LineEnd(m_at);
            return;
        }
        if (ch == '{') {
            const std::size_t end = m_text.find('}', m_at + 1);
            AddComment(m_text.substr(m_at + 1, end == std::string_view::npos ? std::string_view::npos : end - m_at - 1));
            if (end == std::string_view::npos) Warn("a comment is not closed");
            m_at = end == std::string_view::npos ? m_text.size() : end + 1;
            return;
        }
        if (ch == ';') {
            const std::size_t end = LineEnd(m_at);
            AddComment(m_text.substr(m_at + 1, end - m_at - 1));
            m_at = end;
            return;
        }
        if (ch == '(') {
            OpenVariation();
            return;
        }
        if (ch == ')') {
            ++m_at;
            if (m_levels.size() == 1) {
                Warn("\")\" closes no variation");
                AddComment(")");
            } else {
                CloseVariation();
            }
            return;
        }
        if (ch == '$') {
            std::size_t end = m_at + 1;
            while (end < m_text.size() && IsDigit(m_text[end])) ++end;
            const std::string_view token = m_text.substr(m_at, end - m_at);
            int value = 256;
            if (token.size() >= 2 && token.size() <= 4) value = std::stoi(std::string(token.substr(1)));
            Glyph(token, value);
            m_at = end;
            return;
        }
        std::size_t end = m_at + 1;
        while (end < m_text.size() && !EndsToken(m_text[end])) ++end;
        const std::size_t start = m_at;
        m_at = end;
        Token(m_text.substr(start, end - start), start);
    }

    // Where the line of `from` ends: its line feed, or the end of the text.
    std::size_t LineEnd(std::size_t from) const {
        const std::size_t end = m_text.find('\n', from);
        return end == std::string_view::npos ? m_text.size() : end;
    }

    void Token(std::string_view token, std::size_t start) {
        Level& level = m_levels.back();
        if (IsResult(token)) {
            if (m_levels.size() == 1 && !m_resultSeen) {
                m_resultSeen = true;
                m_tree.SetResult(std::string(token));
                // The game ends here; whatever follows is kept as comment text.
                if (m_at < m_text.size()) {
                    AddComment(m_text.substr(m_at));
                    m_at = m_text.size();
                }
            } else {
                Warn("a result inside a variation or after the result");
                AddComment(token);
            }
            return;
        }
        if (IsDigit(token[0])) {
            std::size_t digits = 0;
            while (digits < token.size() && IsDigit(token[digits])) ++digits;
            if (digits == token.size() || token[digits] == '.') {
                // A move number, "12." or "12...", maybe with its move ("12.e4").
                level.afterSlot = false;
                if (m_levels.size() == 1) m_numberSeen = true;
                token.remove_prefix(digits);
                while (!token.empty() && token.front() == '.') token.remove_prefix(1);
                if (token.empty()) return;
                start = m_at - token.size();
            }
        }
        if (token.find_first_not_of('.') == std::string_view::npos) {
            // The dots of a move number written apart from it ("12 ...").
            level.afterSlot = false;
            return;
        }
        if (const int symbol = SymbolGlyph(token)) {
            Glyph(token, symbol);
            return;
        }
        std::size_t markLength = 0;
        while (markLength < token.size() && (token[token.size() - 1 - markLength] == '!' ||
                                             token[token.size() - 1 - markLength] == '?'))
            ++markLength;
        const std::string_view mark = token.substr(token.size() - markLength);
        const int glyph = SuffixGlyph(mark);
        if (markLength == token.size()) {
            Glyph(token, glyph == 0 ? 256 : glyph);
            return;
        }
        const std::string_view move = token.substr(0, token.size() - markLength);
        if (markLength == 0 || glyph != 0) {
            if (move == "--") {
                if (m_playable && !level.pos.InCheck()) {
                    Play(Move::Null(), true, glyph);
                    return;
                }
            } else if (m_playable && move.size() <= kLongestMove) {
                if (const std::optional<Move> m = ParseMove(level.pos, move)) {
                    Play(*m, false, glyph);
                    return;
                }
            }
        }
        NotLegal(token, start);
    }

    void Play(Move move, bool nullMove, int glyph) {
        Level& level = m_levels.back();
        const int node =
            m_tree.AddCheckedMove(level.node, move, nullMove, nullMove ? std::string("--") : ToSan(level.pos, move));
        MoveNode& n = m_tree.Node(node);
        Append(n.commentBefore, level.pending);
        level.pending.clear();
        if (glyph != 0) n.nags.push_back(static_cast<std::uint8_t>(glyph));
        level.before = level.pos;
        if (nullMove) PlayNullMove(level.pos);
        else level.pos.Play(move);
        level.node = node;
        level.hasMove = true;
        level.afterSlot = true;
    }

    // A glyph follows the move it marks; anywhere else, or out of range, it is kept as text.
    void Glyph(std::string_view token, int value) {
        Level& level = m_levels.back();
        if (value <= 255 && level.hasMove && level.afterSlot) {
            m_tree.Node(level.node).nags.push_back(static_cast<std::uint8_t>(value));
            return;
        }
        Warn("a glyph that follows no move");
        AddComment(token);
    }

    void AddComment(std::string_view text) {
        Level& level = m_levels.back();
        if (level.afterSlot) Append(m_tree.Node(level.node).commentAfter, text);
        else if (m_levels.size() == 1 && !level.hasMove && !m_numberSeen)
            Append(m_tree.Node(MoveTree::kRoot).commentAfter, text);
        else Append(level.pending, text);
    }

    // The rest of the line from a token that is no legal move, kept as comment text: up to the
    // ")" that closes its variation, or to the end of the text.
    void NotLegal(std::string_view token, std::size_t start) {
        Warn("\"" + std::string(token.substr(0, 40)) + "\" is no legal move here");
        const bool inVariation = m_levels.size() > 1;
        std::size_t at = start, depth = 0;
        while (at < m_text.size()) {
            const char ch = m_text[at];
            if (ch == '{') {
                const std::size_t end = m_text.find('}', at + 1);
                at = end == std::string_view::npos ? m_text.size() : end + 1;
                continue;
            }
            if (ch == ';') {
                at = LineEnd(at);
                continue;
            }
            if (ch == '(') ++depth;
            if (ch == ')') {
                if (depth == 0 && inVariation) break;
                if (depth > 0) --depth;
            }
            ++at;
        }
        std::string_view rest = m_text.substr(start, at - start);
        m_at = at;
        if (!inVariation && !m_resultSeen) {
            // The game's result still ends it.
            while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
            std::size_t wordStart = rest.size();
            while (wordStart > 0 && !IsBlank(rest[wordStart - 1])) --wordStart;
            const std::string_view last = rest.substr(wordStart);
            if (wordStart > 0 && IsResult(last)) {
                m_resultSeen = true;
                m_tree.SetResult(std::string(last));
                rest = rest.substr(0, wordStart);
            }
        }
        AddComment(rest);
    }

    void OpenVariation() {
        Level& level = m_levels.back();
        if (!level.hasMove || m_levels.size() > kDeepestVariation) {
            // An alternative to no move, or nested too deep to be meant: the whole variation is
            // kept as text.
            Warn(level.hasMove ? "variations nested too deep" : "a variation where no move stands");
            const std::size_t start = m_at;
            std::size_t depth = 0;
            while (m_at < m_text.size()) {
                const char ch = m_text[m_at];
                if (ch == '{') {
                    const std::size_t end = m_text.find('}', m_at + 1);
                    m_at = end == std::string_view::npos ? m_text.size() : end + 1;
                    continue;
                }
                if (ch == ';') {
                    m_at = LineEnd(m_at);
                    continue;
                }
                ++m_at;
                if (ch == '(') ++depth;
                if (ch == ')' && --depth == 0) break;
            }
            AddComment(m_text.substr(start, m_at - start));
            return;
        }
        ++m_at;
        Append(m_tree.Node(level.node).commentAfter, level.pending);
        level.pending.clear();
        Level inner;
        inner.node = m_tree.Node(level.node).parent;
        inner.pos = level.before;
        inner.before = level.before;
        m_levels.push_back(std::move(inner));
    }

    void CloseVariation() {
        Level& level = m_levels.back();
        std::string leftover;
        if (level.hasMove) Append(m_tree.Node(level.node).commentAfter, level.pending);
        else leftover = std::move(level.pending);
        m_levels.pop_back();
        Level& outer = m_levels.back();
        // The outer line always has a move: a variation only opens after one.
        Append(m_tree.Node(outer.node).commentAfter, leftover);
        outer.afterSlot = false;
    }

    std::string_view m_text;
    PgnTreeRead& m_out;
    MoveTree& m_tree;
    const bool m_playable;
    std::vector<Level> m_levels;
    std::size_t m_at = 0;
    bool m_lineStart = true;
    bool m_numberSeen = false;
    bool m_resultSeen = false;
};

}  // namespace

PgnTreeRead ReadPgnMovetext(const Position& start, std::string_view movetext) {
    PgnTreeRead out;
    TreeReader(start, movetext, out).Read();
    return out;
}

PgnGameParts SplitPgnGame(std::string_view text) {
    PgnGameParts parts;
    const std::string_view whole = text;
    std::size_t at = 0;
    bool lineStart = true;
    while (at < whole.size()) {
        const char ch = whole[at];
        if (IsBlank(ch)) {
            lineStart = ch == '\n';
            ++at;
            continue;
        }
        if (ch == '%' && lineStart) {
            const std::size_t end = whole.find('\n', at);
            at = end == std::string::npos ? whole.size() : end;
            continue;
        }
        if (ch != '[') break;
        std::size_t nameEnd = at + 1;
        while (nameEnd < whole.size() && !IsBlank(whole[nameEnd]) && whole[nameEnd] != '"' && whole[nameEnd] != ']')
            ++nameEnd;
        std::string value;
        const std::size_t next = ReadPgnTagValue(whole, nameEnd, value);
        parts.tags.emplace_back(std::string(whole.substr(at + 1, nameEnd - at - 1)), std::move(value));
        at = next > at ? next : at + 1;
        lineStart = false;
    }
    parts.movetext = text.substr(at);
    return parts;
}

PgnTreeGame ReadPgnGameTree(std::string_view text) {
    PgnGameParts parts = SplitPgnGame(text);
    PgnTreeGame game;
    const std::string variantTag = PgnVariantTag(parts.tags);
    const PgnVariant variant = ClassifyPgnVariant(variantTag);
    if (variant == PgnVariant::Other) {
        game.tags = std::move(parts.tags);
        game.refusal = NotStandardGameMessage(variantTag);
        return game;
    }
    const bool chess960 = variant == PgnVariant::Chess960;
    const auto readFen = [chess960](const std::string& fen) { return chess960 ? ReadChess960Fen(fen) : ReadFen(fen); };
    Position start = chess960 ? *Chess960Start(kChess960StandardNumber) : Position::Start();
    bool badFen = false;
    for (const auto& [name, value] : parts.tags) {
        if (name != "FEN") continue;
        std::optional<Position> pos = readFen(value);
        // Some programs write a fullmove number of 0; it is read as 1.
        if (!pos && value.size() > 2 && value.compare(value.size() - 2, 2, " 0") == 0)
            pos = readFen(value.substr(0, value.size() - 1) + "1");
        if (pos && pos->Problem().empty()) start = *pos;
        else badFen = true;
    }
    game.tags = std::move(parts.tags);
    game.read = ReadPgnMovetext(start, parts.movetext);
    if (badFen) {
        ++game.read.warningCount;
        std::vector<std::string>& warnings = game.read.warnings;
        warnings.insert(warnings.begin(), "the FEN tag does not read; the game starts from the standard position");
        if (warnings.size() > static_cast<std::size_t>(PgnTreeRead::kMaxWarnings)) warnings.pop_back();
    }
    return game;
}

}  // namespace quendric
