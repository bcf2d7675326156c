#include "notation/PgnText.h"

#include <algorithm>
#include <utility>

namespace quendric {

namespace {

// The index just after the bracket that closes the one at text[i], counting nesting; the end of
// the text when it is never closed.
std::size_t SkipNested(const std::string& text, std::size_t i, char open, char close) {
    int depth = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == open) ++depth;
        if (text[i] == close && --depth == 0) return i + 1;
    }
    return text.size();
}

std::size_t SkipPast(const std::string& text, std::size_t i, char c) {
    const std::size_t at = text.find(c, i);
    return at == std::string::npos ? text.size() : at + 1;
}

// The index just after the parenthesis that closes the variation opening at text[i]. Comments
// inside are passed over whole: a bracket in their text (a smiley) is no part of the nesting.
std::size_t SkipVariation(const std::string& text, std::size_t i) {
    int depth = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '{') {
            i = SkipNested(text, i, '{', '}');
        } else if (ch == ';') {
            i = SkipPast(text, i, '\n');
        } else {
            ++i;
            if (ch == '(') ++depth;
            if (ch == ')' && --depth == 0) return i;
        }
    }
    return text.size();
}

std::size_t SkipGlyph(const std::string& text, std::size_t i) {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2;
    if (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    return i;
}

class Cleaner {
public:
    Cleaner(const std::string& text, bool keepComments) : m_text(text), m_keepComments(keepComments) {
        m_out.reserve(text.size() + text.size() / 8);
    }
    std::string Run();

private:
    void Comment();
    void CopyTag();
    void Dot();
    void SkipTo(std::size_t i) {
        m_pos = i;
        m_wordStart = m_out.size();
    }

    const std::string& m_text;
    const bool m_keepComments;
    std::string m_out;
    std::size_t m_pos = 0;
    // Where the word being copied began in the output, for removing a move number.
    std::size_t m_wordStart = 0;
};

std::string Cleaner::Run() {
    const std::string& t = m_text;
    while (m_pos < t.size()) {
        const char ch = t[m_pos];
        switch (ch) {
            case '[': CopyTag(); break;
            case '{': Comment(); break;
            case '(': SkipTo(SkipVariation(t, m_pos)); break;
            case '<': SkipTo(SkipPast(t, m_pos, '>')); break;
            case ';':
            case '%': SkipTo(SkipPast(t, m_pos, '\n')); break;
            case '$': SkipTo(SkipGlyph(t, m_pos)); break;
            case '!':
            case '?': ++m_pos; break;
            case '.': Dot(); break;
            default:
                m_out += ch;
                ++m_pos;
                if (IsPgnSpace(ch)) m_wordStart = m_out.size();
                break;
        }
    }
    return std::move(m_out);
}

void Cleaner::CopyTag() {
    std::size_t nameEnd = m_pos + 1;
    while (nameEnd < m_text.size() && !IsPgnSpace(m_text[nameEnd]) && m_text[nameEnd] != '"' && m_text[nameEnd] != ']')
        ++nameEnd;
    std::string value;
    const std::size_t end = ReadPgnTagValue(m_text, nameEnd, value);
    m_out.append(m_text, m_pos, end - m_pos);
    if (end == 0 || m_text[end - 1] != ']') {
        // Not closed on its line: the line break after it ends the tag, as the splitter ends it.
        SkipTo(end);
        return;
    }
    m_out += '\n';
    std::size_t next = end;
    // The line break after the tag gives way to the LF written; anything else is kept, so that
    // tags written on one line are not broken.
    if (next < m_text.size() && IsPgnSpace(m_text[next])) ++next;
    SkipTo(next);
}

void Cleaner::Comment() {
    const std::size_t end = SkipNested(m_text, m_pos, '{', '}');
    if (m_keepComments) {
        const std::size_t innerEnd = m_text[end - 1] == '}' && end - 1 > m_pos ? end - 1 : end;
        // One token: the mark, then the text with its blanks and control bytes as stand-ins.
        m_out += ' ';
        m_out += kPgnCommentMark;
        for (std::size_t i = m_pos + 1; i < innerEnd; ++i) {
            const char ch = m_text[i];
            // Control bytes would break the file the comment is saved into again.
            m_out += IsPgnSpace(ch) || static_cast<unsigned char>(ch) < 0x20 ? kPgnCommentBlank : ch;
        }
        m_out += ' ';
    }
    SkipTo(end);
}

void Cleaner::Dot() {
    const std::string& t = m_text;
    if (m_pos + 2 < t.size() && t[m_pos + 1] == '.' && t[m_pos + 2] == '.') {
        // 12... : the move number of a Black move goes, with the dots.
        while (m_out.size() > m_wordStart && m_out.back() >= '0' && m_out.back() <= '9') m_out.pop_back();
        SkipTo(m_pos + 3);
        return;
    }
    m_out += '.';
    ++m_pos;
    if (m_pos >= t.size() || t[m_pos] != ' ') {
        m_out += ' ';
        m_wordStart = m_out.size();
    }
}

}  // namespace

