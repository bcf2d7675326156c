/*
 * Reads words and numbers out of server text and hides a secret in it. SplitWords feeds ReadIcsInt
 * in the parsers, so a missing word, passed as an empty string, reads as 0.
 */
#include "ics/IcsText.h"

#include <limits>

namespace quendric {

namespace {

// The cast keeps bytes above 127 from turning negative where char is signed and so passing as
// blanks; tabs and other control characters do count as blanks.
bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

}  // namespace

std::vector<std::string> SplitWords(const std::string& text, std::size_t count) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (words.size() < count) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i == text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::int32_t ReadIcsInt(const std::string& word) {
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
    // The value may reach kMax + 1, which is 2147483648, because the negative range goes one
    // further: "-99999999999" gives -2147483648, "99999999999" gives 2147483647.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
        value = value * 10 + (word[i] - '0');
        if (value > kMax + 1) value = kMax + 1;  // stays bounded however many digits follow
    }
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

std::string CutTo(const std::string& text, std::size_t size) {
    return text.size() <= size ? text : text.substr(0, size);
}

std::string MaskSecret(const std::string& text, const std::string& secret) {
    // An empty secret would be found at every position without moving on, and the loop would not
    // end.
    if (secret.empty()) return text;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, from)) {
        out.append(text, from, at - from);
        out += "********";  // the same for every secret, so its length shows nowhere
        from = at + secret.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace quendric
