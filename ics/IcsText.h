#pragma once

// Small helpers for reading chess-server text, which is untrusted: every result is bounded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quendric {

// The first count blank-separated words of text (fewer when the text has fewer).
std::vector<std::string> SplitWords(const std::string& text, std::size_t count);
// The integer a word starts with: an optional sign and digits, clamped to the 32-bit range;
// 0 when the word does not start with a number.
std::int32_t ReadIcsInt(const std::string& word);
// The text cut to at most size characters.
std::string CutTo(const std::string& text, std::size_t size);
// The text with every occurrence of secret replaced by asterisks; the text itself when the
// secret is empty.
std::string MaskSecret(const std::string& text, const std::string& secret);

}  // namespace quendric
