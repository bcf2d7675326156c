#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quendric {

// Turns the chess server's byte stream, which arrives in pieces of any size, into lines. A
// line ends at LF; carriage returns, other control characters and telnet negotiations are
// dropped. A line longer than kMaxLineLength keeps its start and loses the rest. The login
// prompt ends without a line end, so pending text that holds "login:" is handed out as a line.
class IcsLineAssembler {
public:
    static constexpr std::size_t kMaxLineLength = 4096;

    // Adds the lines that the bytes complete, in order, to lines.
    void Append(const char* data, std::size_t size, std::vector<std::string>& lines);
    // Forgets the pending text and the cut (a new connection).
    void Clear();
    // A line has been cut since the last Clear.
    bool HasCutALine() const { return m_bCut; }
    const std::string& Pending() const { return m_pending; }

private:
    void AddByte(unsigned char ch, std::vector<std::string>& lines);

    enum class Telnet { Text, Command, Option, Subnegotiation, SubnegotiationCommand };

    std::string m_pending;
    Telnet m_telnet = Telnet::Text;
    bool m_bCut = false;
};

}  // namespace quendric