bool IsPgnSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

std::string CleanPgnText(const std::string& text, bool keepComments) { return Cleaner(text, keepComments).Run(); }

std::string PgnCommentText(const std::string& token) {
    // Blanks and line breaks become one space each run, as the comment reads on one line.
    std::string text;
    bool blank = false;
    for (std::size_t i = !token.empty() && token[0] == kPgnCommentMark ? 1 : 0; i < token.size(); ++i) {
        const char ch = token[i];
        if (ch == kPgnCommentBlank || ch == ' ') {
            blank = !text.empty();
            continue;
        }
        if (blank) text += ' ';
        blank = false;
        text += ch;
    }
    return text;
}

bool PgnTokenizer::Next(std::string& token) {
    while (m_pos < m_text.size() && IsPgnSpace(m_text[m_pos])) ++m_pos;
    if (m_pos >= m_text.size()) return false;
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !IsPgnSpace(m_text[m_pos])) ++m_pos;
    token.assign(m_text, start, std::min(m_pos - start, kMaxToken));
    return true;
}

std::string PgnTokenizer::ReadRestOfLine() {
    const std::size_t start = m_pos;
    const std::size_t at = m_text.find('\n', m_pos);
    m_pos = at == std::string::npos ? m_text.size() : at + 1;
    return m_text.substr(start, (at == std::string::npos ? m_text.size() : at) - start);
}

std::size_t ReadPgnTagValue(std::string_view text, std::size_t from, std::string& value) {
    value.clear();
    const std::size_t found = text.find('\n', from);
    const std::size_t lineEnd = found == std::string::npos ? text.size() : found;
    std::size_t lastOnLine = lineEnd;
    while (lastOnLine > from && IsPgnSpace(text[lastOnLine - 1])) --lastOnLine;
    // Searches stay on the line, so that a long text of broken tags is read in one pass.
    const auto findOnLine = [&](char c, std::size_t i) {
        if (i >= lineEnd) return lineEnd;
        return static_cast<std::size_t>(std::find(text.begin() + i, text.begin() + lineEnd, c) - text.begin());
    };
    // Past the blanks from i: at a "]" the index just past it, else npos.
    const auto closeAfter = [&](std::size_t i) {
        while (i < lineEnd && IsPgnSpace(text[i])) ++i;
        return i < lineEnd && text[i] == ']' ? i + 1 : std::string::npos;
    };
    const auto trimmed = [&](std::size_t begin, std::size_t end) {
        while (end > begin && IsPgnSpace(text[end - 1])) --end;
        return text.substr(begin, end - begin);
    };
    std::size_t i = from;
    while (i < lineEnd && IsPgnSpace(text[i])) ++i;
    if (i >= lineEnd || text[i] != '"') {
        const std::size_t close = findOnLine(']', i);
        if (close >= lineEnd) {
            value = trimmed(i, lineEnd);
            return lineEnd;
        }
        value = trimmed(i, close);
        return close + 1;
    }
    const std::size_t open = i;
    for (++i; i < lineEnd; ++i) {
        const char ch = text[i];
        if (ch == '\\' && i + 1 < lineEnd && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            value += text[++i];
        } else if (ch == '"') {
            const std::size_t close = closeAfter(i + 1);
            if (close != std::string::npos) return close;
            std::size_t rest = i + 1;
            while (rest < lineEnd && IsPgnSpace(text[rest])) ++rest;
            if (rest >= lineEnd) return lineEnd;
            // Another word after the quote: a quote that was never escaped.
            break;
        } else {
            value += ch;
        }
    }
    // Written without escapes or never closed: the text as it stands, up to a quote that ends
    // the tag or its line.
    for (std::size_t quote = findOnLine('"', open + 1); quote < lineEnd; quote = findOnLine('"', quote + 1)) {
        const std::size_t close = closeAfter(quote + 1);
        if (close != std::string::npos || quote + 1 == lastOnLine) {
            value = text.substr(open + 1, quote - open - 1);
            return close != std::string::npos ? close : lineEnd;
        }
    }
    const std::size_t close = findOnLine(']', open + 1);
    if (close < lineEnd) {
        value = trimmed(open + 1, close);
        return close + 1;
    }
    value = trimmed(open + 1, lineEnd);
    return lineEnd;
}

}  // namespace quendric
