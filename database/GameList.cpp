/*
 * Turns a place in a sorted list of ids into a row read from the database. Select replaces the
 * list, and KeepOnly thins it without reordering. The cache is keyed by game id, not by place, so
 * it survives KeepOnly; Select empties it.
 */
#include "database/GameList.h"

#include <algorithm>

namespace quendric {

GameList::GameList(const GameDatabase& db) : m_db(db) {}

GameList::~GameList() = default;

bool GameList::Select(const GameFilter& filter, GameColumn order, bool descending, std::string& error) {
    std::optional<std::vector<std::int64_t>> ids = SelectGames(m_db, filter, order, &error, descending);
    // A failed query leaves the previous list and cache in place.
    if (!ids) return false;
    m_ids = std::move(*ids);
    m_cache.clear();
    return true;
}

void GameList::KeepOnly(const std::vector<std::int64_t>& ids) {
    const std::vector<bool> keep = IdSet(ids);
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                               [&](std::int64_t id) {
                                   return static_cast<std::size_t>(id) >= keep.size() || !keep[static_cast<std::size_t>(id)];
                               }),
                m_ids.end());
}

std::optional<GameRow> GameList::Row(std::size_t row) {
    if (row >= m_ids.size()) return std::nullopt;
    const std::int64_t id = m_ids[row];
    if (auto it = m_cache.find(id); it != m_cache.end()) return it->second;
    std::optional<GameRow> read = m_db.ReadRow(id);
    if (!read) return std::nullopt;
    // A full cache is emptied whole, so no order of use is tracked.
    if (m_cache.size() >= kCachedRows) m_cache.clear();
    m_cache.emplace(id, *read);
    return read;
}

}  // namespace quendric
