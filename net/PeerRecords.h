#pragma once

// Builders of every game event record the program sends, and the size limits every sender keeps.
// The parsing of received records is in net/PeerRecordParser.h.

#include "net/PeerRecord.h"
#include "core/GameTags.h"
#include "core/GameEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quendric {

// EventMove of kind 0 (7 bytes): coordinates as the sender's board shows them.
PeerRecord MakeMoveEvent(bool flipped, int fromRow, int fromCol, int toRow, int toCol);
// EventMove of kind 1 or 2 (13 bytes), carrying the promoted or placed piece.
PeerRecord MakePieceMoveEvent(MoveEventKind kind, bool flipped, int fromRow, int fromCol,
                             int toRow, int toCol, const PieceCode& piece);
// A record of just a type byte, or a type byte and one flag byte.
PeerRecord MakeBareEvent(EventType type);
PeerRecord MakeByteEvent(EventType type, std::uint8_t value);
// A record of a type byte followed by a NUL-terminated name (EventResign, EventEditRequest, ...).
PeerRecord MakeNameEvent(EventType type, const std::string& name);
PeerRecord MakeGoToMoveEvent(std::int32_t moveNumber);
PeerRecord MakeLegalCheckEvent(bool checking, const std::string& name);

// The largest record a receiver takes. Real records stay far below it (an observer's game text
// is the largest); a longer length prefix means the stream is not ours.
constexpr int kMaxRecordLength = 64 * 1024;

constexpr int kMaxObserverChatLength = 1001;

// One entry of an EventSetPosition record.
struct PlacedPiece {
    int row = 0;
    int col = 0;
    PieceCode piece;
};

PeerRecord MakeChatEvent(const std::string& line);
// The line is cut so that the record stays within kMaxObserverChatLength.
PeerRecord MakeObserverChatEvent(std::int32_t id, const std::string& line);
// A refused player gets the bare record, a refused observer the server's name.
PeerRecord MakeRejectedEvent();
PeerRecord MakeRejectedEvent(const std::string& serverName);
PeerRecord MakeAcceptedEvent(int serverColor, std::int32_t id, const std::string& serverName);
PeerRecord MakeObserverAcceptedEvent(std::int32_t id, const std::string& serverName);
PeerRecord MakeIdEvent(EventType type, std::int32_t id);
// The game text is cut only where it would pass kMaxRecordLength.
PeerRecord MakeObserverGameEvent(std::int32_t id, const std::string& pgn);
PeerRecord MakeEngineLineEvent(const std::string& line);
PeerRecord MakeSetPositionEvent(const std::vector<PlacedPiece>& pieces);

constexpr std::size_t kMaxGameInfoRecord = 500;
constexpr std::size_t kMaxFenRecord = 1024;

// EventResetBoard: type 3, byte 1 = 1.
PeerRecord MakeResetBoardEvent();
// EventGameInfo: type 33, then each of the thirteen values as a length byte and its text. Values
// are cut to 255 bytes and, where needed, further so that the record stays within 500 bytes.
PeerRecord MakeGameInfoEvent(const GameTags& tags);
// EventFen: type 39 and the text without NUL, cut to 1023 bytes.
PeerRecord MakeFenEvent(const std::string& text);

}  // namespace quendric
