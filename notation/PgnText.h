#pragma once

// The PGN text before it is read: the cleaner that leaves tags, move numbers and moves, and the
// tokeniser over the cleaned text.

#include <cstddef>
#include <string>

namespace quendric {

// Removes comments, variations, <...> groups, rest-of-line comments, numeric glyphs, ! and ?
// marks and Black move-number indications (12...), and puts a space after a move number's dot
// (1.e4 becomes 1. e4). Each tag is copied unchanged and ends with one LF. Any text is safe.
std::string CleanPgnText(const std::string& text);

// Whitespace-separated tokens of a text in memory, at most 255 characters each (the rest of a
// longer token is passed over), with raw reading for tag values.
class PgnTokenizer {
public:
    static constexpr std::size_t kMaxToken = 255;

    explicit PgnTokenizer(const std::string& text) : m_text(text) {}
    // The next token; false when only whitespace is left.
    bool Next(std::string& token);
    // The characters up to the next c (or the end); c itself is passed over.
    std::string ReadUntil(char c);

private:
    const std::string& m_text;
    std::size_t m_pos = 0;
};

bool IsPgnSpace(char ch);

}  // namespace quendric
