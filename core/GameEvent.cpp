#include "core/GameEvent.h"

namespace quendric {

void AppendInt32(GameEvent& record, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<std::uint8_t>(u >> shift));
}

std::int32_t ReadInt32(const std::uint8_t* bytes) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[i];
    return static_cast<std::int32_t>(u);
}

GameEvent MakeMoveEvent(bool flipped, int fromRow, int fromCol, int toRow, int toCol) {
    return GameEvent{EventMove,
                     static_cast<std::uint8_t>(flipped ? 1 : 0),
                     static_cast<std::uint8_t>(fromRow),
                     static_cast<std::uint8_t>(fromCol),
                     static_cast<std::uint8_t>(toRow),
                     static_cast<std::uint8_t>(toCol),
                     kPlainMove};
}

GameEvent MakePieceMoveEvent(MoveEventKind kind, bool flipped, int fromRow, int fromCol,
                             int toRow, int toCol, const Piece& piece) {
    GameEvent record = MakeMoveEvent(flipped, fromRow, fromCol, toRow, toCol);
    record[6] = kind;
    AppendInt32(record, piece.letter);
    record.push_back(static_cast<std::uint8_t>(piece.color));
    record.push_back(static_cast<std::uint8_t>(piece.type));
    return record;
}

GameEvent MakeBareEvent(EventType type) { return GameEvent{type}; }

GameEvent MakeByteEvent(EventType type, std::uint8_t value) { return GameEvent{type, value}; }

GameEvent MakeNameEvent(EventType type, const std::string& name) {
    GameEvent record{type};
    record.insert(record.end(), name.begin(), name.end());
    record.push_back(0);
    return record;
}

GameEvent MakeGotoMoveEvent(std::int32_t moveNumber) {
    GameEvent record{EventGotoMove};
    AppendInt32(record, moveNumber);
    return record;
}

GameEvent MakeLegalCheckEvent(bool checking, const std::string& name) {
    GameEvent record{EventLegalCheck, static_cast<std::uint8_t>(checking ? 1 : 0)};
    record.insert(record.end(), name.begin(), name.end());
    record.push_back(0);
    return record;
}

}  // namespace quendric
