#pragma once

// The marks of a move's comment ([%cal], [%csl], [%clk]) as text, and the blanks of movetext.

#include "core/MoveTree.h"

#include <cstdint>
#include <string>

namespace quendric {

// The whitespace between the words of movetext and of comments: space, tab, line feed, vertical
// tab, form feed and carriage return.
inline bool IsMovetextBlank(char ch) {
    constexpr std::uint64_t kBlanks = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\v') |
                                      (1ull << '\f') | (1ull << '\r');
    const auto byte = static_cast<unsigned char>(ch);
    return byte <= ' ' && ((kBlanks >> byte) & 1) != 0;
}

// Takes the [%cal], [%csl] and [%clk] commands out of a comment's text into marks (whitespace
// runs of the text become one space, ends trimmed); a command it cannot read stays as text.
// collapsed: the text has one space between words and none at its ends already.
void TakeMarks(std::string& text, MoveMarks& marks, bool collapsed = false);
// The commands of marks as text ("[%clk 0:05:00] [%csl Rd5] [%cal Ge2e4]"); empty for none.
std::string MarksText(const MoveMarks& marks);

}  // namespace quendric
