#include "engine/EngineCommands.h"
#include "engine/EngineFeatures.h"

#include "core/PieceCode.h"

#include <gtest/gtest.h>

namespace quendric {
namespace {

using Lines = std::vector<std::string>;

TEST(EngineCommands, StartupSequenceOfEachProtocol) {
    const EngineLevel level{};  // 40 moves, 5 minutes, no increment
    EXPECT_EQ(StartupCommands(kWinBoard1, level), (Lines{"xboard", "level 40 5 0"}));
    EXPECT_EQ(StartupCommands(kWinBoard2, level), (Lines{"xboard", "protover 2", "level 40 5 0"}));
    EXPECT_EQ(StartupCommands(kUci1, level), (Lines{"uci"}));
    EXPECT_EQ(StartupCommands(kUci2, level), (Lines{"uci"}));
    EXPECT_EQ(StartupCommands(kProtocolNotChosen, level), Lines{});
    EXPECT_EQ(LevelCommand(EngineLevel{300, 5000, 100}), "level 300 5000 100");
}

TEST(EngineCommands, MenuTogglesOfEachProtocol) {
    struct Case {
        int protocol;
        Lines ponderOn, ponderOff, analyzeOn, analyzeOff;
    };
    const Lines wbPonderOn{"hard", "post"}, wbPonderOff{"nopost", "easy"};
    const Lines uciPonderOn{"setoption name Ponder value true"}, uciPonderOff{"setoption name Ponder value false"};
    const Case cases[] = {
        {kWinBoard1, wbPonderOn, wbPonderOff, {"analyze"}, {"exit"}},
        {kWinBoard2, wbPonderOn, wbPonderOff, {"analyze"}, {"exit"}},
        {kUci1, uciPonderOn, uciPonderOff, {"setoption name analyze value true"}, {}},
        {kUci2, uciPonderOn, uciPonderOff, {"setoption name analyze value true"}, {}},
        {kProtocolNotChosen, uciPonderOn, uciPonderOff, {"setoption name analyze value true"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        EXPECT_EQ(PonderCommands(c.protocol, true), c.ponderOn);
        EXPECT_EQ(PonderCommands(c.protocol, false), c.ponderOff);
        EXPECT_EQ(AnalyzeCommands(c.protocol, true), c.analyzeOn);
        EXPECT_EQ(AnalyzeCommands(c.protocol, false), c.analyzeOff);
    }
    EXPECT_EQ(NewGameCommand(kWinBoard1), "new");
    EXPECT_EQ(NewGameCommand(kWinBoard2), "new");
    EXPECT_EQ(NewGameCommand(kUci1), "ucinewgame");
    EXPECT_EQ(NewGameCommand(kProtocolNotChosen), "ucinewgame");
}

TEST(EngineCommands, WinBoard1EditWalksThePlacementWithColourChanges) {
    // Black to move: a2a3 first, so that the engine's own board has Black on move.
    const Lines lines = WinBoardEditCommands("4k3/8/8/8/8/8/4P3/R3K3 b Q - 0 1");
    EXPECT_EQ(lines, (Lines{"new", "force", "a2a3", "edit", "#", "c", "Ke8", "c", "Pe2", "Ra1", "Ke1", "."}));
    const Lines white = WinBoardEditCommands("K7/8/8/8/8/8/8/7k w - - 0 1");
    EXPECT_EQ(white, (Lines{"new", "force", "edit", "#", "Ka8", "c", "Kh1", "."}));
}

TEST(EngineCommands, WinBoard2SetsTheBoardOnlyWhenTheEngineCan) {
    const std::string fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    EXPECT_EQ(WinBoardSetBoardCommands(fen, true), (Lines{"force", "setboard " + fen}));
    // fairymax declares setboard=0: it gets the edit sequence.
    const Lines edit = WinBoardSetBoardCommands(fen, false);
    ASSERT_GE(edit.size(), 4u);
    EXPECT_EQ(edit[2], "a2a3");
    EXPECT_EQ(edit[3], "edit");
    EXPECT_EQ(edit.back(), ".");
    EXPECT_EQ(edit.size(), 5u + 32u + 2u + 1u);  // new force a2a3 edit #, 32 pieces, 2 "c", "."
}

TEST(EngineCommands, UciPositionLinesAreRealUci) {
    const std::string initial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const std::string after = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
    const std::string custom = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    const std::string customAfter = "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1";
    struct Case {
        int setting;
        UciGameText game;
        std::string line;
    };
    const Case cases[] = {
        {kUciFenString, {after, initial, {"e2e4", "e7e5"}, true}, "position fen " + after},
        {kUciStartPosition, {after, initial, {"e2e4", "e7e5"}, true}, "position startpos moves e2e4 e7e5"},
        {kUciStartPosition, {initial, initial, {}, true}, "position startpos"},
        {kUciStartPosition, {customAfter, custom, {"e2e4"}, true}, "position fen " + custom + " moves e2e4"},
        // Moves that do not lead to the board (the board changed without its history).
        {kUciStartPosition, {customAfter, custom, {"d2d4"}, true}, "position fen " + customAfter},
        {kUciStartPosition, {after, initial, {"e2e4"}, true}, "position fen " + after},
        {kUciStartPosition, {custom, custom, {}, true}, "position fen " + custom},
        // Unknown start, or a history with placements: the current position alone.
        {kUciStartPosition, {after, "", {"e2e4", "e7e5"}, true}, "position fen " + after},
        {kUciStartPosition, {after, initial, {}, false}, "position fen " + after},
    };
    for (const Case& c : cases) EXPECT_EQ(UciPositionCommand(c.setting, c.game), c.line);
    EXPECT_EQ(UciGoCommand(), "go btime 300000 wtime 300000");
}

TEST(EngineCommands, MovesLeadToFollowsCastlingEnPassantAndPromotion) {
    EXPECT_TRUE(MovesLeadTo("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1g1", "e8c8"},
                            "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2"));
    EXPECT_TRUE(MovesLeadTo("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {"e5d6"}, "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1"));
    EXPECT_TRUE(MovesLeadTo("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8n"}, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"));
    EXPECT_FALSE(MovesLeadTo("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8q"}, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"));
    EXPECT_FALSE(MovesLeadTo("4k3/8/8/8/8/8/8/4K3 w - - 0 1", {"e8e7"}, "8/4k3/8/8/8/8/8/4K3 b - - 0 1"));
    EXPECT_FALSE(MovesLeadTo("4k3/8/8/8/8/8/8/4K3 w - - 0 1", {"zz"}, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_FALSE(MovesLeadTo("garbage", {}, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
}

TEST(EngineCommands, ClockTimesFromAChessServer) {
    EXPECT_EQ(ClockTimeCommands(kWinBoard2, 120, 90, kBlack), (Lines{"time 12000", "otim 9000"}));
    EXPECT_EQ(ClockTimeCommands(kWinBoard1, 1, 2, kWhite), (Lines{"time 100", "otim 200"}));
    EXPECT_EQ(ClockTimeCommands(kUci1, 120, 90, kBlack), (Lines{"wtime 90000", "btime 120000"}));
    EXPECT_EQ(ClockTimeCommands(kUci2, 120, 90, kWhite), (Lines{"wtime 120000", "btime 90000"}));
    EXPECT_EQ(ClockTimeCommands(kProtocolNotChosen, 1, 1, kWhite), Lines{});
    // A server's huge number does not overflow.
    EXPECT_EQ(ClockTimeCommands(kUci1, 2000000000, 0, kWhite)[0], "wtime 2000000000");
}

TEST(EngineCommands, TimeControlOfEachModeAndProtocol) {
    TimeControlValues v;  // the defaults
    v.mode = TimeControlValues::kConventional;
    EXPECT_EQ(TimeControlCommands(kWinBoard2, v), (Lines{"level 40 5 0"}));
    v.mode = TimeControlValues::kExactSeconds;
    EXPECT_EQ(TimeControlCommands(kWinBoard1, v), (Lines{"st 20"}));
    v.mode = TimeControlValues::kIncremental;
    EXPECT_EQ(TimeControlCommands(kWinBoard2, v), (Lines{"level 0 2 12"}));
    EXPECT_EQ(TimeControlCommands(kUci1, v), (Lines{"wtime 300000", "btime 300000", "winc 12000", "binc 12000"}));
    v.infinite = true;
    EXPECT_EQ(TimeControlCommands(kUci2, v), (Lines{"infinite"}));
    EXPECT_EQ(TimeControlCommands(kProtocolNotChosen, v), Lines{});
}

TEST(EngineCommands, OnlyTheProgramsOwnShapesOfLineReachAnEngineFromElsewhere) {
    struct Case {
        std::string line;
        bool passed;
    };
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
    EXPECT_TRUE(IsPlayablePosition("4k3/8/8/8/8/8/8/4K3 b - -"));
    EXPECT_FALSE(IsPlayablePosition("8/8/8/8/8/8/8/8 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/8 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/3KK3 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("P3k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/4K3"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8/4K4 w - -"));
    EXPECT_FALSE(IsPlayablePosition("4k3/8/8/8/8/8/8 w - -"));
    EXPECT_TRUE(IsInitialPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    EXPECT_FALSE(IsInitialPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"));
}

TEST(EngineFeatures, ValuesNamesAndQuotedTexts) {
    const Lines features{"feature done=0", "feature myname=\"Fairy-Max 5.0b\"", "feature setboard=0 xedit=1 ping=1",
                         "feature option=\"Resign -check 0\" name=1", "feature setboard=1 done=1"};
    EXPECT_TRUE(HasFeature(features, "ping"));
    EXPECT_TRUE(HasFeature(features, "setboard"));  // the latest line counts
    EXPECT_FALSE(HasFeature(features, "usermove"));
    std::string value;
    ASSERT_TRUE(FindFeature(features, "option", value));
    EXPECT_EQ(value, "Resign -check 0");
    EXPECT_EQ(NameFeature(features), 1);
    EXPECT_EQ(MyNameFeature(features), "Fairy-Max 5.0b");
    EXPECT_EQ(MyNameFeature({"feature myname=\"unterminated"}), "");
    EXPECT_EQ(NameFeature({"feature myname=\"x\""}), 0);
}

}  // namespace
}  // namespace quendric
