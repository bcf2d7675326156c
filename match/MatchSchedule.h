#pragma once
// The games of a match in the order they are played: who plays whom with which colour and
// which opening, numbered over the whole match so that every shard of it agrees.
#include "match/MatchOptions.h"

#include <vector>

namespace quendric {

struct ScheduledGame {
    int number = 0;       // 1 .. the whole match's count
    int white = 0;        // index into the engines
    int black = 0;
    int pairing = 0;      // index into Pairings()
    int openingSlot = 0;  // the n-th opening used by the match (two games share one with -repeat)
    bool pairedWithNext = false;  // the first game of a pair played from one opening, colours swapped
};

struct Pairing {
    int first = 0;
    int second = 0;
};

// The engines' pairs: every two in a round-robin, the first against each other in a gauntlet.
std::vector<Pairing> Pairings(const MatchOptions& options);

// Every game of the match, shards not applied.
std::vector<ScheduledGame> WholeSchedule(const MatchOptions& options);

// The games of shard index (1-based) of count: equal runs of the whole schedule, the two games
// of an opening played twice never split.
std::vector<ScheduledGame> ShardOf(const std::vector<ScheduledGame>& whole, int index, int count);

}  // namespace quendric
