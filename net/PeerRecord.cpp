/*
 * Classifies record types and converts the 32-bit integers of a record to and from bytes, lowest
 * byte first.
 */
#include "net/PeerRecord.h"

namespace quendric {

bool ChangesTheGame(std::uint8_t type) {
    switch (type) {
        case EventMove:
        case EventResetBoard:
        case EventUndo:
        case EventRedo:
        case EventFirstMove:
        case EventLastMove:
        case EventNewGame:
        case EventClearBoard:
        case EventReplayPosition:
        case EventGoToMove:
        case EventSetPosition:
        case EventFen:
            return true;
        default:
            return false;
    }
}

void AppendInt32(PeerRecord& record, std::int32_t value) {
    // Shifting the unsigned form keeps negative values well defined: -2 becomes FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<std::uint8_t>(u >> shift));
}

// Needs four readable bytes and checks nothing. The bytes 02 01 00 00 give 258.
std::int32_t ReadInt32(const std::uint8_t* bytes) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[i];
    return static_cast<std::int32_t>(u);
}

}  // namespace quendric
