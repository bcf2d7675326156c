#pragma once

// Parsing of the received records whose fields need more than a length check, and the one
// test every received record passes before it is applied.

#include "core/PieceCode.h"
#include "net/PeerRecords.h"
#include "core/GameTags.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quendric {

struct MoveEventFields {
    bool senderFlipped = false;
    int fromRow = 0, fromCol = 0, toRow = 0, toCol = 0;
    int kind = kPlainMove;
    PieceCode piece;  // kinds 1 and 2 only
};

// Rows and columns must lie on the board, the kind be 0..2, and the piece of a promotion a
// real piece (of a placement a real piece or an emptied square).
std::optional<MoveEventFields> ParseMoveEvent(const std::uint8_t* record, int length);
// Every one of the thirteen values must lie inside the record.
std::optional<GameTags> ParseGameInfo(const std::uint8_t* record, int length);
// The piece count must fit the record and every entry be a real piece on the board.
std::optional<std::vector<PlacedPiece>> ParseSetPosition(const std::uint8_t* record, int length);

// True when the record carries every field its type uses, with names and texts that end
// inside the record. Unknown types are well formed: they are ignored, not refused.
bool IsWellFormedRecord(const std::uint8_t* record, int length);

// The types an observer's program sends; anything else arriving from an observer is dropped.
bool IsObserverRecordType(int type);

}  // namespace quendric
