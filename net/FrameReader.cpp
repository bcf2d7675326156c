/*
 * Collects stream bytes in one buffer and cuts records from it. Append adds at the end, Next moves
 * m_nReadPos past what it consumes, and m_nPendingLength remembers between calls whether a prefix
 * or a body is due.
 */
#include "net/FrameReader.h"

#include "net/PeerRecords.h"

namespace quendric {

void FrameReader::Append(const std::uint8_t* data, std::size_t size) {
    if (m_bFailed || size == 0) return;
    Compact();
    m_buffer.insert(m_buffer.end(), data, data + size);
}

std::optional<PeerRecord> FrameReader::Next() {
    while (!m_bFailed) {
        // With 05 00 00 00 and three body bytes buffered, Next stores 5, skips the prefix and
        // returns nothing; two bytes later it returns the record without reading the prefix again.
        if (m_nPendingLength <= 0) {
            if (Buffered() < 4) return std::nullopt;
            m_nPendingLength = ReadInt32(m_buffer.data() + m_nReadPos);
            m_nReadPos += 4;
            if (m_nPendingLength > kMaxRecordLength) {
                // Failure is final: Append ignores further data.
                m_bFailed = true;
                m_nRefusedLength = m_nPendingLength;
                m_buffer.clear();
                m_nReadPos = 0;
                return std::nullopt;
            }
            continue;
        }
        const auto length = static_cast<std::size_t>(m_nPendingLength);
        if (Buffered() < length) return std::nullopt;
        const auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_nReadPos);
        PeerRecord record(begin, begin + static_cast<std::ptrdiff_t>(length));
        m_nReadPos += length;
        m_nPendingLength = 0;
        return record;
    }
    return std::nullopt;
}

void FrameReader::Compact() {
    if (m_nReadPos == 0) return;
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_nReadPos));
    m_nReadPos = 0;
}

}  // namespace quendric
