/*
 * Answers each read by testing the offset against the received length first, so bad offsets give
 * an empty result instead of a stray read.
 */
#include "net/RecordReader.h"

#include "net/PeerRecord.h"

namespace quendric {

std::optional<std::uint8_t> RecordReader::Byte(int offset) const {
    if (offset < 0 || offset >= m_length) return std::nullopt;
    return m_record[offset];
}

std::optional<std::int32_t> RecordReader::Int32(int offset) const {
    // Subtracting from the length avoids overflow in offset + 4; a three-byte record gives -1 and
    // refuses every offset.
    if (offset < 0 || offset > m_length - 4) return std::nullopt;
    return ReadInt32(m_record + offset);
}

// A zero right at offset gives an empty string, which differs from nothing.
std::optional<std::string> RecordReader::TerminatedText(int offset) const {
    if (offset < 0) return std::nullopt;
    for (int i = offset; i < m_length; ++i)
        if (m_record[i] == 0) return std::string(reinterpret_cast<const char*>(m_record + offset), static_cast<std::size_t>(i - offset));
    return std::nullopt;
}

std::string RecordReader::TextToEnd(int offset) const {
    if (offset < 0 || offset >= m_length) return {};
    int end = offset;
    while (end < m_length && m_record[end] != 0) ++end;
    return std::string(reinterpret_cast<const char*>(m_record + offset), static_cast<std::size_t>(end - offset));
}

}  // namespace quendric
