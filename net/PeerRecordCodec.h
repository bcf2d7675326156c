#pragma once

// The one place where game events become the bytes of the peer records and back.

#include "core/GameEvent.h"
#include "net/PeerRecord.h"

#include <cstdint>
#include <optional>

namespace quendric {

// The record the peer and the observers are sent for an event; empty for an event that does not
// travel (the end of a game, which each program judges on its own board).
PeerRecord EncodeRecord(const GameEvent& event);
// The event a received record carries; nothing for a malformed record or for a record of the
// connection itself (accepted, rejected, observer game, replay position, set position ...).
std::optional<GameEvent> DecodeRecord(const std::uint8_t* record, int length);

}  // namespace quendric
