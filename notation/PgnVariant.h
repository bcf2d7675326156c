#pragma once

// The Variant tag of a PGN game: standard chess, Chess960, or a game this program does not play.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameTags.h"

namespace quendric {

enum class PgnVariant { Standard, Chess960, Other };

// What a Variant tag's value names, in any case and spacing: "" and "Standard" (also "chess",
// "normal", "From Position") are standard chess; "Chess960", "chess 960", "Fischerandom" and
// "Fischer Random" are Chess960; anything else is another game.
PgnVariant ClassifyPgnVariant(std::string_view value);

// The value of a game's Variant tag, "" without one.
std::string PgnVariantTag(const std::vector<std::pair<std::string, std::string>>& tags);
std::string PgnVariantTag(const GameTags& tags);

// "Not a standard chess game: Variant <value>".
std::string NotStandardGameMessage(std::string_view variant);

}  // namespace quendric
