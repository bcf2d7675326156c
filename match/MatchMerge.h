#pragma once
// The results of a match played in parts, read back from the parts' PGN files: the score of
// each pairing with its Elo estimate and sequential test, as the whole match prints them.
#include "match/MatchOptions.h"

#include <ostream>

namespace quendric {

// Prints the lines; the exit status (0, or 1 when a file cannot be read or holds no result).
int RunMatchMerge(const MergeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quendric
