/*
 * Builds the records as a type byte followed by their contents, cutting long texts so that a
 * record never exceeds its limit.
 */
#include "notation/GameEventRecords.h"

#include <algorithm>

namespace quendric {

GameEvent MakeResetBoardEvent() { return MakeByteEvent(EventResetBoard, 1); }

GameEvent MakeGameInfoEvent(const GameTags& tags) {
    GameEvent record{EventGameInfo};
    for (std::size_t i = 0; i < kGameTagCount; ++i) {
        const std::string& value = tags[GameTags::At(i)];
        // Keep room for the length bytes of the values still to come.
        const std::size_t lengthBytesLeft = kGameTagCount - i;
        // With thirteen values, the first has 500 - 1 - 13 = 486 bytes of room and is cut to 255;
        // a long second one gets 500 - 257 - 12 = 231, and the other eleven are then just zero
        // length bytes.
        const std::size_t room = kMaxGameInfoRecord - record.size() - lengthBytesLeft;
        const std::size_t length = std::min({value.size(), std::size_t{255}, room});
        record.push_back(static_cast<std::uint8_t>(length));
        record.insert(record.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return record;
}

GameEvent MakeFenEvent(const std::string& text) {
    GameEvent record{EventFen};
    // One byte goes to the type.
    const std::size_t length = std::min(text.size(), kMaxFenRecord - 1);
    record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    return record;
}

}  // namespace quendric
