// A UCI engine's side: how its lines read, the texts of its commands, and the lines each
// operation of the side writes to it.
#include "engine/NoProtocolEngine.h"
#include "engine/UciEngine.h"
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

// Short colour names keep the table rows narrow; in a row the first value is the side whose engine
// is speaking or being driven.
const int W = kWhite;
const int B = kBlack;

using test::ExpectNotice;
using test::LineCase;

// Each line reads the same from an engine side whose protocol is not chosen.
class UciLineTable : public testing::TestWithParam<LineCase> {};

// One LineCase is the expectation for both readers, so a row belongs here only when the reader
// without a protocol gives the same notice. A line on which the two differ needs a test of its
// own: "move e2e4" is nothing to the UCI reader but a move to the other one.
TEST_P(UciLineTable, ClassifiesAndExtracts) {
    const LineCase& c = GetParam();
    {
        // The inner braces end this trace before the second check, so a failure message names just
        // the reader that gave the wrong notice.
        SCOPED_TRACE("UCI");
        ExpectNotice(uci::ReadLine(c.side, c.line), c);
    }
    SCOPED_TRACE("no protocol chosen");
    ExpectNotice(ReadLineOfAnyProtocol(c.side, c.line), c);
}

// A row holds the side, the line, the expected kind, a number and the expected text. The number
// can depend on the side: "uciok" gives 1 for White and 2 for Black, "readyok" gives 4 and 3,
// while a best move gives 13 for both. The text is what follows the keyword, without a trailing
// carriage return; an option keeps its whole line, keyword included. A keyword with nothing after
// it still sets the kind and leaves the text empty.
INSTANTIATE_TEST_SUITE_P(
    UciLines, UciLineTable,
    testing::Values(
        LineCase{B, "bestmove c7c5 ponder c2c3", K::Move, 13, "c7c5"},
        LineCase{W, "bestmove e2e4", K::Move, 13, "e2e4"},
        LineCase{W, "bestmove (none)", K::Move, 13, "(none)"},
        LineCase{W, "bestmove ", K::Move, 13, ""},
        LineCase{W, "bestmove e2e4\r", K::Move, 13, "e2e4"},
        // "bestmove" wins over the numbered move form further on.
        LineCase{W, "bestmove e2e4 1. ... e7e5", K::Move, 13, "e2e4"},
        LineCase{W, "id name Stockfish 15.1", K::IdName, -1, "Stockfish 15.1"},
        LineCase{B, "id name Deep Blue Junior 2", K::IdName, -1, "Deep Blue Junior 2"},
        LineCase{B, "id name", K::IdName, -1, ""},
        LineCase{B, "id author the Stockfish developers", K::IdAuthor, -1, "the Stockfish developers"},
        LineCase{B, "id something else", K::Other, -1, ""},
        LineCase{W, "option name Hash type spin default 16 min 1 max 33554432", K::Option, -1,
                 "option name Hash type spin default 16 min 1 max 33554432"},
        LineCase{W, "option name Ponder type check default false\r", K::Option, -1,
                 "option name Ponder type check default false"},
        LineCase{W, "uciok", K::UciOk, 1, "uciok"},
        LineCase{B, "uciok", K::UciOk, 2, "uciok"},
        LineCase{W, "readyok", K::ReadyOk, 4, "readyok"},
        LineCase{B, "readyok", K::ReadyOk, 3, "readyok"},
        LineCase{W, "info depth 1 seldepth 1 score cp -23 pv c7c5", K::Other, -1, ""},
        // Keywords count only at the start: blanks in front hide them.
        LineCase{W, " bestmove e2e4", K::Other, -1, ""},
        LineCase{W, " uciok", K::Other, -1, ""}));

// WinBoard's own lines mean nothing from a UCI engine.
TEST(UciLines, WinBoardLinesAreNotRead) {
    // The last line hides the numbered form ". ... " in the middle. The WinBoard reader looks for
    // that form anywhere after the start, so this row shows that the UCI reader does not search
    // the line for it.
    for (const std::string line :
         {"move e2e4", "1. ... e7e5", "feature ping=1 setboard=1 done=1", "pong 7", "info string 3. ... e7e5"})
        EXPECT_EQ(uci::ReadLine(kWhite, line).kind, K::Other) << line;
}

