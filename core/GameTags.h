#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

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

// A tag beyond the thirteen, as a file gave it.
struct OtherTag {
    std::string name;
    std::string value;
    bool operator==(const OtherTag& other) const { return name == other.name && value == other.value; }
};

// The tag values of the game (GameTags): empty when not set. Besides the thirteen it keeps every
// other tag a file gave, and the order in which the tags after the first seven came, so that a
// game is written back with all of them.
class GameTags {
public:
    std::string& operator[](GameTag tag) { return m_values[static_cast<std::size_t>(tag)]; }
    const std::string& operator[](GameTag tag) const { return m_values[static_cast<std::size_t>(tag)]; }
    void Clear();
    // Equal values, and the same order where it counts: among tags beyond the thirteen.
    bool operator==(const GameTags& other) const;
    bool operator!=(const GameTags& other) const { return !(*this == other); }

    // Sets the tag a file names: one of the thirteen, or another one, kept after those read
    // before it. A name read again keeps its first place. SetUp is left out (it follows from the
    // FEN tag), as is a name that is no PGN tag name, and any other tag past kMaxOtherTags.
    void Set(const std::string& name, const std::string& value);
    // The tags after the first seven in the order they were read: the other tags with their
    // values, and the thirteen's with an empty value, marking their place only.
    const std::vector<OtherTag>& ReadOrder() const { return m_order; }
    // Whether a file gave tags beyond the thirteen.
    bool HasOtherTags() const;

    // The PGN tag name, as in "Event" or "ECO".
    static const char* Name(GameTag tag);
    // The tag of a PGN tag name, compared exactly; false for any other name.
    static bool Find(const std::string& name, GameTag& tag);
    static GameTag At(std::size_t index) { return static_cast<GameTag>(index); }
    // Letters, digits and _ up to 255 characters, beginning with a letter or digit.
    static bool IsTagName(const std::string& name);

    // More is no game's information: a text of endless tags is not kept in memory whole.
    static constexpr std::size_t kMaxOtherTags = 1000;

private:
    std::array<std::string, kGameTagCount> m_values;
    std::vector<OtherTag> m_order;
};

}  // namespace quendric
