/*
 * Builds the log's file name in one pass over the player's name, copying whole UTF-8 characters
 * and leaving out unwanted ones. SequenceLength judges each position first; single bytes must then
 * also pass Unsafe and the dot rule.
 */
#include "app/settings/LogFileName.h"

#include <cstddef>

namespace quendric {

namespace {

// Length of the UTF-8 sequence at text[i], 0 when it is not one. Overlong forms and surrogates
// are refused as well.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int code = 0;
    // ASCII control characters pass here and are left to Unsafe.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return 0;
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    // C1 control characters.
    if (code >= 0x80 && code <= 0x9F) return 0;
    return length;
}

bool Unsafe(unsigned char c) { return c < 0x20 || c == 0x7F || c == '/' || c == '\\'; }

}  // namespace

std::string SafeLogFileName(const std::string& playerName) {
    std::string name;
    std::size_t i = 0;
    while (i < playerName.size()) {
        const std::size_t length = SequenceLength(playerName, i);
        if (length == 0) {
            // Skips one byte only, so a valid character right after a bad byte is still found.
            ++i;
            continue;
        }
        // Stops before a character that would not fit whole, so none is cut. With the ending, the
        // name has at most 208 bytes.
        if (name.size() + length > kMaxLogNameBytes) break;
        if (length > 1) {
            name.append(playerName, i, length);
        } else {
            const char c = playerName[i];
            // Looks at the name built so far, not at the input: in "a./.b" the slash goes first,
            // then the second dot, giving "a.b".
            const bool dotNotWanted = c == '.' && (name.empty() || name.back() == '.');
            if (!Unsafe(static_cast<unsigned char>(c)) && !dotNotWanted) name += c;
        }
        i += length;
    }
    return name + "_Log.txt";
}

}  // namespace quendric
