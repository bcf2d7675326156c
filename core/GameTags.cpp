/*
 * Empties the tag values and translates between a GameTag and its PGN name, both ways through one
 * table.
 */
#include "core/GameTags.h"

namespace quendric {

namespace {

// Must keep the order of the GameTag enumerators, whose values are the indexes: Eco is 8, so
// kTagNames[8] is "ECO".
const char* const kTagNames[kGameTagCount] = {"Event", "Site",     "Date",     "Round",    "White",
                                              "Black", "Result",   "FEN",      "ECO",      "PlyCount",
                                              "BlackElo", "WhiteElo", "EventDate"};

}  // namespace

void GameTags::Clear() {
    for (std::string& value : m_values) value.clear();
}

const char* GameTags::Name(GameTag tag) { return kTagNames[static_cast<std::size_t>(tag)]; }

bool GameTags::Find(const std::string& name, GameTag& tag) {
    for (std::size_t i = 0; i < kGameTagCount; ++i) {
        if (name == kTagNames[i]) {
            tag = At(i);
            return true;
        }
    }
    return false;
}

}  // namespace quendric
