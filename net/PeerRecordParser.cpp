/*
 * Checks received records against their byte layouts and turns the three structured types into
 * values. IsWellFormedRecord reads the type byte, then either runs the matching Parse function and
 * discards its result, or applies the tables in MinimumLength and TerminatedTextOffset. Fields are
 * read through RecordReader, whose optionals are dereferenced without a test once Has has
 * confirmed the length, so that check must stay ahead of the reads. Nothing is kept between calls.
 */
#include "net/PeerRecordParser.h"

#include "net/RecordReader.h"

namespace quendric {

namespace {

bool OnBoard(int v) { return v >= 0 && v < 8; }

// The letter decides the piece: looking it up must give back an equal PieceCode, so a record whose
// letter, colour and type contradict each other is refused.
bool IsRealPiece(const PieceCode& p) {
    return !p.IsEmpty() && PieceFromLetter(p.letter) == p;
}

// What the fixed part of each type needs; -1 for types with a structure of their own.
int MinimumLength(int type) {
    switch (type) {
        case EventUndo: case EventRedo: case EventLegalCheck: case EventTurn:
        case EventReplayPosition: case EventPause:
            return 2;
        case EventGoToMove: case EventObserverJoin: case EventAreYouOk: case EventFine:
            return 5;
        // Type, colour, four id bytes and at least the zero of an empty name: 1 + 1 + 4 + 1 = 7.
        case EventAccepted:
            return 7;
        default:
            return 1;
    }
}

// Offset of a text that must end in a zero inside the record, or -1 when the type has none.
int TerminatedTextOffset(int type) {
    switch (type) {
        case EventPlayerName: case EventResign: case EventDrawOffer: case EventDrawRejected:
        case EventDrawAccepted: case EventEditRequest: case EventEditOff: case EventReplayRequest:
        case EventEngineLine:
            return 1;
        case EventObserverChat: case EventObserverAccepted: case EventObserverGame:
            return 5;
        case EventAccepted:
            return 6;
        default:
            return -1;
    }
}

}  // namespace

std::optional<MoveEventFields> ParseMoveEvent(const std::uint8_t* record, int length) {
    const RecordReader r(record, length);
    if (!r.Has(7)) return std::nullopt;
    MoveEventFields f;
    f.senderFlipped = *r.Byte(1) != 0;
    f.fromRow = *r.Byte(2);
    f.fromCol = *r.Byte(3);
    f.toRow = *r.Byte(4);
    f.toCol = *r.Byte(5);
    f.kind = *r.Byte(6);
    if (!OnBoard(f.fromRow) || !OnBoard(f.fromCol) || !OnBoard(f.toRow) || !OnBoard(f.toCol)) return std::nullopt;
    // A plain move ends at byte 6, so the piece keeps its default value and extra bytes are
    // ignored.
    if (f.kind == kPlainMove) return f;
    if (f.kind != kPromotionMove && f.kind != kPlacement) return std::nullopt;
    if (!r.Has(13)) return std::nullopt;
    f.piece = PieceCode{*r.Int32(7), *r.Byte(11), *r.Byte(12)};
    // Has to come before IsRealPiece, which refuses an empty piece. Assigning kEmptyPiece drops
    // whatever else the piece bytes held.
    if (f.kind == kPlacement && f.piece.IsEmpty()) {
        f.piece = kEmptyPiece;
        return f;
    }
    if (!IsRealPiece(f.piece)) return std::nullopt;
    return f;
}

std::optional<GameTags> ParseGameInfo(const std::uint8_t* record, int length) {
    const RecordReader r(record, length);
    GameTags tags;
    int offset = 1;
    for (std::size_t i = 0; i < kGameTagCount; ++i) {
        const auto n = r.Byte(offset);
        // The text is tested before it is copied: a first value of length 3 needs 1 + 1 + 3 = 5
        // bytes, and the next length byte is then at offset 5.
        if (!n || !r.Has(offset + 1 + *n)) return std::nullopt;
        tags[GameTags::At(i)].assign(reinterpret_cast<const char*>(record + offset + 1), *n);
        offset += 1 + *n;
    }
    return tags;
}

std::optional<std::vector<PlacedPiece>> ParseSetPosition(const std::uint8_t* record, int length) {
    const RecordReader r(record, length);
    const auto count = r.Int32(1);
    // The count is bounded before it is multiplied, so the size cannot overflow; two entries need
    // 5 + 8 * 2 = 21 bytes. A count of zero passes and gives an empty list.
    if (!count || *count < 0 || *count > 64 || !r.Has(5 + 8 * *count)) return std::nullopt;
    std::vector<PlacedPiece> pieces;
    for (int i = 0; i < *count; ++i) {
        const int at = 5 + 8 * i;
        PlacedPiece p;
        p.row = *r.Byte(at);
        p.col = *r.Byte(at + 1);
        // Here the type byte precedes the colour and the letter comes last; a move record has
        // letter, colour, type.
        p.piece = PieceCode{*r.Int32(at + 4), *r.Byte(at + 3), *r.Byte(at + 2)};
        if (!OnBoard(p.row) || !OnBoard(p.col) || !IsRealPiece(p.piece)) return std::nullopt;
        pieces.push_back(p);
    }
    return pieces;
}

bool IsWellFormedRecord(const std::uint8_t* record, int length) {
    const RecordReader r(record, length);
    const auto type = r.Byte(0);
    if (!type) return false;
    switch (*type) {
        case EventMove: return ParseMoveEvent(record, length).has_value();
        case EventGameInfo: return ParseGameInfo(record, length).has_value();
        case EventSetPosition: return ParseSetPosition(record, length).has_value();
        default: break;
    }
    // A one-byte EventResign passes this test but fails the next, since no zero can lie at offset
    // 1.
    if (!r.Has(MinimumLength(*type))) return false;
    const int textAt = TerminatedTextOffset(*type);
    return textAt < 0 || r.TerminatedText(textAt).has_value();
}

bool IsObserverRecordType(int type) {
    return type == EventObserverChat || type == EventObserverJoin || type == EventAreYouOk;
}

}  // namespace quendric
