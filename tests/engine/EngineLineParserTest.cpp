#include "engine/EngineLineParser.h"

#include "core/PieceCode.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

using K = EngineLineKind;

struct LineCase {
    int side;
    std::string line;
    K kind;
    int code;
    std::string text;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.side << " \"" << c.line << '"'; }

class ParseEngineLineTable : public testing::TestWithParam<LineCase> {};

TEST_P(ParseEngineLineTable, ClassifiesAndExtracts) {
    const LineCase& c = GetParam();
    const EngineNotice notice = ParseEngineLine(c.side, c.line);
    EXPECT_EQ(notice.kind, c.kind);
    EXPECT_EQ(notice.code, c.code);
    EXPECT_EQ(notice.text, c.text);
    EXPECT_EQ(notice.side, c.side);
}

const int W = kWhite;
const int B = kBlack;

INSTANTIATE_TEST_SUITE_P(
    EveryKeyword, ParseEngineLineTable,
    testing::Values(
        LineCase{W, "move e2e4", K::Move, 13, "e2e4"},
        LineCase{B, "move e7e8q", K::Move, 13, "e7e8q"},
        LineCase{B, "bestmove c7c5 ponder c2c3", K::Move, 13, "c7c5"},
        LineCase{W, "bestmove e2e4", K::Move, 13, "e2e4"},
        LineCase{W, "bestmove (none)", K::Move, 13, "(none)"},
        // gnuchess and older WinBoard engines announce a move by its number and ". ... ".
        LineCase{B, "1. ... e7e5", K::Move, 13, "e7e5"},
        LineCase{B, "23. ... g8f6", K::Move, 13, "g8f6"},
        LineCase{W, "My move is : g1f3", K::Other, -1, ""},
        LineCase{W, "id name Stockfish 15.1", K::IdName, -1, "Stockfish 15.1"},
        LineCase{B, "id author the Stockfish developers", K::IdAuthor, -1, "the Stockfish developers"},
        LineCase{W, "option name Hash type spin default 16 min 1 max 33554432", K::Option, -1,
                 "option name Hash type spin default 16 min 1 max 33554432"},
        LineCase{W, "uciok", K::UciOk, 1, "uciok"},
        LineCase{B, "uciok", K::UciOk, 2, "uciok"},
        LineCase{W, "readyok", K::ReadyOk, 4, "readyok"},
        LineCase{B, "readyok", K::ReadyOk, 3, "readyok"},
        LineCase{B, "checkmate", K::Checkmate, 0, "checkmate"},
        LineCase{W, "feature ping=1 setboard=1 done=1", K::Feature, 5, "feature ping=1 setboard=1 done=1"},
        LineCase{B, "feature done=0", K::Feature, 6, "feature done=0"},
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
        LineCase{W, "pong 7", K::Pong, -1, "7"},
        // fairymax, phalanx and sjeng greet with "tellics"; it is none of the tell keywords.
        LineCase{W, "tellics say     Fairy-Max 5.0b", K::Other, -1, ""},
        LineCase{W, "info depth 1 seldepth 1 score cp -23 pv c7c5", K::Other, -1, ""},
        // Keywords count only at the start: blanks in front hide them.
        LineCase{W, "  move e2e4", K::Other, -1, ""},
        LineCase{W, " bestmove e2e4", K::Other, -1, ""},
        LineCase{W, " uciok", K::Other, -1, ""},
        LineCase{W, "\tresign", K::Other, -1, ""},
        // The ". ... " form counts only after the start of the line.
        LineCase{W, ". ... e2e4", K::Other, -1, ""},
        LineCase{W, "", K::Other, -1, ""},
        LineCase{W, "Move e2e4", K::Other, -1, ""}));

TEST(ParseEngineLine, MoveTextStopsAtTheFirstBlankOrControlCharacter) {
    EXPECT_EQ(ParseEngineLine(kWhite, "move e2e4 {book}").text, "e2e4");
    EXPECT_EQ(ParseEngineLine(kWhite, "move e2e4\r").text, "e2e4");
    EXPECT_EQ(ParseEngineLine(kWhite, "move ").text, "");
    EXPECT_EQ(ParseEngineLine(kWhite, "bestmove ").text, "");
}

TEST(ParseEngineLine, IdValueKeepsEveryWordAndSurvivesAMissingValue) {
    EXPECT_EQ(ParseEngineLine(kBlack, "id name Deep Blue Junior 2").text, "Deep Blue Junior 2");
    const EngineNotice bare = ParseEngineLine(kBlack, "id name");
    EXPECT_EQ(bare.kind, EngineLineKind::IdName);
    EXPECT_EQ(bare.text, "");
}

TEST(ParseEngineLine, AnyBytesAndAnyLengthAreSafe) {
    std::string junk;
    for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
    EXPECT_EQ(ParseEngineLine(kWhite, junk).kind, EngineLineKind::Other);
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(ParseEngineLine(kWhite, "move " + huge).text.size(), huge.size());
    EXPECT_EQ(ParseEngineLine(kWhite, std::string("move \0e2e4", 10)).text, "");
}

}  // namespace
}  // namespace quendric
