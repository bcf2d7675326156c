#pragma once
// A PGN file cut into its games, and the few tags a match needs of each.
#include <string>
#include <string_view>
#include <vector>

namespace quendric {

// The text of each game: a game starts at a tag line that follows movetext (or at the first
// tag line). Text before the first tag is dropped. Any bytes are safe.
std::vector<std::string_view> SplitPgnFileGames(std::string_view text);

// The whole of a regular file, or false with a message that says why (missing, a folder, not a
// regular file, unreadable, larger than maxBytes).
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error,
                   std::size_t maxBytes = 512u * 1024u * 1024u);

}  // namespace quendric
