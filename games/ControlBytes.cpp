/*
 * Names the first unwanted control byte in a text, and gives an output stream that spells such
 * bytes out. What is written to that stream passes through its own streambuf, which holds nothing
 * back: ordinary runs go straight to the target, with escapes between them. Both halves share one
 * test for control bytes but allow different exceptions.
 */
#include "games/ControlBytes.h"

namespace quendric {

namespace {

bool IsWhiteSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

bool IsControlByte(unsigned char ch) { return ch < 0x20 || ch == 0x7f; }

std::string Hex(unsigned char ch) {
    const char* const digits = "0123456789abcdef";
    return {digits[ch >> 4], digits[ch & 0xf]};
}

}  // namespace

std::string ControlByteReason(std::string_view text) {
    for (const char c : text) {
        const unsigned char ch = static_cast<unsigned char>(c);
        if (!IsControlByte(ch) || IsWhiteSpace(c) || ch == 0x1a) continue;
        return ch == 0 ? std::string("holds a NUL byte") : "holds the control byte 0x" + Hex(ch);
    }
    return {};
}

// The base is built before m_buffer exists, so it starts with no buffer; rdbuf then attaches it
// and clears the error state that a null buffer sets.
ControlByteEscapingStream::ControlByteEscapingStream(std::ostream& target) : std::ostream(nullptr), m_buffer(target) {
    rdbuf(&m_buffer);
}

ControlByteEscapingStream::~ControlByteEscapingStream() { flush(); }

ControlByteEscapingStream::Buffer::int_type ControlByteEscapingStream::Buffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    xsputn(&c, 1);
    return m_target ? ch : traits_type::eof();
}

// from marks the start of the run not yet written. For the three bytes a, 0x1b, b it writes "a",
// then "\x1b", sets from to 2 and leaves "b" to the last write.
std::streamsize ControlByteEscapingStream::Buffer::xsputn(const char* text, std::streamsize count) {
    std::streamsize from = 0;
    for (std::streamsize i = 0; i < count; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (!IsControlByte(ch) || ch == '\n') continue;
        m_target.write(text + from, i - from);
        m_target << "\\x" << Hex(ch);
        from = i + 1;
    }
    m_target.write(text + from, count - from);
    return count;
}

int ControlByteEscapingStream::Buffer::sync() {
    m_target.flush();
    return m_target ? 0 : -1;
}

}  // namespace quendric
