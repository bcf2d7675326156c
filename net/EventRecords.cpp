/*
 * Builds records as flat byte sequences: the event type comes first, then fixed fields such as a
 * 4-byte id, then any text. Two helpers do the cutting and the terminator for most text records;
 * their callers subtract the fixed bytes from the record limit, so that the limit holds for the
 * whole record.
 */
#include "net/EventRecords.h"

#include <algorithm>
#include <cstddef>

namespace quendric {

namespace {

// maxText counts only bytes of text; the type byte and the optional terminator come on top.
GameEvent TextEvent(EventType type, const std::string& text, std::size_t maxText, bool withNul) {
    GameEvent record{type};
    const std::size_t n = std::min(text.size(), maxText);
    record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    if (withNul) record.push_back(0);
    return record;
}

// The text starts at byte 5, after the type and the id. With the closing zero that makes 6 bytes
// besides the text.
GameEvent IdTextEvent(EventType type, std::int32_t id, const std::string& text, std::size_t maxText) {
    GameEvent record{type};
    AppendInt32(record, id);
    const std::size_t n = std::min(text.size(), maxText);
    record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    record.push_back(0);
    return record;
}

}  // namespace

GameEvent MakeChatEvent(const std::string& line) {
    // No terminator is added, so the text ends where the record ends and only the type byte is
    // subtracted.
    return TextEvent(EventChat, line, kMaxRecordLength - 1, false);
}

GameEvent MakeObserverChatEvent(std::int32_t id, const std::string& line) {
    // Leaves 1001 - 6 = 995 bytes for the line.
    return IdTextEvent(EventObserverChat, id, line, kMaxObserverChatLength - 6);
}

GameEvent MakeRejectedEvent() { return MakeBareEvent(EventRejected); }

GameEvent MakeRejectedEvent(const std::string& serverName) { return MakeNameEvent(EventRejected, serverName); }

GameEvent MakeAcceptedEvent(int serverColor, std::int32_t id, const std::string& serverName) {
    // The color sits between the type and the id, so the name starts at byte 6 here, one later
    // than in IdTextEvent records.
    GameEvent record{EventAccepted, static_cast<std::uint8_t>(serverColor)};
    AppendInt32(record, id);
    record.insert(record.end(), serverName.begin(), serverName.end());
    record.push_back(0);
    return record;
}

GameEvent MakeObserverAcceptedEvent(std::int32_t id, const std::string& serverName) {
    // Passing the name's own size as the limit means it is never cut.
    return IdTextEvent(EventObserverAccepted, id, serverName, serverName.size());
}

GameEvent MakeIdEvent(EventType type, std::int32_t id) {
    GameEvent record{type};
    AppendInt32(record, id);
    return record;
}

GameEvent MakeObserverGameEvent(std::int32_t id, const std::string& pgn) {
    return IdTextEvent(EventObserverGame, id, pgn, kMaxRecordLength - 6);
}

GameEvent MakeEngineLineEvent(const std::string& line) {
    // The 2 covers the type byte and the terminator, leaving 198 bytes for the line.
    return TextEvent(EventEngineLine, line, kMaxEngineLineLength - 2, true);
}

GameEvent MakeSetPositionEvent(const std::vector<PlacedPiece>& pieces) {
    GameEvent record{EventSetPosition};
    // The count comes first, then 8 bytes for each piece: 32 pieces make 1 + 4 + 32 * 8 = 261
    // bytes. An empty list still gives a valid record with count 0.
    AppendInt32(record, static_cast<std::int32_t>(pieces.size()));
    for (const PlacedPiece& p : pieces) {
        record.push_back(static_cast<std::uint8_t>(p.row));
        record.push_back(static_cast<std::uint8_t>(p.col));
        record.push_back(static_cast<std::uint8_t>(p.piece.type));
        record.push_back(static_cast<std::uint8_t>(p.piece.color));
        AppendInt32(record, p.piece.letter);
    }
    return record;
}

}  // namespace quendric
