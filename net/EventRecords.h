#pragma once

// Builders of the game event records that the network side sends, beside the ones the game
// core builds (core/GameEvent.h) and those a game load sends (notation/GameEventRecords.h),
// and the size limits every sender keeps.

#include "core/GameEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quendric {

// The largest record a receiver takes. Real records stay far below it (an observer's game text
// is the largest); a longer length prefix means the stream is not ours.
constexpr int kMaxRecordLength = 64 * 1024;

constexpr int kMaxObserverChatLength = 1001;
constexpr int kMaxEngineLineLength = 200;

// One entry of an EventSetPosition record.
struct PlacedPiece {
    int row = 0;
    int col = 0;
    Piece piece;
};

GameEvent MakeChatEvent(const std::string& line);
// The line is cut so that the record stays within kMaxObserverChatLength.
GameEvent MakeObserverChatEvent(std::int32_t id, const std::string& line);
// A refused player gets the bare record, a refused observer the server's name.
GameEvent MakeRejectedEvent();
GameEvent MakeRejectedEvent(const std::string& serverName);
GameEvent MakeAcceptedEvent(int serverColor, std::int32_t id, const std::string& serverName);
GameEvent MakeObserverAcceptedEvent(std::int32_t id, const std::string& serverName);
GameEvent MakeIdEvent(EventType type, std::int32_t id);
// The game text is cut only where it would pass kMaxRecordLength.
GameEvent MakeObserverGameEvent(std::int32_t id, const std::string& pgn);
GameEvent MakeEngineLineEvent(const std::string& line);
GameEvent MakeSetPositionEvent(const std::vector<PlacedPiece>& pieces);

}  // namespace quendric
