#pragma once

#include <cstdint>
#include <string>

namespace quendric {

// One connection as the dispatch and the routing see it: the opponent, an observer or the
// chess server. The socket layer implements it; tests record what is sent.
class PeerConnectionPort {
public:
    virtual ~PeerConnectionPort() = default;
    // The 4-byte length, then the record.
    virtual void SendFrame(const std::uint8_t* record, int length) = 0;
    // Plain text, for the chess-server connection.
    virtual void SendText(const std::string& text) = 0;
    virtual std::int32_t Id() const = 0;
    virtual void SetId(std::int32_t id) = 0;
};

}  // namespace quendric
