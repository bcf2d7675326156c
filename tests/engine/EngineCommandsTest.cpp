/*
 * Checks the helpers that stand between the game and an engine: replaying coordinate moves from a
 * FEN, filtering lines that come from elsewhere, judging positions, building number texts and
 * reading feature lines. Most tests are direct calls with literal input and expected output, often
 * in a table whose loop prints the failing case. One test needs state: for each case it builds a
 * new EngineTestGame, gets White's fake link reading with no protocol chosen, runs one action and
 * compares the lines the link recorded.
 */
#include "engine/EngineCommands.h"
#include "engine/EngineFeatures.h"
#include "tests/engine/EngineFakes.h"

#include "core/PieceCode.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

using Lines = std::vector<std::string>;

TEST(EngineCommands, MovesLeadToFollowsCastlingEnPassantAndPromotion) {
    // Castling is written as the king's two-square move, and the rook must follow: h1 to f1 for
    // e1g1, a8 to d8 for e8c8.
    EXPECT_TRUE(MovesLeadTo("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1g1", "e8c8"},
                            "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2"));
    // The captured pawn stands on d5, not on the target square d6, so the replay has to clear a
    // square the move text never names.
    EXPECT_TRUE(MovesLeadTo("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {"e5d6"}, "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1"));
    // The fifth letter picks the promoted piece. The next check keeps the knight on the expected
    // board but promotes to a queen, so ignoring that letter would fail one of the two.
    EXPECT_TRUE(MovesLeadTo("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8n"}, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"));
    EXPECT_FALSE(MovesLeadTo("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8q"}, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"));
    // White is to move, so moving the black king is refused although the pieces would end up where
    // the expected board has them.
    EXPECT_FALSE(MovesLeadTo("4k3/8/8/8/8/8/8/4K3 w - - 0 1", {"e8e7"}, "8/4k3/8/8/8/8/8/4K3 b - - 0 1"));
    // The expected position equals the start, so a replay that merely skipped the unreadable move
    // would wrongly report success.
    EXPECT_FALSE(MovesLeadTo("4k3/8/8/8/8/8/8/4K3 w - - 0 1", {"zz"}, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_FALSE(MovesLeadTo("garbage", {}, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
}

// A move that only looks right on the board is no move of the game: the engine must then be
// given the position itself, not moves it would refuse or read otherwise.
TEST(EngineCommands, MovesLeadToOnlyThroughLegalMoves) {
    struct Case {
        const char* what;
        const char* start;
        std::vector<std::string> moves;
        const char* current;
    };
    // Each expected board is what moving the pieces without regard to the rules would give. A
    // comparison of boards alone would therefore accept every row; only the legality of the move,
    // or of the start, makes the answer false.
    const Case cases[] = {
        {"a rook through its own pawn", "4k3/8/8/8/8/8/P7/R3K3 w Q - 0 1", {"a1a8"},
         "R3k3/8/8/8/8/8/P7/4K3 b - - 0 1"},
        {"en passant without the double step", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", {"e5d6"},
         "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1"},
        {"castling without the right", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", {"e1g1"},
         "4k3/8/8/8/8/8/8/5RK1 b - - 0 1"},
        {"the king into check", "3rk3/8/8/8/8/8/8/4K3 w - - 0 1", {"e1d1"}, "3rk3/8/8/8/8/8/8/3K4 b - - 0 1"},
        {"a start the reader refuses", "4k3/8/8/8/8/8/8/R7 w - - 0 1", {"a1a2"}, "4k3/8/8/8/8/8/R7/8 b - - 0 1"},
        {"a pawn stepping back", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", {"e4e3"},
         "4k3/8/8/8/8/4P3/8/4K3 b - - 0 1"},
    };
    for (const Case& c : cases) EXPECT_FALSE(MovesLeadTo(c.start, c.moves, c.current)) << c.what;
    // The counters and the castling field of the current position are the game's to write.
    EXPECT_TRUE(MovesLeadTo("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", {"a1a2"}, "4k3/8/8/8/8/8/R7/4K3 b Q - 7 9"));
}

TEST(EngineCommands, OnlyTheProgramsOwnShapesOfLineReachAnEngineFromElsewhere) {
    struct Case {
        std::string line;
        bool passed;
    };
    // The bare words must match whole, so "pause now" and "resignation" fail, while "result" may
    // carry a tail. A line break is refused because the text after it would reach the engine as a
    // second command. The last row is 7 + 200 = 207 characters and shows that length is limited
    // too.
    const Case cases[] = {
        {"resign", true},
        {"pause", true},
        {"resume", true},
        {"pause now", false},
        {"result 1-0 {White mates}", true},
        {"result 0-1", true},
        {"quit", false},
        {"resign\nquit", false},
        {"result 1-0\nnew", false},
        {"result 1-0\r", false},
        {"resignation", false},
        {"go", false},
        {"", false},
        {"result " + std::string(200, 'x'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPassableEngineLine(c.line), c.passed) << c.line;
}

TEST(EngineCommands, PositionsAnEngineMayBeGiven) {
    EXPECT_TRUE(IsPlayablePosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    // Four FEN fields are enough; the two move counters may be left out.
    EXPECT_TRUE(IsPlayablePosition("4k3/8/8/8/8/8/8/4K3 b - -"));
    // The refusals start with the kings: none at all, White's missing, then two white ones. After
    // them come a pawn on the last rank and a text without a side to move.
    EXPECT_FALSE(IsPlayablePosition("8/8/8/8/8/8/8/8 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/8 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/3KK3 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("P3k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/4K3"));
    // The last rank adds up to 4 + 1 + 4 = 9 files; the text after it has only seven ranks.
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/4K4 w - -"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8 w - -"));
    EXPECT_TRUE(IsInitialPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    EXPECT_FALSE(IsInitialPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"));
}

TEST(EngineCommands, TextsWithNumbersStayInsideAnInt) {
    EXPECT_EQ(CommandText("level %d %d %d", 40, 5, 0), "level 40 5 0");
    EXPECT_EQ(CommandText("st %d", 20), "st 20");
    EXPECT_EQ(ScaledTime(120, 100), 12000);
    // The true product, 2000000000000, does not fit a 32-bit int. The result has to stay at
    // 2000000000 with its sign kept, not wrap round.
    EXPECT_EQ(ScaledTime(2000000000, 1000), 2000000000);
    EXPECT_EQ(ScaledTime(-2000000000, 1000), -2000000000);
}

// An engine reading before a protocol was chosen (the menus no longer start one so, but the side
// stays harmless): no start-up, no positions, no times; the moves played, "ucinewgame", Move
// Now's "go" and the UCI texts of the toggles.
TEST(EngineCommands, AnEngineWithoutAChosenProtocol) {
    struct Case {
        const char* what;
        std::function<void(test::EngineTestGame&, EngineSide&)> run;
        Lines sent;
    };
    const Case cases[] = {
        {"startup", [](auto& t, EngineSide& s) { s.SendStartup(t.engines.Level()); }, {}},
        {"new game", [](auto&, EngineSide& s) { s.NewGame(); }, {"ucinewgame"}},
        {"position", [](auto&, EngineSide& s) { s.SetPosition(); }, {}},
        {"halt", [](auto&, EngineSide& s) { s.Halt(); }, {}},
        {"move now", [](auto&, EngineSide& s) { s.MoveNow(); }, {"go"}},
        {"a move", [](auto& t, EngineSide&) { ASSERT_EQ(t.Move("e2", "e4"), 0); }, {"e2e4"}},
        {"ponder", [](auto&, EngineSide& s) { s.SendPonder(true); s.SendPonder(false); },
         {"setoption name Ponder value true", "setoption name Ponder value false"}},
        // Nothing can be analysed in no protocol.
        {"analyze", [](auto&, EngineSide& s) { s.SendAnalyze(true); s.SendAnalyze(false); }, {}},
        {"level", [](auto&, EngineSide& s) { s.SendLevel(EngineLevel{}); }, {}},
        {"time control", [](auto&, EngineSide& s) { TimeControlValues v; v.infinite = true; s.SendTimeControl(v); }, {}},
        {"clock times", [](auto&, EngineSide& s) { s.SendClockTimes(1, 1); }, {}},
    };
    // A new game for each row keeps the protocol state and recorded lines of one action out of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::EngineTestGame t;
        t.view.SetEngineSide(kWhite, true);
        t.white.Load("/usr/games/white-engine");
        t.engines.Side(kWhite).OnStarted();
        // The fake link copies its loaded flag into reading here, so Load has to come first.
        t.white.StartReading();
        ASSERT_EQ(t.engines.Side(kWhite).Protocol(), kProtocolNotChosen);
        // The fake drops whatever is written while it is not reading, so without this check the
        // rows that expect no lines would pass for the wrong reason.
        ASSERT_TRUE(t.white.reading);
        c.run(t, t.engines.Side(kWhite));
        EXPECT_EQ(t.white.Take(), c.sent);
    }
}

TEST(EngineFeatures, ValuesNamesAndQuotedTexts) {
    // Features are spread over several lines, as an engine sends them. setboard appears twice,
    // first 0 and then 1, to show which one wins.
    const Lines features{"feature done=0", "feature myname=\"Fairy-Max 5.0b\"", "feature setboard=0 xedit=1 ping=1",
                         "feature option=\"Resign -check 0\" name=1", "feature setboard=1 done=1"};
    EXPECT_TRUE(HasFeature(features, "ping"));
    EXPECT_TRUE(HasFeature(features, "setboard"));  // the latest line counts
    EXPECT_FALSE(HasFeature(features, "usermove"));
    std::string value;
    // The quoted value holds spaces and a dash and must come back whole, without its quotes. The
    // name=1 behind it on the same line must still be found.
    ASSERT_TRUE(FindFeature(features, "option", value));
    EXPECT_EQ(value, "Resign -check 0");
    EXPECT_EQ(NameFeature(features), 1);
    EXPECT_EQ(MyNameFeature(features), "Fairy-Max 5.0b");
    // A missing closing quote yields no engine name here, whereas ReadFeatureValues keeps the text
    // up to the end of the line.
    EXPECT_EQ(MyNameFeature({"feature myname=\"unterminated"}), "");
    // "name" is also the tail of "myname", so a plain text search would find a feature that was
    // never sent.
    EXPECT_EQ(NameFeature({"feature myname=\"x\""}), 0);
}

}  // namespace
}  // namespace quendric

namespace quendric {
namespace {

// The pairs of one feature line in order, quoted values whole, stray words skipped.
TEST(EngineFeatures, EachPairOfALineInOrder) {
    // A word without "=" is skipped, but an "=" with nothing before or after it still makes a
    // pair, with an empty name or an empty value.
    const struct {
        const char* line;
        std::vector<FeatureValue> features;
    } cases[] = {
        {" ping=1 usermove=1 myname=\"Some Engine 1.0\" done=1",
         {{"ping", "1"}, {"usermove", "1"}, {"myname", "Some Engine 1.0"}, {"done", "1"}}},
        {" stray setboard=1", {{"setboard", "1"}}},
        {" myname=\"no end", {{"myname", "no end"}}},
        {" =3 name=", {{"", "3"}, {"name", ""}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFeatureValues(c.line), c.features) << c.line;
}

}  // namespace
}  // namespace quendric
