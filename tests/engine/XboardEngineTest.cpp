// A WinBoard engine's side: how its lines read, the texts of its commands, and the lines each
// operation of the side writes to it.
#include "engine/NoProtocolEngine.h"
#include "engine/XboardEngine.h"
#include "tests/engine/EngineFakes.h"
#include "tests/engine/EngineLineCases.h"

#include "core/PieceCode.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <gtest/gtest.h>

#include <functional>

namespace quendric {
namespace {

using K = EngineLineKind;
using Lines = std::vector<std::string>;

const int W = kWhite;
const int B = kBlack;

using test::ExpectNotice;
using test::LineCase;

// Each line reads the same from an engine side whose protocol is not chosen.
class XboardLineTable : public testing::TestWithParam<LineCase> {};

// As the row must hold for both readers, UCI lines cannot stand in this table: the WinBoard reader
// ignores "bestmove e2e4", but the reader without a protocol takes it as a move.
TEST_P(XboardLineTable, ClassifiesAndExtracts) {
    const LineCase& c = GetParam();
    {
        SCOPED_TRACE("WinBoard");
        ExpectNotice(xboard::ReadLine(c.side, c.line), c);
    }
    SCOPED_TRACE("no protocol chosen");
    ExpectNotice(ReadLineOfAnyProtocol(c.side, c.line), c);
}

// In the numbered form the text starts after ". ... " and the number in front is dropped: "23. ...
// g8f6" gives "g8f6". A feature line keeps its whole text for later reading, less the carriage
// return, and its number is 5 from White's engine and 6 from Black's. A pong keeps its first word,
// so "pong 12 late" gives "12".
INSTANTIATE_TEST_SUITE_P(
    WinBoardLines, XboardLineTable,
    testing::Values(
        LineCase{W, "move e2e4", K::Move, 13, "e2e4"},
        LineCase{B, "move e7e8q", K::Move, 13, "e7e8q"},
        // A move text stops at the first blank or control character.
        LineCase{W, "move e2e4 {book}", K::Move, 13, "e2e4"},
        LineCase{W, "move e2e4\r", K::Move, 13, "e2e4"},
        LineCase{W, "move ", K::Move, 13, ""},
        LineCase{W, std::string("move \0e2e4", 10), K::Move, 13, ""},
        // gnuchess and older WinBoard engines announce a move by its number and ". ... ".
        LineCase{B, "1. ... e7e5", K::Move, 13, "e7e5"},
        LineCase{B, "23. ... g8f6", K::Move, 13, "g8f6"},
        // The numbered form wins over any keyword in front of it.
        LineCase{B, "feature done=1 1. ... e7e5", K::Move, 13, "e7e5"},
        LineCase{W, "My move is : g1f3", K::Other, -1, ""},
        LineCase{W, "feature ping=1 setboard=1 done=1", K::Feature, 5, "feature ping=1 setboard=1 done=1"},
        LineCase{B, "feature done=0", K::Feature, 6, "feature done=0"},
        LineCase{B, "feature done=1\r", K::Feature, 6, "feature done=1"},
        LineCase{W, "pong 7", K::Pong, -1, "7"},
        LineCase{B, "pong 12 late", K::Pong, -1, "12"},
        // fairymax, phalanx and sjeng greet with "tellics"; it is none of the tell keywords.
        LineCase{W, "tellics say     Fairy-Max 5.0b", K::Other, -1, ""},
        // Keywords count only at the start: blanks in front hide them.
        LineCase{W, "  move e2e4", K::Other, -1, ""},
        // The ". ... " form counts only after the start of the line.
        LineCase{W, ". ... e2e4", K::Other, -1, ""},
        LineCase{W, "Move e2e4", K::Other, -1, ""}));

// UCI's own lines mean nothing from a WinBoard engine.
TEST(XboardLines, UciLinesAreNotRead) {
    // The loop variable is a std::string, so each literal is converted once and can be printed
    // with the failure.
    for (const std::string line : {"bestmove e2e4", "id name Stockfish 15.1", "id author someone",
                                   "option name Hash type spin default 16", "uciok", "readyok",
                                   "info depth 1 seldepth 1 score cp -23 pv c7c5"})
        EXPECT_EQ(xboard::ReadLine(kWhite, line).kind, K::Other) << line;
}

TEST(XboardLines, AnyBytesAndAnyLengthAreSafe) {
    std::string junk;
    // Each byte value comes once, beginning with zero, so neither a keyword at the start nor the
    // repeated dots of the numbered form can occur.
    for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
    EXPECT_EQ(xboard::ReadLine(kWhite, junk).kind, K::Other);
    const std::string huge(1 << 20, 'x');
    // Both ways to announce a move are tried, since each finds the beginning of its text
    // differently; neither may shorten it.
    EXPECT_EQ(xboard::ReadLine(kWhite, "move " + huge).text.size(), huge.size());
    EXPECT_EQ(xboard::ReadLine(kBlack, "12. ... " + huge).text.size(), huge.size());
}

TEST(XboardCommands, StartupAndLevel) {
    const EngineLevel level{};  // 40 moves, 5 minutes, no increment
    EXPECT_EQ(xboard::StartupCommands(kWinBoard1, level), (Lines{"xboard", "level 40 5 0"}));
    // "protover 2" goes between "xboard" and the level, and is left out for WinBoard 1.
    EXPECT_EQ(xboard::StartupCommands(kWinBoard2, level), (Lines{"xboard", "protover 2", "level 40 5 0"}));
    EXPECT_EQ(xboard::LevelCommand(EngineLevel{300, 5000, 100}), "level 300 5000 100");
}

// Levels and search times in milliseconds: minutes with seconds, seconds with a fraction.
TEST(XboardCommands, LevelsAndSearchTimesFromMilliseconds) {
    // The base time is written in minutes, with seconds added when there is a rest: 90000 ms is
    // "1:30", and 5000 ms is "0:05" with two digits. The increment is in seconds without trailing
    // zeros, so 500 ms is "0.5" and 125 ms "0.125". Zero moves means that the time is for the
    // whole game.
    const struct {
        int moves;
        std::int64_t baseMs, incrementMs;
        const char* line;
    } levels[] = {
        {40, 300000, 0, "level 40 5 0"},
        {40, 90000, 2000, "level 40 1:30 2"},
        {0, 5000, 500, "level 0 0:05 0.5"},
        {0, 60000, 125, "level 0 1 0.125"},
        {1, 600000, 100, "level 1 10 0.1"},
    };
    for (const auto& c : levels) EXPECT_EQ(xboard::LevelCommand(c.moves, c.baseMs, c.incrementMs), c.line);
    EXPECT_EQ(xboard::SearchTimeCommand(250), "st 0.25");
    EXPECT_EQ(xboard::SearchTimeCommand(1000), "st 1");
    EXPECT_EQ(xboard::SearchTimeCommand(1500), "st 1.5");
    // Clocks are sent in hundredths of a second and rounded down: 12345 ms gives 1234. A clock
    // that has run below zero is sent as 0.
    EXPECT_EQ(xboard::ClockCommands(12345, -5), (Lines{"time 1234", "otim 0"}));
}

// Typed moves become the engine's text here; a set-up position in force mode needs no "new".
TEST(XboardCommands, MovesAndPositionsFromTypedValues) {
    const Position start = Position::Start();
    const std::optional<Move> e4 = ParseCoordinate(start, "e2e4");
    // Both optionals in this test are checked by an assertion before use, because dereferencing an
    // empty one is undefined.
    ASSERT_TRUE(e4);
    EXPECT_EQ(xboard::MoveCommand(*e4, false), "e2e4");
    // The flag chooses between the bare move and the one with "usermove" in front; the move text
    // itself is the same.
    EXPECT_EQ(xboard::MoveCommand(*e4, true), "usermove e2e4");
    const std::optional<Position> custom = ReadFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    ASSERT_TRUE(custom);
    EXPECT_EQ(xboard::PositionInForceMode(*custom, true), Lines{"setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"});
    // Without setboard the position is entered piece by piece. "#" clears the board, pieces are
    // White until "c" changes the colour, and "." ends the editing. The a2a3 in front is there
    // because Black is on move.
    EXPECT_EQ(xboard::PositionInForceMode(*custom, false),
              (Lines{"a2a3", "edit", "#", "c", "Ke8", "c", "Pe2", "Ke1", "."}));
}

TEST(XboardCommands, MenuToggles) {
    // Both settings travel together, and switching off writes them in the reverse order of
    // switching on.
    EXPECT_EQ(xboard::PonderCommands(true), (Lines{"hard", "post"}));
    EXPECT_EQ(xboard::PonderCommands(false), (Lines{"nopost", "easy"}));
    EXPECT_EQ(xboard::AnalyzeCommands(true), Lines{"analyze"});
    EXPECT_EQ(xboard::AnalyzeCommands(false), Lines{"exit"});
}

TEST(XboardCommands, WinBoard1EditWalksThePlacementWithColourChanges) {
    // Black to move: a2a3 first, so that the engine's own board has Black on move.
    const Lines lines = xboard::EditCommands("4k3/8/8/8/8/8/4P3/R3K3 b Q - 0 1");
    // The placement is walked as the FEN has it, from a8 to h1, and "c" is written whenever the
    // next piece has the other colour. Editing starts with White, so a black king in front needs a
    // "c" at once. The castling right "Q" has no line here.
    EXPECT_EQ(lines, (Lines{"new", "force", "a2a3", "edit", "#", "c", "Ke8", "c", "Pe2", "Ra1", "Ke1", "."}));
    // White is on move, so no a2a3 is sent, and with a white piece first the "c" comes only before
    // Black's king.
    const Lines white = xboard::EditCommands("K7/8/8/8/8/8/8/7k w - - 0 1");
    EXPECT_EQ(white, (Lines{"new", "force", "edit", "#", "Ka8", "c", "Kh1", "."}));
}

TEST(XboardCommands, WinBoard2SetsTheBoardOnlyWhenTheEngineCan) {
    const std::string fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    // "force" comes first so that the engine does not start to play on the new board by itself.
    EXPECT_EQ(xboard::SetBoardCommands(fen, true), (Lines{"force", "setboard " + fen}));
    // fairymax declares setboard=0: it gets the edit sequence.
    const Lines edit = xboard::SetBoardCommands(fen, false);
    // Guards the indexes 2 and 3 and the call of back below, which are undefined on a list that is
    // too short.
    ASSERT_GE(edit.size(), 4u);
    EXPECT_EQ(edit[2], "a2a3");
    EXPECT_EQ(edit[3], "edit");
    EXPECT_EQ(edit.back(), ".");
    // All of Black's pieces come before White's in this position, so the colour changes just
    // twice, to Black and back.
    EXPECT_EQ(edit.size(), 5u + 32u + 2u + 1u);  // new force a2a3 edit #, 32 pieces, 2 "c", "."
}

TEST(XboardCommands, ClockTimesFromAChessServerInCentiseconds) {
    // The engine's own time is first and goes to "time", the opponent's to "otim"; seconds are
    // multiplied by 100.
    EXPECT_EQ(xboard::ClockTimeCommands(120, 90), (Lines{"time 12000", "otim 9000"}));
    EXPECT_EQ(xboard::ClockTimeCommands(1, 2), (Lines{"time 100", "otim 200"}));
    // 2000000000 seconds would be 200000000000 hundredths, more than 32 bits can hold. The value
    // sent is held at 2000000000.
    EXPECT_EQ(xboard::ClockTimeCommands(2000000000, 0)[0], "time 2000000000");
}

TEST(XboardCommands, TimeControlOfEachMode) {
    // Only the mode changes between the checks, so each line shows which of the default values
    // that mode uses: 40 moves in 5 minutes, 20 seconds for each move, or 2 minutes for the whole
    // game with 12 seconds added per move.
    TimeControlValues v;  // the defaults
    v.mode = TimeControlValues::kConventional;
    EXPECT_EQ(xboard::TimeControlCommands(v), (Lines{"level 40 5 0"}));
    v.mode = TimeControlValues::kExactSeconds;
    EXPECT_EQ(xboard::TimeControlCommands(v), (Lines{"st 20"}));
    v.mode = TimeControlValues::kIncremental;
    EXPECT_EQ(xboard::TimeControlCommands(v), (Lines{"level 0 2 12"}));
}

// One operation on a started WinBoard engine side and the exact lines it writes.
using Step = std::function<void(test::EngineTestGame&, EngineSide&)>;

// The features are fed in as a line from the engine before the preparation runs, since they decide
// how a position is sent and whether a halt is followed by a ping.
struct OperationCase {
    const char* what;
    int color;
    int protocol;
    std::string features;  // the engine's feature line, empty for none
    Step before;
    Step run;
    Lines sent;
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.what; }

const std::string kInitial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
// Declares both abilities the rows depend on: ping, to tell late answers from new ones, and
// setboard, to receive a position in one line.
const std::string kDebianFeatures = "feature ping=1 setboard=1 done=1";

void Nothing(test::EngineTestGame&, EngineSide&) {}
void HumanPlaysE4(test::EngineTestGame& t, EngineSide&) { ASSERT_EQ(t.Move("e2", "e4"), 0); }
// After "new" the engine's board is known and it has Black to play, so a following e4 is sent as a
// bare "e2e4" without position or "go".
void NewGame(test::EngineTestGame&, EngineSide& side) { side.NewGame(); }
// Leaves Black's engine thinking on a board it knows. A move then made by hand can be sent as
// "e7e5" once the engine is in force mode, with no need to set up the whole position.
void NewGameThenE4(test::EngineTestGame& t, EngineSide& side) {
    side.NewGame();
    HumanPlaysE4(t, side);
}
// When it is not the engine's turn this leaves it in force mode, where it takes moves without
// answering; the next move of the opponent therefore needs a "go" after it.
void SetPosition(test::EngineTestGame&, EngineSide& side) { side.SetPosition(); }
// Puts the lists end to end in the order given, so that a row can build its expected lines around
// the result of EditCommands.
Lines Joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
// Leaves the engine in analyze mode, so whatever changes the board next has to write "exit" first.
void AnalyzeOn(test::EngineTestGame&, EngineSide& side) { side.SendAnalyze(true); }

class XboardOperationTable : public testing::TestWithParam<OperationCase> {};

TEST_P(XboardOperationTable, WritesExactlyTheseLines) {
    const OperationCase& c = GetParam();
    test::EngineTestGame t;
    t.StartEngine(c.color, c.protocol);
    EngineSide& side = t.engines.Side(c.color);
    // This has to come after the start, which creates the side that reads the line, and before the
    // preparation, which already depends on it. An empty text is not fed in: such an engine has
    // declared nothing.
    if (!c.features.empty()) t.EngineSays(c.color, c.features);
    c.before(t, side);
    // Drops the lines written so far. The ping counter is not reset by this, so "ping 1" in a row
    // also shows that the preparation sent no ping.
    t.Link(c.color).Take();
    c.run(t, side);
    EXPECT_EQ(t.Link(c.color).Take(), c.sent);
}

// A ping is written when a thinking engine is interrupted, provided that it declared the feature;
// an idle engine gets none. On its turn the ping stands before "go", so that answers of the old
// search can be told from those of the new one. The protocol counts as well as the features:
// WinBoard 1 gets the edit lines even after "setboard=1". Switching analysis on writes "force"
// twice, once to stop play and once as the first line of the position. Leaving analysis sends the
// board again, with "go" only on the engine's turn.
INSTANTIATE_TEST_SUITE_P(
    WinBoardOperations, XboardOperationTable,
    testing::Values(
        OperationCase{"startup WinBoard 1", B, kWinBoard1, "", Nothing,
                      [](auto& t, EngineSide& s) { s.SendStartup(t.engines.Level()); }, {"xboard", "level 40 5 0"}},
        OperationCase{"startup WinBoard 2", B, kWinBoard2, "", Nothing,
                      [](auto& t, EngineSide& s) { s.SendStartup(t.engines.Level()); },
                      {"xboard", "protover 2", "level 40 5 0"}},
        OperationCase{"new game, WinBoard 1", B, kWinBoard1, "", Nothing, NewGame, {"new"}},
        OperationCase{"new game, WinBoard 2", B, kWinBoard2, kDebianFeatures, Nothing, NewGame, {"new"}},
        OperationCase{"new game while thinking pings", B, kWinBoard2, kDebianFeatures, HumanPlaysE4, NewGame,
                      {"new", "ping 1"}},
        OperationCase{"position, not its turn", B, kWinBoard2, kDebianFeatures, Nothing, SetPosition,
                      {"force", "setboard " + kInitial}},
        OperationCase{"position on its turn while thinking", B, kWinBoard2, kDebianFeatures, HumanPlaysE4,
                      SetPosition, {"force", "setboard " + kAfterE4, "ping 1", "go"}},
        OperationCase{"position to WinBoard 1, which has no setboard", B, kWinBoard1, kDebianFeatures, Nothing,
                      [](auto& t, EngineSide&) { t.LoadFen("4k3/8/8/8/8/8/4P3/R3K3 w Q - 0 1"); },
                      {"new", "force", "edit", "#", "c", "Ke8", "c", "Pe2", "Ra1", "Ke1", "."}},
        OperationCase{"unplayable position halts", B, kWinBoard2, kDebianFeatures, HumanPlaysE4,
                      [](auto& t, EngineSide&) { t.LoadFen("4k3/8/8/8/8/8/8/8 w - - 0 1"); }, {"force", "ping 1"}},
        OperationCase{"a move on a board it does not know", B, kWinBoard2, kDebianFeatures, Nothing, HumanPlaysE4,
                      {"force", "setboard " + kAfterE4, "go"}},
        OperationCase{"a move after new game", B, kWinBoard2, kDebianFeatures, NewGame, HumanPlaysE4, {"e2e4"}},
        OperationCase{"a move in force mode is followed by go", B, kWinBoard2, kDebianFeatures, SetPosition,
                      HumanPlaysE4, {"e2e4", "go"}},
        OperationCase{"a move made for it by hand", B, kWinBoard2, kDebianFeatures, NewGameThenE4,
                      [](auto& t, EngineSide&) { ASSERT_EQ(t.Move("e7", "e5"), 0); }, {"force", "ping 1", "e7e5"}},
        OperationCase{"halt while thinking", B, kWinBoard2, kDebianFeatures, HumanPlaysE4,
                      [](auto&, EngineSide& s) { s.Halt(); }, {"force", "ping 1"}},
        OperationCase{"halt without the ping feature", B, kWinBoard2, "feature done=1", HumanPlaysE4,
                      [](auto&, EngineSide& s) { s.Halt(); }, {"force"}},
        OperationCase{"move now on a board it does not know", W, kWinBoard2, kDebianFeatures, Nothing,
                      [](auto&, EngineSide& s) { s.MoveNow(); }, {"force", "setboard " + kInitial, "go"}},
        OperationCase{"move now on a board it knows", W, kWinBoard2, kDebianFeatures, NewGame,
                      [](auto&, EngineSide& s) { s.MoveNow(); }, {"go"}},
        OperationCase{"move now while thinking", B, kWinBoard2, kDebianFeatures, HumanPlaysE4,
                      [](auto&, EngineSide& s) { s.MoveNow(); }, Lines{}},
        OperationCase{"ponder on, WinBoard 1", W, kWinBoard1, "", Nothing,
                      [](auto&, EngineSide& s) { s.SendPonder(true); }, {"hard", "post"}},
        OperationCase{"ponder off, WinBoard 2", W, kWinBoard2, "", Nothing,
                      [](auto&, EngineSide& s) { s.SendPonder(false); }, {"nopost", "easy"}},
        OperationCase{"analyze on", W, kWinBoard2, kDebianFeatures, Nothing,
                      [](auto&, EngineSide& s) { s.SendAnalyze(true); },
                      {"post", "force", "force", "setboard " + kInitial, "analyze"}},
        OperationCase{"analyze on without setboard", B, kWinBoard1, "", NewGame,
                      [](auto&, EngineSide& s) { s.SendAnalyze(true); },
                      Joined({{"post", "force"}, xboard::EditCommands(kInitial), {"analyze"}})},
        // The analysis follows the board: out of analyze mode, the new board, analyze again.
        OperationCase{"a move during analysis", B, kWinBoard2, kDebianFeatures, AnalyzeOn, HumanPlaysE4,
                      {"exit", "force", "setboard " + kAfterE4, "analyze"}},
        OperationCase{"analyze off on its turn plays again", W, kWinBoard2, kDebianFeatures, AnalyzeOn,
                      [](auto&, EngineSide& s) { s.SendAnalyze(false); },
                      {"exit", "force", "setboard " + kInitial, "go"}},
        OperationCase{"analyze off, not its turn", B, kWinBoard2, kDebianFeatures, AnalyzeOn,
                      [](auto&, EngineSide& s) { s.SendAnalyze(false); }, {"exit", "force", "setboard " + kInitial}},
        OperationCase{"level", W, kWinBoard2, "", Nothing,
                      [](auto&, EngineSide& s) { s.SendLevel(EngineLevel{60, 15, 5}); }, {"level 60 15 5"}},
        OperationCase{"time control", W, kWinBoard1, "", Nothing,
                      [](auto&, EngineSide& s) { s.SendTimeControl(TimeControlValues{}); }, {"level 40 5 0"}},
        OperationCase{"clock times, own first", B, kWinBoard2, "", Nothing,
                      [](auto&, EngineSide& s) { s.SendClockTimes(120, 90); }, {"time 12000", "otim 9000"}}));

// A pong answers only the latest ping; moves before it are late and not played.
TEST(XboardEngine, MovesWaitForTheAnswerToTheLatestPing) {
    test::EngineTestGame t;
    t.StartEngine(kBlack, kWinBoard2);
    t.EngineSays(kBlack, kDebianFeatures);
    // Gives Black's engine the turn and starts its thinking. Without that the first SetPosition
    // would interrupt nothing and send no ping.
    ASSERT_EQ(t.Move("e2", "e4"), 0);
    t.engines.Side(kBlack).SetPosition();  // interrupts the search: ping 1
    t.engines.Side(kBlack).SetPosition();  // and again: ping 2
    t.black.Take();
    // The engine has reached the first ping but not the second, so the e7e5 that follows can still
    // belong to the search that the second SetPosition ended.
    t.EngineSays(kBlack, "pong 1");
    t.EngineSays(kBlack, "move e7e5");
    // The index is 0 with e4 as the single move, so an unchanged 0 means that e7e5 was not played.
    EXPECT_EQ(t.game.HistoryIndex(), 0);
    // This number matches the latest ping. From here on a move belongs to the current search, and
    // c7c5 raises the index to 1.
    t.EngineSays(kBlack, "pong 2");
    t.EngineSays(kBlack, "move c7c5");
    EXPECT_EQ(t.game.HistoryIndex(), 1);
}

}  // namespace
}  // namespace quendric
