#pragma once

// A game's tags split the way the database stores them: the tags the game list shows and the
// filters ask go to columns (players, event and site as names kept once each), and every tag, in
// its order, to a small blob in which a tag whose value sits in a column is one byte.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/GameCodec.h"

namespace quendric {

using TagList = std::vector<std::pair<std::string, std::string>>;

struct GameHeader {
    std::optional<std::string> white, black, event, site, date, round, eco;
    std::optional<int> whiteElo, blackElo, result;
};

struct SplitTags {
    GameHeader header;
    GameBytes tagBytes;
};

SplitTags SplitGameTags(const TagList& tags);
// The tags in their order again; none when the bytes are damaged or name a column left empty.
std::optional<TagList> JoinGameTags(const GameHeader& header, const std::uint8_t* bytes, std::size_t size);

// The year of a PGN date ("2019.05.??" gives 2019); 0 when it has none.
int YearOf(const std::string& date);

}  // namespace quendric
