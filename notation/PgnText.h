#pragma once

// The PGN text before it is read: the cleaner that leaves tags, move numbers and moves, and the
// tokeniser over the cleaned text.

#include <cstddef>
#include <string>
#include <string_view>

namespace quendric {

// Removes comments, variations, <...> groups, rest-of-line comments, numeric glyphs, ! and ?
// marks and Black move-number indications (12...), and puts a space after a move number's dot
// (1.e4 becomes 1. e4). Each tag is copied unchanged and ends with one LF. Any text is safe.
// keepComments: a brace comment outside variations stays, as one token that starts with
// kPgnCommentMark (its blanks written as kPgnCommentBlank); PgnCommentText gives its text back.
std::string CleanPgnText(const std::string& text, bool keepComments = false);

constexpr char kPgnCommentMark = '\x01';
constexpr char kPgnCommentBlank = '\x02';
std::string PgnCommentText(const std::string& token);

// Whitespace-separated tokens of a text in memory, at most 255 characters each (the rest of a
// longer token is passed over), with raw reading for tag values.
class PgnTokenizer {
public:
    static constexpr std::size_t kMaxToken = 255;

    explicit PgnTokenizer(const std::string& text) : m_text(text) {}
    // The next token; false when only whitespace is left.
    bool Next(std::string& token);
    // The characters up to the line end (or the end of the text); the line break is passed over.
    std::string ReadRestOfLine();
    // Where reading stands, to come back to after looking ahead.
    std::size_t Offset() const { return m_pos; }
    void Rewind(std::size_t offset) { m_pos = offset; }

private:
    const std::string& m_text;
    std::size_t m_pos = 0;
};

bool IsPgnSpace(char ch);

// Reads the value of a tag from text[from], just after the tag's name, to the end of its line:
// a quoted value with the escapes \" and \\ (a backslash before anything else is kept), or an
// unquoted one up to "]". A value that does not end in a quote and "]" (one written by a program
// that did not escape it, or never closed) is read as it stands up to the first quote followed
// by "]" or by the line end, else up to the "]" or the line end. Returns the index just past the tag: past its "]", or the
// line end (not passed over) when it has none. Any text is safe.
std::size_t ReadPgnTagValue(std::string_view text, std::size_t from, std::string& value);

}  // namespace quendric
