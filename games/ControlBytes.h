#pragma once

// Control bytes in text from files: named as the reason a text is no game, and never passed to
// the terminal, where they could move the cursor, change colours or hide what went before.

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace quendric {

// "holds a NUL byte" or "holds the control byte 0x1b" for the first byte of text below a
// space that is not white space (nor the old end-of-file mark 0x1a), or DEL; empty when there is
// none.
std::string ControlByteReason(std::string_view text);

// Passes everything written to it on to target, with every control byte but the line end shown
// as \xNN.
class ControlByteEscapingStream : public std::ostream {
public:
    explicit ControlByteEscapingStream(std::ostream& target);
    ~ControlByteEscapingStream() override;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::ostream& target) : m_target(target) {}

    protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        std::ostream& m_target;
    };
    Buffer m_buffer;
};

}  // namespace quendric
