#pragma once

// Imports PGN files (plain, .gz, .zst) into a database, a chunk at a time, committing every
// batch of games so that an interrupt, a crash or a full disk keeps the games before it. A game
// whose text does not read as PGN is not stored: it is counted and named by file and line.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/GameDatabase.h"

namespace quendric {

struct ImportProgress {
    std::string file;
    std::size_t fileBytesRead = 0;
    std::size_t fileSize = 0;
    std::int64_t games = 0;  // stored so far in this import
};

struct ImportOptions {
    bool skipDuplicates = false;  // a game with the same tags and moves as one stored is left out
    int batchGames = 20000;
    // Called after each chunk of a file and after each batch committed.
    std::function<void(const ImportProgress&)> progress;
    // Asked between games: true, the games read so far are committed and the import ends.
    std::function<bool()> cancelled;
};

struct ImportReport {
    std::int64_t imported = 0;
    std::int64_t duplicates = 0;
    std::int64_t unreadable = 0;
    // "file:line: why" of the first kMaxProblems games not stored for a fault of their text.
    std::vector<std::string> problems;
    static constexpr std::size_t kMaxProblems = 1000;
    bool cancelled = false;
    // Set when the import stopped on an error (a file that cannot be read, a full disk).
    std::string error;
};

ImportReport ImportGameFiles(GameDatabase& db, const std::vector<std::string>& files, const ImportOptions& options);

// The key that finds a game again: its tags in order and its moves with their annotations.
std::uint64_t GameDigest(const TagList& tags, const GameBytes& moves);

}  // namespace quendric
