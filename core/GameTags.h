#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace quendric {

// The thirteen game-information tags, in the order of the EventGameInfo record.
enum class GameTag : std::size_t {
    Event,
    Site,
    Date,
    Round,
    White,
    Black,
    Result,
    Fen,
    Eco,
    PlyCount,
    BlackElo,
    WhiteElo,
    EventDate,
};

constexpr std::size_t kGameTagCount = 13;

// The tag values of the game (GameTags): empty when not set.
class GameTags {
public:
    std::string& operator[](GameTag tag) { return m_values[static_cast<std::size_t>(tag)]; }
    const std::string& operator[](GameTag tag) const { return m_values[static_cast<std::size_t>(tag)]; }
    void Clear();
    bool operator==(const GameTags& other) const { return m_values == other.m_values; }
    bool operator!=(const GameTags& other) const { return !(*this == other); }

    // The PGN tag name, as in "Event" or "ECO".
    static const char* Name(GameTag tag);
    // The tag of a PGN tag name, compared exactly; false for any other name.
    static bool Find(const std::string& name, GameTag& tag);
    static GameTag At(std::size_t index) { return static_cast<GameTag>(index); }

private:
    std::array<std::string, kGameTagCount> m_values;
};

}  // namespace quendric
