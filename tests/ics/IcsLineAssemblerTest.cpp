// The chess server's stream in pieces of any size, cut into lines.
#include "ics/IcsLineAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendric {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Append adds to the list it is given, so one list gathers the lines of all chunks in order. Text
// still without a line end stays in the assembler, where the caller can read it with Pending.
Lines Feed(IcsLineAssembler& assembler, const std::vector<std::string>& chunks) {
    Lines lines;
    for (const std::string& chunk : chunks) assembler.Append(chunk.data(), chunk.size(), lines);
    return lines;
}

// The chunks stand for successive reads; pending is what must remain unfinished after the last of
// them.
struct ChunkCase {
    const char* name;
    std::vector<std::string> chunks;
    Lines lines;
    std::string pending;
};

// LF ends a line and CR is dropped, so both line end orders give the same lines. The login prompt
// is handed out without a line end, because the server sends none while it waits for the name;
// "fics% " stays pending. Telnet commands vanish even when split between reads, and a doubled 255
// becomes one text byte.
TEST(IcsLineAssembler, ChunksBecomeLines) {
    // The s suffix keeps the zero byte inside its string, where a plain literal would end.
    // Literals are split before "b" because a hex escape would otherwise take that letter as
    // another digit.
    const std::vector<ChunkCase> cases = {
        {"one line", {"fics% \n"}, {"fics% "}, ""},
        {"split over three reads", {"<12> rnb", "qkbnr ppp", "p\n"}, {"<12> rnbqkbnr pppp"}, ""},
        {"LF CR line ends", {"a\n\rb\n\r"}, {"a", "b"}, ""},
        {"CR LF line ends", {"a\r\nb\r\n"}, {"a", "b"}, ""},
        {"several lines and a rest", {"a\nb\nc"}, {"a", "b"}, "c"},
        {"empty lines kept", {"\n\n"}, {"", ""}, ""},
        {"login prompt without line end", {"Welcome\n\rlogin: "}, {"Welcome", "login: "}, ""},
        {"login prompt split", {"lo", "gin: "}, {"login: "}, ""},
        {"other prompt waits", {"fics% "}, {}, "fics% "},
        {"telnet echo negotiation", {"\xff\xfb\x01password: "}, {}, "password: "},
        {"telnet command split", {"\xff", "\xfb", "\x01", "ok\n"}, {"ok"}, ""},
        {"telnet subnegotiation", {"\xff\xfa\x18\x01\xff\xf0ok\n"}, {"ok"}, ""},
        {"escaped 255 is text", {"a\xff\xff" "b\n"}, {"a\xff" "b"}, ""},
        {"control bytes dropped", {"a\x07" "b\0c\x7f\n"s}, {"abc"}, ""},
        {"tab kept", {"a\tb\n"}, {"a\tb"}, ""},
    };
    for (const ChunkCase& c : cases) {
        // A new assembler for each case, so no pending text or telnet state carries over.
        IcsLineAssembler assembler;
        EXPECT_EQ(Feed(assembler, c.chunks), c.lines) << c.name;
        EXPECT_EQ(assembler.Pending(), c.pending) << c.name;
    }
}

TEST(IcsLineAssembler, EverySplitOfAStreamGivesTheSameLines) {
    const std::string stream =
        "<12> rnbqkbnr pppppppp -------- -------- ----P--- -------- PPPP-PPP RNBQKBNR B 4 1 1 1 1 0 7 A B -1 3 0 39 39 "
        "180 180 1 P/e2-e4 (0:00) e4 0 1 0\n\r"
        "fics% \n\r<12> rnbqkbnr pppp-ppp -------- ----p--- ----P--- -------- PPPP-PPP RNBQKBNR W 4 1 1 1 1 0 7 A B 1 "
        "3 0 39 39 178 177 2 P/e7-e5 (0:03) e5 0 1 0\n\rGuestA (++++) seeking 5 0 unrated blitz (\"play 12\" to "
        "respond)\n\r";
    IcsLineAssembler whole;
    const Lines expected = Feed(whole, {stream});
    // Two boards, the prompt between them and the seek. Without this count, a stream that gave no
    // lines at all would match itself at every split.
    ASSERT_EQ(expected.size(), 4u);
    for (std::size_t a = 0; a <= stream.size(); ++a) {
        // The first cut visits every position, the second moves on from it in steps of 37. Where
        // both are equal the middle chunk is empty, so empty reads are covered too.
        for (std::size_t b = a; b <= stream.size(); b += 37) {
            IcsLineAssembler assembler;
            const Lines lines = Feed(assembler, {stream.substr(0, a), stream.substr(a, b - a), stream.substr(b)});
            ASSERT_EQ(lines, expected) << "split at " << a << " and " << b;
        }
    }
}

TEST(IcsLineAssembler, OverlongLineKeepsItsStartAndMemoryStaysBounded) {
    IcsLineAssembler assembler;
    Lines lines;
    // The limit itself still counts as whole; only a character beyond it sets the flag.
    const std::string exactly(IcsLineAssembler::kMaxLineLength, 'x');
    assembler.Append(exactly.data(), exactly.size(), lines);
    EXPECT_FALSE(assembler.HasCutALine()) << "a line of the longest length is whole";
    const std::string flood(100000, 'x');
    // Two million more characters without a line end: no line comes out, and the pending text
    // stays at the limit.
    for (int i = 0; i < 20; ++i) assembler.Append(flood.data(), flood.size(), lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(assembler.HasCutALine());
    EXPECT_EQ(assembler.Pending().size(), IcsLineAssembler::kMaxLineLength);
    const std::string rest = "\nnext\n";
    assembler.Append(rest.data(), rest.size(), lines);
    ASSERT_EQ(lines.size(), 2u);
    // The line end releases the kept start of the cut line, and the line after it arrives
    // complete.
    EXPECT_EQ(lines[0], std::string(IcsLineAssembler::kMaxLineLength, 'x'));
    EXPECT_EQ(lines[1], "next");
}

TEST(IcsLineAssembler, ClearForgetsPendingTextAndTelnetState) {
    IcsLineAssembler assembler;
    Lines lines;
    // The final 255 opens a telnet command. If Clear kept that state, the "n" of "new" would be
    // read as part of the command and be missing from the line.
    const std::string start = "half a line\xff";
    assembler.Append(start.data(), start.size(), lines);
    assembler.Clear();
    const std::string next = "new\n";
    assembler.Append(next.data(), next.size(), lines);
    EXPECT_EQ(lines, Lines{"new"});

    // One character over the limit is enough to set the flag, before any line end arrives.
    const std::string longLine(IcsLineAssembler::kMaxLineLength + 1, 'y');
    assembler.Append(longLine.data(), longLine.size(), lines);
    ASSERT_TRUE(assembler.HasCutALine());
    assembler.Clear();
    EXPECT_FALSE(assembler.HasCutALine()) << "a new connection starts without a cut";
}

}  // namespace
}  // namespace quendric
