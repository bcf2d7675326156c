/*
 * Finds the Variant tag among a game's tags and sorts its value into standard chess, Chess960 or
 * another game by comparing its folded form with fixed names.
 */
#include "notation/PgnVariant.h"

#include <cctype>

namespace quendric {

namespace {

// Lower case, without spaces, hyphens and underscores: "Fischer Random" is "fischerrandom".
std::string Folded(std::string_view value) {
    std::string folded;
    for (char c : value) {
        // Passing a negative char to isspace or tolower is undefined, so bytes above 0x7f are made
        // unsigned first.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isspace(u) || c == '-' || c == '_') continue;
        folded += static_cast<char>(std::tolower(u));
    }
    return folded;
}

}  // namespace

// The listed names must themselves be in folded form to match. The whole value counts: "Chess 960"
// matches as "chess960", but "Chess960 Blitz" becomes "chess960blitz" and is Other.
PgnVariant ClassifyPgnVariant(std::string_view value) {
    const std::string folded = Folded(value);
    for (const char* standard : {"", "standard", "chess", "normal", "fromposition"})
        if (folded == standard) return PgnVariant::Standard;
    for (const char* chess960 : {"chess960", "960", "fischerandom", "fischerrandom", "fischerrandomchess"})
        if (folded == chess960) return PgnVariant::Chess960;
    return PgnVariant::Other;
}

// The name is case-sensitive, and the first of repeated tags wins.
std::string PgnVariantTag(const std::vector<std::pair<std::string, std::string>>& tags) {
    for (const auto& [name, value] : tags)
        if (name == "Variant") return value;
    return "";
}

std::string PgnVariantTag(const GameTags& tags) {
    for (const OtherTag& tag : tags.ReadOrder())
        if (tag.name == "Variant") return tag.value;
    return "";
}

std::string NotStandardGameMessage(std::string_view variant) {
    return "Not a standard chess game: Variant " + std::string(variant);
}

}  // namespace quendric
