/*
 * Lays out outgoing records byte by byte: the type first, then flags, coordinates, ids or text.
 * TextEvent, IdTextEvent and the bare, byte, id and name builders provide the common shapes, and
 * the text limits are what remains after the fixed bytes are subtracted. Coordinates, colours and
 * pieces are written as given; their checks are on the receiving side. The offsets must therefore
 * agree with those in net/PeerRecordParser.cpp.
 */
#include "net/PeerRecords.h"

#include <algorithm>
#include <cstddef>

namespace quendric {

namespace {

// maxText counts neither the type byte nor the zero, so callers subtract them from their record
// limit. Without the zero, the text simply runs to the end of the record.
PeerRecord TextEvent(EventType type, const std::string& text, std::size_t maxText, bool withNul) {
    PeerRecord record{type};
    const std::size_t n = std::min(text.size(), maxText);
    record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    if (withNul) record.push_back(0);
    return record;
}

// The id fills bytes 1 to 4 and the text starts at 5, the offset TerminatedTextOffset gives for
// these types. The zero is added after the cut, so a shortened text is still terminated.
PeerRecord IdTextEvent(EventType type, std::int32_t id, const std::string& text, std::size_t maxText) {
    PeerRecord record{type};
    AppendInt32(record, id);
    const std::size_t n = std::min(text.size(), maxText);
    record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    record.push_back(0);
    return record;
}

}  // namespace

PeerRecord MakeChatEvent(const std::string& line) {
    return TextEvent(EventChat, line, kMaxRecordLength - 1, false);
}

PeerRecord MakeObserverChatEvent(std::int32_t id, const std::string& line) {
    // Type, id and closing zero take six bytes, leaving 1001 - 6 = 995 for the line.
    return IdTextEvent(EventObserverChat, id, line, kMaxObserverChatLength - 6);
}

// The parser asks for no text in EventRejected, so both this one-byte form and the named form pass
// IsWellFormedRecord.
PeerRecord MakeRejectedEvent() { return MakeBareEvent(EventRejected); }

PeerRecord MakeRejectedEvent(const std::string& serverName) { return MakeNameEvent(EventRejected, serverName); }

// The colour byte pushes the id to bytes 2 to 5 and the name to 6, one further than in the records
// of IdTextEvent.
PeerRecord MakeAcceptedEvent(int serverColor, std::int32_t id, const std::string& serverName) {
    PeerRecord record{EventAccepted, static_cast<std::uint8_t>(serverColor)};
    AppendInt32(record, id);
    record.insert(record.end(), serverName.begin(), serverName.end());
    record.push_back(0);
    return record;
}

PeerRecord MakeObserverAcceptedEvent(std::int32_t id, const std::string& serverName) {
    // Giving the name's own size as the limit means it is not cut.
    return IdTextEvent(EventObserverAccepted, id, serverName, serverName.size());
}

PeerRecord MakeIdEvent(EventType type, std::int32_t id) {
    PeerRecord record{type};
    AppendInt32(record, id);
    return record;
}

PeerRecord MakeObserverGameEvent(std::int32_t id, const std::string& pgn) {
    return IdTextEvent(EventObserverGame, id, pgn, kMaxRecordLength - 6);
}

PeerRecord MakeEngineLineEvent(const std::string& line) {
    return TextEvent(EventEngineLine, line, kMaxEngineLineLength - 2, true);
}

// Each entry takes eight bytes: row, column, type, colour and the four-byte letter.
// ParseSetPosition refuses a count above 64, so a longer list can be built here but is not
// accepted on arrival.
PeerRecord MakeSetPositionEvent(const std::vector<PlacedPiece>& pieces) {
    PeerRecord record{EventSetPosition};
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

PeerRecord MakeMoveEvent(bool flipped, int fromRow, int fromCol, int toRow, int toCol) {
    return PeerRecord{EventMove,
                     static_cast<std::uint8_t>(flipped ? 1 : 0),
                     static_cast<std::uint8_t>(fromRow),
                     static_cast<std::uint8_t>(fromCol),
                     static_cast<std::uint8_t>(toRow),
                     static_cast<std::uint8_t>(toCol),
                     kPlainMove};
}

PeerRecord MakePieceMoveEvent(MoveEventKind kind, bool flipped, int fromRow, int fromCol,
                             int toRow, int toCol, const PieceCode& piece) {
    // The seven-byte plain move comes first and its kind at byte 6 is then overwritten; the letter
    // follows in bytes 7 to 10, the colour in 11 and the type in 12.
    PeerRecord record = MakeMoveEvent(flipped, fromRow, fromCol, toRow, toCol);
    record[6] = kind;
    AppendInt32(record, piece.letter);
    record.push_back(static_cast<std::uint8_t>(piece.color));
    record.push_back(static_cast<std::uint8_t>(piece.type));
    return record;
}

PeerRecord MakeBareEvent(EventType type) { return PeerRecord{type}; }

PeerRecord MakeByteEvent(EventType type, std::uint8_t value) { return PeerRecord{type, value}; }

PeerRecord MakeNameEvent(EventType type, const std::string& name) {
    PeerRecord record{type};
    record.insert(record.end(), name.begin(), name.end());
    record.push_back(0);
    return record;
}

PeerRecord MakeGoToMoveEvent(std::int32_t moveNumber) {
    PeerRecord record{EventGoToMove};
    AppendInt32(record, moveNumber);
    return record;
}

PeerRecord MakeLegalCheckEvent(bool checking, const std::string& name) {
    PeerRecord record{EventLegalCheck, static_cast<std::uint8_t>(checking ? 1 : 0)};
    record.insert(record.end(), name.begin(), name.end());
    record.push_back(0);
    return record;
}

PeerRecord MakeResetBoardEvent() { return MakeByteEvent(EventResetBoard, 1); }

PeerRecord MakeGameInfoEvent(const GameTags& tags) {
    PeerRecord record{EventGameInfo};
    for (std::size_t i = 0; i < kGameTagCount; ++i) {
        const std::string& value = tags[GameTags::At(i)];
        // Keep room for the length bytes of the values still to come.
        const std::size_t lengthBytesLeft = kGameTagCount - i;
        // With thirteen long values the first has room for 500 - 1 - 13 = 486 and is cut to 255,
        // the second gets 500 - 257 - 12 = 231, and the third 500 - 489 - 11 = 0. The eleven
        // length bytes left then bring the record to exactly 500. Because they were reserved, the
        // unsigned subtraction cannot wrap below zero.
        const std::size_t room = kMaxGameInfoRecord - record.size() - lengthBytesLeft;
        // 255 is the largest length that fits the single length byte.
        const std::size_t length = std::min({value.size(), std::size_t{255}, room});
        record.push_back(static_cast<std::uint8_t>(length));
        record.insert(record.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return record;
}

PeerRecord MakeFenEvent(const std::string& text) {
    PeerRecord record{EventFen};
    const std::size_t length = std::min(text.size(), kMaxFenRecord - 1);
    record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    return record;
}

}  // namespace quendric
