#pragma once

#include <cstddef>
#include <string>

namespace quendric {

constexpr std::size_t kMaxLogNameBytes = 200;

// The action log's file name: the player's name followed by "_Log.txt". The name was typed by
// a user or a peer, so what could lead out of the folder or make the name unreadable is
// dropped: slashes and backslashes, control characters, bytes that are not UTF-8, leading dots
// and runs of dots (so never ".."); the name is kept to kMaxLogNameBytes.
std::string SafeLogFileName(const std::string& playerName);

}  // namespace quendric
