#pragma once

// The records a load sends to the peer: EventResetBoard, EventGameInfo and EventFen.

#include "core/GameEvent.h"
#include "notation/GameTags.h"

#include <string>

namespace quendric {

constexpr std::size_t kMaxGameInfoRecord = 500;
constexpr std::size_t kMaxFenRecord = 1024;

// EventResetBoard: type 3, byte 1 = 1.
GameEvent MakeResetBoardEvent();
// EventGameInfo: type 33, then each of the thirteen values as a length byte and its text. Values
// are cut to 255 bytes and, where needed, further so that the record stays within 500 bytes.
GameEvent MakeGameInfoEvent(const GameTags& tags);
// EventFen: type 39 and the text without NUL, cut to 1023 bytes.
GameEvent MakeFenEvent(const std::string& text);

}  // namespace quendric
