#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quendric {

// Bounds-checked reading of the fields of one received record: nothing past the received
// length is ever touched, and a missing field comes back empty.
class RecordReader {
public:
    RecordReader(const std::uint8_t* record, int length)
        : m_record(record), m_length(record == nullptr || length < 0 ? 0 : length) {}

    const std::uint8_t* Data() const { return m_record; }
    int Length() const { return m_length; }
    bool Has(int bytes) const { return m_length >= bytes; }
    std::optional<std::uint8_t> Byte(int offset) const;
    std::optional<std::int32_t> Int32(int offset) const;
    // Text from offset up to its terminating zero, which must lie inside the record.
    std::optional<std::string> TerminatedText(int offset) const;
    // Text from offset to the end of the record (or to a zero byte before it).
    std::string TextToEnd(int offset) const;

private:
    const std::uint8_t* m_record;
    int m_length;
};

}  // namespace quendric
