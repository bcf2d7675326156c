/*
 * Runs each byte through a telnet state machine and gathers the remaining text until LF completes
 * a line. The state and the pending text outlive a call, so a line or a negotiation may be split
 * anywhere between two calls of Append.
 */
#include "ics/IcsLineAssembler.h"

namespace quendric {

namespace {

constexpr unsigned char kIac = 255;
constexpr unsigned char kSubnegotiationBegin = 250;
constexpr unsigned char kSubnegotiationEnd = 240;
// The commands 251 to 254 are each followed by one option byte.
constexpr unsigned char kWill = 251;
constexpr unsigned char kDont = 254;

}  // namespace

void IcsLineAssembler::Clear() {
    // The telnet state is reset too, or half a negotiation would swallow the next connection's
    // first bytes.
    m_pending.clear();
    m_telnet = Telnet::Text;
    m_bCut = false;
}

void IcsLineAssembler::Append(const char* data, std::size_t size, std::vector<std::string>& lines) {
    if (data == nullptr) return;
    for (std::size_t i = 0; i < size; ++i) AddByte(static_cast<unsigned char>(data[i]), lines);
    // Tested after the whole piece, so text behind the prompt in the same piece goes out with it.
    if (m_pending.find("login:") != std::string::npos) {
        lines.push_back(m_pending);
        m_pending.clear();
    }
}

void IcsLineAssembler::AddByte(unsigned char ch, std::vector<std::string>& lines) {
    // Telnet servers negotiate echo around the password prompt; none of it is text.
    switch (m_telnet) {
        case Telnet::Command:
            // Leaves the switch, not the function, so the byte is stored below.
            if (ch == kIac) break;  // an escaped 255 is a text byte
            if (ch >= kWill && ch <= kDont) m_telnet = Telnet::Option;
            else if (ch == kSubnegotiationBegin) m_telnet = Telnet::Subnegotiation;
            else m_telnet = Telnet::Text;
            return;
        case Telnet::Option:
            m_telnet = Telnet::Text;
            return;
        case Telnet::Subnegotiation:
            if (ch == kIac) m_telnet = Telnet::SubnegotiationCommand;
            return;
        case Telnet::SubnegotiationCommand:
            m_telnet = ch == kSubnegotiationEnd ? Telnet::Text : Telnet::Subnegotiation;
            return;
        case Telnet::Text:
            if (ch == kIac) {
                m_telnet = Telnet::Command;
                return;
            }
            break;
    }
    m_telnet = Telnet::Text;
    if (ch == '\n') {
        lines.push_back(m_pending);
        m_pending.clear();
        return;
    }
    // The byte is unsigned, so values from 128 up pass.
    if ((ch < ' ' && ch != '\t') || ch == 127) return;
    if (m_pending.size() < kMaxLineLength)
        m_pending.push_back(static_cast<char>(ch));
    else
        m_bCut = true;
}

}  // namespace quendric
