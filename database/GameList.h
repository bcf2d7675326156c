#pragma once

// The games a list shows, read on demand: the ids of the filter in the order of a column, and
// each row fetched only when asked (a view scrolling a million games asks for the few it shows).
// Rows asked again come from a small cache of the last ones read.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "database/GameFilter.h"

namespace quendric {

class GameList {
public:
    explicit GameList(const GameDatabase& db);
    ~GameList();

    // Reads the ids again for filter, sorted by column; false with why in error.
    bool Select(const GameFilter& filter, GameColumn order, bool descending, std::string& error);
    // Keeps only the games among ids (a position search's), in the list's order.
    void KeepOnly(const std::vector<std::int64_t>& ids);

    std::size_t Count() const { return m_ids.size(); }
    std::int64_t IdAt(std::size_t row) const { return m_ids[row]; }
    // The row at a place in the list; none past its end or when the game cannot be read.
    std::optional<GameRow> Row(std::size_t row);
    const std::vector<std::int64_t>& Ids() const { return m_ids; }

private:
    static constexpr std::size_t kCachedRows = 512;

    const GameDatabase& m_db;
    std::vector<std::int64_t> m_ids;
    std::unordered_map<std::int64_t, GameRow> m_cache;
};

}  // namespace quendric
