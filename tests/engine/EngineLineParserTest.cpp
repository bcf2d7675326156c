// The lines both protocols share: each reads the same through the reader of either protocol and
// through the reader of an engine whose protocol is not chosen.
#include "engine/EngineLineParser.h"
#include "engine/NoProtocolEngine.h"
#include "engine/UciEngine.h"
#include "engine/XboardEngine.h"
#include "tests/engine/EngineLineCases.h"

#include "core/PieceCode.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

using K = EngineLineKind;

using test::LineCase;

// Feeds lines of engine output to four line readers and checks that the kind, code, text and side
// they return agree. A table row travels as a LineCase through the parameterized test, which hands
// each reader's notice to ExpectNotice. A separate test drives readers with raw bytes, an embedded
// null and lines of a megabyte.
class SharedLineTable : public testing::TestWithParam<LineCase> {};

TEST_P(SharedLineTable, ReadsTheSameFromEveryEngine) {
    const LineCase& c = GetParam();
    const struct {
        const char* reader;
        EngineNotice notice;
    } reads[] = {
        {"shared", ReadSharedEngineLine(c.side, c.line)},
        {"WinBoard", xboard::ReadLine(c.side, c.line)},
        {"UCI", uci::ReadLine(c.side, c.line)},
        {"no protocol chosen", ReadLineOfAnyProtocol(c.side, c.line)},
    };
    // ExpectNotice uses non-fatal checks, so a mismatch in one reader does not hide the others;
    // the trace names the reader that failed.
    for (const auto& read : reads) {
        SCOPED_TRACE(read.reader);
        test::ExpectNotice(read.notice, c);
    }
}

const int W = kWhite;
const int B = kBlack;

// For several keywords the code tells the side as well as the kind: resign gives 20 for White and
// 21 for Black, but Hint runs the other way, 26 for Black and 27 for White. The text is the whole
// line, keyword included.
INSTANTIATE_TEST_SUITE_P(
    EveryKeyword, SharedLineTable,
    testing::Values(
        LineCase{B, "checkmate", K::Checkmate, 0, "checkmate"},
        LineCase{W, "0-1 {Black mates}", K::BlackWins, 7, "0-1 {Black mates}"},
        LineCase{B, "0-1 {Black mates}", K::BlackWins, 8, "0-1 {Black mates}"},
        LineCase{W, "1-0 {White mates}", K::WhiteWins, 9, "1-0 {White mates}"},
        LineCase{B, "1-0", K::WhiteWins, 10, "1-0"},
        LineCase{B, "1/2-1/2 {Stalemate}", K::DrawClaim, 11, "1/2-1/2 {Stalemate}"},
        LineCase{W, "offer draw", K::DrawClaim, 12, "offer draw"},
        LineCase{W, "Illegal move: e2e5", K::IllegalMove, 16, "Illegal move: e2e5"},
        LineCase{B, "illegal move: e7e4", K::IllegalMove, 17, "illegal move: e7e4"},
        LineCase{B, "illegal user move", K::IllegalMove, 17, "illegal user move"},
        LineCase{W, "Error (unknown command): setboard", K::Error, 18, "Error (unknown command): setboard"},
        LineCase{B, "Error (bad)", K::Error, 19, "Error (bad)"},
        LineCase{W, "resign", K::Resign, 20, "resign"},
        LineCase{B, "resign", K::Resign, 21, "resign"},
        LineCase{W, "tellopponent good game", K::TellOpponent, 22, "tellopponent good game"},
        LineCase{B, "tellopponent hi", K::TellOpponent, 23, "tellopponent hi"},
        LineCase{W, "tellothers hello", K::TellOthers, 24, "tellothers hello"},
        LineCase{B, "tellothers hello", K::TellOthers, 25, "tellothers hello"},
        LineCase{B, "Hint: e2e4", K::Hint, 26, "Hint: e2e4"},
        LineCase{W, "Hint: d2d4", K::Hint, 27, "Hint: d2d4"},
        // Keywords count only at the start: blanks in front hide them.
        LineCase{W, "\tresign", K::Other, -1, ""},
        LineCase{W, "", K::Other, -1, ""}));

TEST(SharedLines, AnyBytesAreSafeInEveryReader) {
    std::string junk;
    for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
    EXPECT_EQ(ReadSharedEngineLine(kWhite, junk).kind, K::Other);
    EXPECT_EQ(ReadLineOfAnyProtocol(kWhite, junk).kind, K::Other);
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(ReadLineOfAnyProtocol(kWhite, "move " + huge).text.size(), huge.size());
    // The explicit length 10 (5 + 1 + 4) keeps the null inside the string; the move text must come
    // out empty, not as e2e4.
    EXPECT_EQ(ReadLineOfAnyProtocol(kWhite, std::string("move \0e2e4", 10)).text, "");
    // Shared lines keep their keyword, hence 6 more for "Error ", while the move text above drops
    // its own.
    EXPECT_EQ(ReadSharedEngineLine(kBlack, "Error " + huge).text.size(), huge.size() + 6);
}

}  // namespace
}  // namespace quendric
