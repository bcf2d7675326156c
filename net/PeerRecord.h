#pragma once

#include "core/PieceCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quendric {

// Record types of a PeerRecord: byte 0 of every record.
enum EventType : std::uint8_t {
    EventMove = 0,
    EventChat = 1,
    EventObserverChat = 2,
    EventResetBoard = 3,
    EventUndo = 4,
    EventRedo = 5,
    EventFirstMove = 6,
    EventLastMove = 7,
    EventNewGame = 8,
    EventRejected = 10,
    EventAccepted = 11,
    EventPlayerName = 12,
    EventResign = 13,
    EventDrawOffer = 16,
    EventDrawRejected = 17,
    EventDrawAccepted = 18,
    EventEditRequest = 19,
    EventEditOff = 20,
    EventClearBoard = 21,
    EventEditAccepted = 23,
    EventLegalCheck = 24,
    EventEditRejected = 25,
    EventTurn = 26,
    EventReplayRequest = 27,
    EventReplayAccepted = 28,
    EventReplayRejected = 29,
    EventReplayOver = 30,
    EventReplayPosition = 31,
    EventGoToMove = 32,
    EventGameInfo = 33,
    EventPause = 34,
    EventObserverAccepted = 35,
    EventObserverJoin = 36,
    EventObserverGame = 37,
    EventSetPosition = 38,
    EventFen = 39,
    EventAreYouOk = 40,
    EventFine = 41,
    EventEngineLine = 42,
};

// Kinds of an EventMove record (byte 6).
enum MoveEventKind : std::uint8_t {
    kPlainMove = 0,
    kPromotionMove = 1,
    kPlacement = 2,
};

// One game event record, byte 0 its type; integers are 32-bit little-endian.
using PeerRecord = std::vector<std::uint8_t>;

// Whether a record of this type changes the game itself (its moves, position or history), not
// only the state around it (pause, legal-move checking, the turn, chat, ...).
bool ChangesTheGame(std::uint8_t type);

void AppendInt32(PeerRecord& record, std::int32_t value);
std::int32_t ReadInt32(const std::uint8_t* bytes);

}  // namespace quendric