TEST(UciLines, AnyBytesAndAnyLengthAreSafe) {
    std::string junk;
    // The counter is an int because it has to reach 256 to end the loop; a counter of one byte
    // would wrap round and run on without end.
    for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
    EXPECT_EQ(uci::ReadLine(kWhite, junk).kind, K::Other);
    // 1 << 20 is 1048576 characters. Comparing sizes shows that nothing is cut off on the way, as
    // a buffer of fixed length would do.
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(uci::ReadLine(kWhite, "bestmove " + huge).text.size(), huge.size());
    EXPECT_EQ(uci::ReadLine(kWhite, "id name " + huge).text.size(), huge.size());
    // The length 14 is given because the literal holds a zero byte: 9 characters of "bestmove ",
    // the zero and 4 of "e2e4". Without it the string would end at the zero and the row would test
    // a plain "bestmove ". The zero ends the move text, so "e2e4" behind it is not read.
    EXPECT_EQ(uci::ReadLine(kWhite, std::string("bestmove \0e2e4", 14)).text, "");
}

// Startup and pondering give lists of lines, the other commands a single line, and none of these
// texts carries a line ending. Pondering is switched through an engine option, while analysis is
// simply a search without a limit.
TEST(UciCommands, TheTextsOfEachCommand) {
    EXPECT_EQ(uci::StartupCommands(), Lines{"uci"});
    EXPECT_EQ(uci::NewGameCommand(), "ucinewgame");
    EXPECT_EQ(uci::PonderCommands(true), Lines{"setoption name Ponder value true"});
    EXPECT_EQ(uci::PonderCommands(false), Lines{"setoption name Ponder value false"});
    EXPECT_EQ(uci::AnalyzeCommand(), "go infinite");
}

TEST(UciCommands, PositionLinesAreRealUci) {
    // The en passant square is written after every double pawn step, even where no pawn can take:
    // customAfter names e3 although Black has just a king. A replayed position has to be compared
    // with that habit in mind.
    const std::string initial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const std::string after = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
    const std::string custom = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    const std::string customAfter = "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1";
    // A game is given as the current position, the start position, the moves between them, and a
    // flag that is false when the history holds more than moves.
    struct Case {
        int setting;
        UciGameText game;
        std::string line;
    };
    // With kUciFenString the history is ignored and the current board is sent. With
    // kUciStartPosition the start and its moves are sent, which lets an engine see repetitions,
    // but only if playing the moves legally from the start ends on the current board. From the
    // initial position "e2e4" alone leaves Black to move, which is not the board in after, so the
    // answer falls back to its FEN. The word "moves" is left out when there are none.
    const Case cases[] = {
        {kUciFenString, {after, initial, {"e2e4", "e7e5"}, true}, "position fen " + after},
        {kUciStartPosition, {after, initial, {"e2e4", "e7e5"}, true}, "position startpos moves e2e4 e7e5"},
        {kUciStartPosition, {initial, initial, {}, true}, "position startpos"},
        {kUciStartPosition, {customAfter, custom, {"e2e4"}, true}, "position fen " + custom + " moves e2e4"},
        // Moves that do not lead to the board (the board changed without its history).
        {kUciStartPosition, {customAfter, custom, {"d2d4"}, true}, "position fen " + customAfter},
        {kUciStartPosition, {after, initial, {"e2e4"}, true}, "position fen " + after},
        {kUciStartPosition, {custom, custom, {}, true}, "position fen " + custom},
        // Moves that reach the board only by breaking the rules (a rook through its own pawn):
        // an engine would refuse them.
        {kUciStartPosition, {"R3k3/8/8/8/8/8/P7/4K3 b - - 0 1", "4k3/8/8/8/8/8/P7/R3K3 w - - 0 1", {"a1a8"}, true},
         "position fen R3k3/8/8/8/8/8/P7/4K3 b - - 0 1"},
        // Unknown start, or a history with placements: the current position alone.
        {kUciStartPosition, {after, "", {"e2e4", "e7e5"}, true}, "position fen " + after},
        {kUciStartPosition, {after, initial, {}, false}, "position fen " + after},
    };
    for (const Case& c : cases) EXPECT_EQ(uci::PositionCommand(c.setting, c.game), c.line);
}

