#pragma once

// The header filter of a game list: every field optional, all given ones must hold. Names match
// from their beginning, ignoring the case of ASCII letters ("carl" finds "Carlsen, Magnus").
// Dates compare as PGN writes them (YYYY.MM.DD), ECO codes as text ("A00" to "B99").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/GameDatabase.h"

namespace quendric {

struct GameFilter {
    std::optional<std::string> player;  // as White or Black
    std::optional<std::string> white, black, event, site;
    std::optional<std::string> dateFrom, dateTo;
    std::optional<int> minElo, maxElo;  // both players' Elo within
    std::optional<std::string> result;  // "1-0", "0-1", "1/2-1/2" or "*"
    std::optional<std::string> ecoFrom, ecoTo;
    std::optional<int> minPlies, maxPlies;

    bool Empty() const;
};

enum class GameColumn { Id, White, WhiteElo, Black, BlackElo, Result, Date, Event, Round, Eco, Plies };

// The ids of the games that pass filter, in the order of column (ids break ties); none with
// why in error when SQLite fails.
std::optional<std::vector<std::int64_t>> SelectGames(const GameDatabase& db, const GameFilter& filter,
                                                     GameColumn order, std::string* error = nullptr,
                                                     bool descending = false);

// The ids as a set by id: allowed[id] for the searches.
std::vector<bool> IdSet(const std::vector<std::int64_t>& ids);

}  // namespace quendric
