#pragma once

// The position index beside a database: for every game, the positions of its main line, so that
// an exact position is found by scanning arrays rather than replaying games. Three files, named
// after the database: .qpg (a header and one 24-byte record per game), .qpk (4 bytes per
// position: the high half of its Polyglot key, the array a search scans) and .qpd (3 bytes per
// position: 16 more bits of the key, and the code of the move played next, as the game's own
// bytes code it). The index follows from the database: it is brought up to date when opened
// (games added since are indexed; one that does not fit the database is built again), so a
// crash at any point leaves nothing that a later open does not put right.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/GameDatabase.h"

namespace quendric {

// A game as the index keeps it: what the explorer counts and where its positions are.
struct IndexedGame {
    std::uint64_t firstPosition = 0;
    std::uint32_t gameId = 0;
    std::uint16_t positions = 0;  // the main line's plies and one: the start counts
    std::uint16_t year = 0;
    std::uint16_t whiteElo = 0;
    std::uint16_t blackElo = 0;
    std::uint8_t result = 0;  // as ResultCodeOf; 0 for unknown too
    std::uint8_t flags = 0;   // kHasVariations
    std::uint16_t reserved = 0;
};
static_assert(sizeof(IndexedGame) == 24, "the record is the file's layout");

struct PositionData {
    std::uint16_t check;
    std::uint8_t nextMove;  // kNoNextMove after the last move
};

class PositionIndex {
public:
    static constexpr std::uint8_t kHasVariations = 1;
    static constexpr std::uint8_t kNoNextMove = quendric::kNoNextMove;

    // The index of db, brought up to date (built when missing); none with why in error.
    // progress, when given, hears the games indexed so far.
    static std::unique_ptr<PositionIndex> Open(const GameDatabase& db, std::string& error);
    ~PositionIndex();
    PositionIndex(const PositionIndex&) = delete;
    PositionIndex& operator=(const PositionIndex&) = delete;

    std::size_t GameCount() const { return m_gameCount; }
    std::uint64_t PositionCount() const { return m_positionCount; }
    const IndexedGame* Games() const { return m_games; }
    const std::uint32_t* Keys() const { return m_keys; }
    const std::uint8_t* Data() const { return m_data; }
    PositionData DataAt(std::uint64_t position) const {
        const std::uint8_t* d = m_data + 3 * position;
        return PositionData{static_cast<std::uint16_t>(d[0] | (d[1] << 8)), d[2]};
    }
    // The bytes of the three files.
    std::uint64_t FileBytes() const;

    static std::uint32_t KeyHigh(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
    static std::uint16_t KeyCheck(std::uint64_t key) { return static_cast<std::uint16_t>(key); }

private:
    PositionIndex() = default;
    bool Map(std::string& error);
    void Unmap();

    std::string m_base;
    std::size_t m_gameCount = 0;
    std::uint64_t m_positionCount = 0;
    const IndexedGame* m_games = nullptr;
    const std::uint32_t* m_keys = nullptr;
    const std::uint8_t* m_data = nullptr;
    std::vector<std::pair<void*, std::size_t>> m_maps;
};

// The positions of the main line that the game's bytes hold.
LinePositions MainLinePositions(const Position& start, const std::uint8_t* moves, std::size_t size);

// A game as the importer hands it to the index right after committing it.
struct IndexGameEntry {
    std::int64_t id = 0;
    std::uint64_t digest = 0;
    IndexedGame record;  // what the explorer counts; its place is filled in when appended
    LinePositions line;
};
IndexedGame IndexRecordOf(int result, int whiteElo, int blackElo, const std::string& date, bool wholeTree);

// Appends games just committed to the index of the database at databasePath, when the index
// ends just before them; otherwise leaves it for PositionIndex::Open to put right.
bool AppendToIndex(const std::string& databasePath, const std::vector<IndexGameEntry>& games, std::string& error);

}  // namespace quendric
