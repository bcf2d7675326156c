#pragma once
// The openings of a match, read from a PGN file (the moves of each game from its start or its
// FEN tag) or an EPD file (one position a line), and which one each opening slot of the
// schedule plays: in file order from a start, or in an order drawn from the match's seed.
#include "core/Position.h"
#include "match/MatchOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace quendric {

struct Opening {
    Position start;
    bool setUp = false;  // start is not the standard start position: the PGN has FEN and SetUp
    std::vector<Move> moves;
};

class MatchOpenings {
public:
    // Nothing, with the reason in error, when the file cannot be read or holds no opening.
    // Entries that do not read are skipped and counted in Skipped().
    static std::optional<MatchOpenings> Read(const OpeningSource& source, std::uint32_t seed, std::string& error);
    static MatchOpenings FromList(std::vector<Opening> list, const OpeningSource& source, std::uint32_t seed);

    std::size_t Count() const { return m_list.size(); }
    int Skipped() const { return m_skipped; }
    // The opening of a slot of the schedule; the same slot always gives the same opening.
    const Opening& ForSlot(int slot) const;

private:
    std::vector<Opening> m_list;
    OpeningSource m_source;
    std::uint32_t m_seed = 0;
    int m_skipped = 0;
};

// One EPD or FEN line's position (the operations after the fourth field are passed over).
std::optional<Position> ReadEpdPosition(const std::string& line, std::string* error = nullptr);

}  // namespace quendric
