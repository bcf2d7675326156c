#pragma once

#include "net/PeerRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quendric {

// Splits the byte stream of a peer connection into records: a 4-byte little-endian length,
// then that many bytes. Bytes may arrive in any pieces. A prefix of zero or less carries no
// record (the next 4 bytes are the next prefix); a prefix above kMaxRecordLength puts the
// reader in its failed state, since no program of ours sends such a record.
class FrameReader {
public:
    void Append(const std::uint8_t* data, std::size_t size);
    // The next complete record, if one is there. Safe to call again from inside the handling of
    // the previous record: the state never refers to a record already handed out.
    std::optional<PeerRecord> Next();
    bool Failed() const { return m_bFailed; }
    // The length of the oversized prefix that failed the reader.
    std::int32_t RefusedLength() const { return m_nRefusedLength; }
    // Body length announced by the last prefix and not yet complete; 0 when a prefix is expected.
    std::int32_t PendingLength() const { return m_nPendingLength; }
    // Bytes received and not yet handed out.
    std::size_t Buffered() const { return m_buffer.size() - m_nReadPos; }

private:
    void Compact();

    std::vector<std::uint8_t> m_buffer;
    std::size_t m_nReadPos = 0;
    std::int32_t m_nPendingLength = 0;
    std::int32_t m_nRefusedLength = 0;
    bool m_bFailed = false;
};

}  // namespace quendric