// The position line from a start position and typed moves: the coordinate texts are made here.
TEST(UciCommands, PositionLinesFromTypedMoves) {
    // The moves are one string with blanks between them, in coordinate form.
    struct Case {
        const char* startFen;
        const char* moves;
        std::string line;
    };
    // The fourth row covers the special moves: castling is written as the king's own step of two
    // squares, e1g1 and e8c8, and a promotion adds the new piece in lower case, b2b1q. The second
    // row is sent as "startpos" although its counters read 7 and 12, so those counters do not
    // reach the engine.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "", "position startpos"},
        // Move counters do not make another position.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 7 12", "g1f3", "position startpos moves g1f3"},
        // Without castling rights it is not the standard start.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", "",
         "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1"},
        {"r3k3/8/8/8/8/8/1p6/4K2R w Kq - 0 1", "e1g1 e8c8 f1f2 b2b1q",
         "position fen r3k3/8/8/8/8/8/1p6/4K2R w Kq - 0 1 moves e1g1 e8c8 f1f2 b2b1q"},
        {"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e8d7 e2e4", "position fen 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1 moves e8d7 e2e4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startFen);
        // A FEN that cannot be read gives an empty optional, and dereferencing that is undefined,
        // so the test has to end at the assertion before the start is used.
        const std::optional<Position> start = ReadFen(c.startFen);
        ASSERT_TRUE(start);
        EXPECT_EQ(uci::PositionCommand(*start, ReadLine(*start, c.moves)), c.line);
    }
}

// Every limit of a search in one "go", in the order engines read them.
TEST(UciCommands, SearchLimitsInOneLine) {
    // Setting timed makes all four clock values part of the line, zeros included. A zero movesToGo
    // means no such limit and is left out.
    const auto timed = [](std::int64_t w, std::int64_t b, std::int64_t wi, std::int64_t bi, int togo) {
        uci::SearchLimits limits;
        limits.timed = true;
        limits.whiteMs = w;
        limits.blackMs = b;
        limits.whiteIncrementMs = wi;
        limits.blackIncrementMs = bi;
        limits.movesToGo = togo;
        return limits;
    };
    // Pondering keeps the clocks: "ponder" comes straight after "go", and the increments of zero
    // are still written.
    uci::SearchLimits pondering = timed(1000, 2000, 0, 0, 0);
    pondering.ponder = true;
    uci::SearchLimits perMove;
    perMove.moveTimeMs = 250;
    // Five different values, 5 to 9, make a swapped pair of fields visible in the text. Depth and
    // nodes are added to the clocks and do not replace them.
    uci::SearchLimits depthAndNodes = timed(5, 6, 7, 8, 9);
    depthAndNodes.depth = 12;
    depthAndNodes.nodes = 40000;
    // With no limit set, "infinite" is written after "ponder" too.
    uci::SearchLimits ponderForever;
    ponderForever.ponder = true;
    // "infinite" appears only in the two rows without any limit: the untouched SearchLimits and
    // the one that just ponders.
    const std::pair<uci::SearchLimits, std::string> cases[] = {
        {timed(61000, 59000, 500, 1000, 12), "go wtime 61000 btime 59000 winc 500 binc 1000 movestogo 12"},
        {pondering, "go ponder wtime 1000 btime 2000 winc 0 binc 0"},
        {perMove, "go movetime 250"},
        {depthAndNodes, "go wtime 5 btime 6 winc 7 binc 8 movestogo 9 depth 12 nodes 40000"},
        {uci::SearchLimits{}, "go infinite"},
        {ponderForever, "go ponder infinite"},
    };
    for (const auto& [limits, line] : cases) EXPECT_EQ(uci::GoCommand(limits), line);
}

// The reply a best move expects is read with it; a bare "bestmove" is a move of no text.
TEST(UciLines, TheExpectedReplyComesWithTheBestMove) {
    // An empty ponder stands for a line that names no reply. "(none)" is handed on as the move
    // text, so whoever takes the notice has to tell it from a real move.
    const struct {
        const char* line;
        const char* move;
        const char* ponder;
    } cases[] = {
        {"bestmove e2e4 ponder e7e5", "e2e4", "e7e5"},
        {"bestmove e7e8q ponder a2a3\r", "e7e8q", "a2a3"},
        {"bestmove g1f3", "g1f3", ""},
        {"bestmove", "", ""},
        {"bestmove (none)", "(none)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineNotice notice = uci::ReadLine(W, c.line);
        EXPECT_EQ(notice.kind, K::Move);
        EXPECT_EQ(notice.text, c.move);
        EXPECT_EQ(notice.ponder, c.ponder);
    }
}

// The search line for each Time Control mode: one line a UCI engine reads, in milliseconds.
TEST(UciCommands, TheSearchLineFollowsTheTimeControl) {
    struct Case {
        int mode;
        bool infinite;
        int wtime, btime, winc, binc, movetime;
        const char* line;
    };
    // The values are in seconds and are multiplied by 1000: 90 becomes 90000. The conventional and
    // incremental modes write both clocks and ignore movetime; exact seconds writes movetime
    // alone; infinite overrides the mode. In the last row 1000000 seconds become 1000000000, still
    // below the 32-bit limit of 2147483647, and the zero clock is written as it is.
    const Case cases[] = {
        {TimeControlValues::kConventional, false, 300, 300, 12, 12, 20, "go wtime 300000 btime 300000 winc 12000 binc 12000"},
        {TimeControlValues::kIncremental, false, 60, 90, 2, 3, 20, "go wtime 60000 btime 90000 winc 2000 binc 3000"},
        {TimeControlValues::kExactSeconds, false, 300, 300, 12, 12, 7, "go movetime 7000"},
        {TimeControlValues::kExactSeconds, true, 300, 300, 12, 12, 7, "go infinite"},
        {TimeControlValues::kConventional, true, 300, 300, 12, 12, 20, "go infinite"},
        // The dialog allows a million seconds: the milliseconds stay a valid number.
        {TimeControlValues::kConventional, false, 1000000, 0, 0, 0, 20, "go wtime 1000000000 btime 0 winc 0 binc 0"},
    };
    for (const Case& c : cases) {
        // A fresh object for each row gives the fields that the row does not name their defaults,
        // with nothing left from the row before.
        TimeControlValues v;
        v.mode = c.mode;
        v.infinite = c.infinite;
        v.wtime = c.wtime;
        v.btime = c.btime;
        v.winc = c.winc;
        v.binc = c.binc;
        v.movetime = c.movetime;
        EXPECT_EQ(uci::GoCommand(v), c.line) << c.line;
    }
}

// One operation on a started UCI engine side and the exact lines it writes.
using Step = std::function<void(test::EngineTestGame&, EngineSide&)>;

// The before step brings the side into the wanted state and its lines are dropped. The run step is
// the operation under test, and sent must match its lines in full and in order; an empty list
// means that it writes nothing.
struct OperationCase {
    const char* what;
    int color;
    int protocol;
    Step before;
    Step run;
    Lines sent;
};

// googletest finds this through the argument's namespace, so it has to stay beside OperationCase.
// Without it a failing row would be printed as raw bytes and not by its name.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.what; }

// The search line with the Time Control defaults.
const std::string kGo = "go wtime 300000 btime 300000 winc 12000 binc 12000";
// These texts must match what the side writes character for character, counters and en passant
// square included. After Nf3 the square is gone and the half-move counter is 1, while the move
// number stays 2 until Black has moved.
const std::string kInitial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
const std::string kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
const std::string kAfterNf3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";

// A row without preparation needs this function, because calling an empty std::function throws.
void Nothing(test::EngineTestGame&, EngineSide&) {}
// For Black's engine this move starts a search; for White's engine it is a move made in its place.
// The assertion leaves just this function, and the test goes on after a failure here.
void HumanPlaysE4(test::EngineTestGame& t, EngineSide&) { ASSERT_EQ(t.Move("e2", "e4"), 0); }
// Needs 1. e4 on the board first. It gives the turn back to White's engine, or takes the move out
// of the hands of Black's.
void HumanPlaysE5(test::EngineTestGame& t, EngineSide&) { ASSERT_EQ(t.Move("e7", "e5"), 0); }
// The setting belongs to the engines as a whole and not to one side, hence the call on t.engines.
void StartPositionSetting(test::EngineTestGame& t, EngineSide&) { t.engines.SetUciMoveSetting(kUciStartPosition); }
// Leaves a "go infinite" open, which is why an operation that follows has to begin with "stop" if
// it changes the search.
void AnalyzeOn(test::EngineTestGame&, EngineSide& side) { side.SendAnalyze(true); }

class UciOperationTable : public testing::TestWithParam<OperationCase> {};

TEST_P(UciOperationTable, WritesExactlyTheseLines) {
    const OperationCase& c = GetParam();
    test::EngineTestGame t;
    t.StartEngine(c.color, c.protocol);
    EngineSide& side = t.engines.Side(c.color);
    c.before(t, side);
    // Takes away the lines of the start and of the preparation, so that the next Take holds those
    // of the run step alone.
    t.Link(c.color).Take();
    c.run(t, side);
    EXPECT_EQ(t.Link(c.color).Take(), c.sent);
}

// The rows follow one pattern. An open search is ended with "stop" before anything else is
// written; then comes the position, and a "go" only when the engine is on move or analysing.
// "Stop" is not sent without a search: a halt on an idle side writes nothing. A board that cannot
// be played, such as one with a single king, gets the "stop" but neither position nor search.
// During analysis every new board restarts "go infinite", whichever side is on move.
INSTANTIATE_TEST_SUITE_P(
    UciOperations, UciOperationTable,
    testing::Values(
        OperationCase{"startup UCI 1", W, kUci1, Nothing,
                      [](auto& t, EngineSide& s) { s.SendStartup(t.engines.Level()); }, {"uci"}},
        OperationCase{"startup UCI 2", B, kUci2, Nothing,
                      [](auto& t, EngineSide& s) { s.SendStartup(t.engines.Level()); }, {"uci"}},
        OperationCase{"new game", B, kUci1, Nothing, [](auto&, EngineSide& s) { s.NewGame(); }, {"ucinewgame"}},
        OperationCase{"new game during a search", B, kUci1, HumanPlaysE4, [](auto&, EngineSide& s) { s.NewGame(); },
                      {"stop", "ucinewgame"}},
        OperationCase{"position, not its turn", B, kUci1, Nothing, [](auto&, EngineSide& s) { s.SetPosition(); },
                      {"position fen " + kInitial}},
        OperationCase{"position on its turn during a search", B, kUci2, HumanPlaysE4,
                      [](auto&, EngineSide& s) { s.SetPosition(); },
                      {"stop", "position fen " + kAfterE4, kGo}},
        OperationCase{"unplayable position halts the search", B, kUci1, HumanPlaysE4,
                      [](auto& t, EngineSide&) { t.LoadFen("4k3/8/8/8/8/8/8/8 w - - 0 1"); }, {"stop"}},
        OperationCase{"a move by the other side", B, kUci1, Nothing, HumanPlaysE4,
                      {"position fen " + kAfterE4, kGo}},
        OperationCase{"a move with the start position setting", B, kUci1, StartPositionSetting, HumanPlaysE4,
                      {"position startpos moves e2e4", kGo}},
        OperationCase{"a move made for it by hand stops its search", B, kUci1, HumanPlaysE4, HumanPlaysE5, {"stop"}},
        OperationCase{"a move while it does not search", W, kUci1, Nothing, HumanPlaysE4, Lines{}},
        OperationCase{"its turn again starts a search", W, kUci1, HumanPlaysE4, HumanPlaysE5,
                      {"position fen " + kAfterE4E5, kGo}},
        OperationCase{"halt during a search", B, kUci1, HumanPlaysE4, [](auto&, EngineSide& s) { s.Halt(); },
                      {"stop"}},
        OperationCase{"halt without a search", B, kUci1, Nothing, [](auto&, EngineSide& s) { s.Halt(); }, Lines{}},
        OperationCase{"move now during its search", B, kUci1, HumanPlaysE4, [](auto&, EngineSide& s) { s.MoveNow(); },
                      {"stop"}},
        OperationCase{"move now starts a search", W, kUci1, Nothing, [](auto&, EngineSide& s) { s.MoveNow(); },
                      {"position fen " + kInitial, kGo}},
        OperationCase{"a search still open is stopped before the next", B, kUci1,
                      [](auto& t, EngineSide& s) {
                          // Black's engine starts to search after e4, and the e5 made by hand
                          // sends its "stop" at once. That line is dropped with the preparation,
                          // so Nf3 writes just the new position and search. No best move has come
                          // in between, so the new search does not wait for one.
                          HumanPlaysE4(t, s);
                          HumanPlaysE5(t, s);
                      },
                      [](auto& t, EngineSide&) { ASSERT_EQ(t.Move("g1", "f3"), 0); },
                      {"position fen " + kAfterNf3, kGo}},
        OperationCase{"ponder on and off", W, kUci2, Nothing,
                      [](auto&, EngineSide& s) {
                          // Both calls write, so a change back is sent to the engine as well.
                          s.SendPonder(true);
                          s.SendPonder(false);
                      },
                      {"setoption name Ponder value true", "setoption name Ponder value false"}},
        OperationCase{"analyze on", B, kUci1, Nothing, [](auto&, EngineSide& s) { s.SendAnalyze(true); },
                      {"position fen " + kInitial, "go infinite"}},
        OperationCase{"analyze during its own search", B, kUci1, HumanPlaysE4,
                      [](auto&, EngineSide& s) { s.SendAnalyze(true); },
                      {"stop", "position fen " + kAfterE4, "go infinite"}},
        OperationCase{"analyze off, not its turn", B, kUci1, AnalyzeOn, [](auto&, EngineSide& s) { s.SendAnalyze(false); },
                      {"stop", "position fen " + kInitial}},
        OperationCase{"analyze off on its turn plays again", W, kUci1, AnalyzeOn,
                      [](auto&, EngineSide& s) { s.SendAnalyze(false); }, {"stop", "position fen " + kInitial, kGo}},
        // The analysis follows the board, whoever moves, and the engine is never asked to play.
        OperationCase{"a move during analysis", B, kUci1, AnalyzeOn, HumanPlaysE4,
                      {"stop", "position fen " + kAfterE4, "go infinite"}},
        OperationCase{"a position during analysis", W, kUci1, AnalyzeOn,
                      [](auto& t, EngineSide&) { t.LoadFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"); },
                      {"stop", "position fen 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "go infinite"}},
        OperationCase{"new game during analysis", W, kUci1, AnalyzeOn, [](auto&, EngineSide& s) { s.NewGame(); },
                      {"stop", "ucinewgame", "position fen " + kInitial, "go infinite"}},
        OperationCase{"move now during analysis", W, kUci1, AnalyzeOn, [](auto&, EngineSide& s) { s.MoveNow(); },
                      Lines{}},
        OperationCase{"an edited board stops the analysis", W, kUci1, AnalyzeOn,
                      [](auto& t, EngineSide&) { t.LoadFen("4k3/8/8/8/8/8/8/8 w - - 0 1"); }, {"stop"}},
        OperationCase{"no level", W, kUci1, Nothing,
                      [](auto&, EngineSide& s) { s.SendLevel(EngineLevel{60, 15, 5}); }, Lines{}},
        // UCI has no command for these: they reach the engine with its next search.
        OperationCase{"time control", W, kUci2, Nothing,
                      [](auto&, EngineSide& s) { s.SendTimeControl(TimeControlValues{}); }, Lines{}},
        OperationCase{"clock times of White's engine", W, kUci2, Nothing,
                      [](auto&, EngineSide& s) { s.SendClockTimes(120, 90); }, Lines{}},
        OperationCase{"clock times of White's engine, then its turn", W, kUci2,
                      [](auto& t, EngineSide& s) {
                          // The given clock times count while a chess server is connected. They
                          // come in seconds with the engine's own first: for White 120 becomes
                          // wtime 120000 and 90 becomes btime 90000. The increments stay those of
                          // the time control.
                          t.view.SetIcsConnected([] { return true; });
                          s.SendClockTimes(120, 90);
                      },
                      [](auto&, EngineSide& s) { s.MoveNow(); },
                      {"position fen " + kInitial, "go wtime 120000 btime 90000 winc 12000 binc 12000"}},
        OperationCase{"clock times of Black's engine, then its turn", B, kUci1,
                      [](auto& t, EngineSide& s) {
                          // The same call for Black's engine swaps the places: its own 120 seconds
                          // become btime 120000, and the 90 of the other side wtime 90000.
                          t.view.SetIcsConnected([] { return true; });
                          s.SendClockTimes(120, 90);
                      },
                      HumanPlaysE4, {"position fen " + kAfterE4, "go wtime 90000 btime 120000 winc 12000 binc 12000"}},
        // The server's game is over once the connection is: the dialog's times hold again.
        OperationCase{"clock times from a server no longer connected", W, kUci2,
                      [](auto& t, EngineSide& s) {
                          // The times are accepted while connected and the connection ends
                          // afterwards. The connection therefore has to be looked at when the
                          // search line is made, not just when the times arrive, or 120 and 90
                          // would be used here.
                          t.view.SetIcsConnected([] { return true; });
                          s.SendClockTimes(120, 90);
                          t.view.SetIcsConnected([] { return false; });
                      },
                      [](auto&, EngineSide& s) { s.MoveNow(); }, {"position fen " + kInitial, kGo}}));

}  // namespace
}  // namespace quendric
