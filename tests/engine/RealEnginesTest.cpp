// Debian's chess engines playing through CEngines on the real game, as a user sets them up:
// the side's Default item, the protocol dialog, the options dialog, and a quick search setting
// typed into the engine's console. Each test is skipped, saying why, when an engine is missing.
#include "engine/EngineCommandLine.h"
#include "net/PeerRecords.h"
#include "notation/FenPosition.h"
#include "tests/engine/EnginesHarness.h"
#include "tests/engine/QtWait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quendric::test {
namespace {

using Lines = std::vector<std::string>;

struct DebianEngine_ {
    const char* name;
    int protocol;
    // Typed into the console after start-up, so that each answer comes at once.
    const char* quick;
};

const DebianEngine_ kEngines[] = {
    {"stockfish", kUci1, nullptr},  // its options dialog sets nodestime instead
    {"fairymax", kWinBoard2, "sd 1"},
    {"gnuchess", kWinBoard2, "depth 1"},
    {"phalanx", kWinBoard2, "depth 1"},
    {"hoichess", kWinBoard2, "sd 1"},
    {"sjeng", kWinBoard2, "sd 1"},
};

const DebianEngine_& Engine(const std::string& name) {
    for (const DebianEngine_& e : kEngines)
        if (name == e.name) return e;
    throw std::runtime_error("unknown engine " + name);
}

#define SKIP_WITHOUT(engine)                                                                   \
    if (!HaveDebianEngine(engine))                                                             \
        GTEST_SKIP() << DebianEngine(engine) << " is not installed (apt-get install " << engine \
                     << "; scripts/install-deps.sh installs it)"

class RealEngines : public testing::Test {
protected:
    // Starts a Debian engine for color and makes it answer at once.
    void Start(int color, const std::string& name) {
        const DebianEngine_& e = Engine(name);
        const int featuresBefore = h.MessagesStartingWith("feature");
        const int readyBefore = h.MessagesStartingWith(color == kWhite ? "White UCI" : "Black UCI");
        h.dialogs.optionCommands = {"setoption name nodestime value 1"};
        ASSERT_TRUE(h.StartEngine(color, DebianEngine(name), e.protocol)) << name;
        if (IsUci(e.protocol)) {
            ASSERT_TRUE(WaitUntil([&] {
                return h.MessagesStartingWith(color == kWhite ? "White UCI" : "Black UCI") > readyBefore;
            })) << name << " never said readyok";
        } else {
            // The feature list ends the handshake (gnuchess takes what arrives with it badly).
            ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("feature") > featuresBefore; }))
                << name << " sent no complete feature list";
            Spin(200);
            h.engines->Process(color).WriteLine(e.quick);
            Spin(200);
        }
    }
    // A move of the side's engine answered within the time.
    bool EngineMoves(int index) { return h.WaitForIndex(index, 30000); }
    // Every recorded move was made by the side whose turn it was.
    void ExpectColoursAlternate() {
        for (int i = 0; i <= h.game.HistoryIndex(); ++i)
            EXPECT_EQ(h.game.Record(i).moved.color, i % 2 == 0 ? kWhite : kBlack) << "half-move " << i;
    }
    // No move was refused by the board, and no engine refused one of ours.
    void ExpectNoIllegalMove() {
        EXPECT_EQ(h.MessagesStartingWith("Invalid move"), 0);
        for (int color : {kWhite, kBlack}) {
            const std::string& log = h.engines->Process(color).Log();
            EXPECT_EQ(log.find("llegal move"), std::string::npos) << log.substr(0, 4000);
            EXPECT_EQ(log.find("Invalid move"), std::string::npos) << log.substr(0, 4000);
        }
    }
    void LoadPosition(const std::string& fen) {
        h.game.ResetBoard();
        ReadFenPosition(h.game, fen);
        h.events.Dispatch(FenEvent{fen}, Origin::Local);
    }

    EnginesHarness h;
};

void HumanAgainst(EnginesHarness& h, const std::string& name) {
    // Moves a human can make whatever the engine answers.
    const std::pair<const char*, const char*> moves[] = {{"g1", "f3"}, {"b1", "c3"}, {"g2", "g3"}};
    int index = 0;
    for (const auto& m : moves) {
        ASSERT_EQ(h.Move(m.first, m.second), 0) << name << " after " << index << " half-moves";
        ASSERT_TRUE(h.WaitForIndex(index + 1, 30000)) << name << " did not answer: " << h.engines->Process(kBlack).Log();
        index += 2;
    }
}

TEST_F(RealEngines, HumanAgainstStockfishOverUci) {
    SKIP_WITHOUT("stockfish");
    Start(kBlack, "stockfish");
    HumanAgainst(h, "stockfish");
    EXPECT_EQ(h.tags[GameTag::Black], "Stockfish 15.1");
    ExpectColoursAlternate();
    ExpectNoIllegalMove();
    EXPECT_NE(h.engines->Process(kBlack).Log().find("position fen "), std::string::npos);
}

// With the chess clock on, stockfish is told the clock's real times, and its thinking is charged
// to its own clock only.
TEST_F(RealEngines, StockfishReceivesTheChessClocksTimes) {
    SKIP_WITHOUT("stockfish");
    h.clock.SetClockControl(TimeControl::Classical(0, 60000, 1000));
    h.clock.SetChessClock(true);
    Start(kBlack, "stockfish");
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    const std::int64_t white = h.clock.RemainingMs(kWhite);
    ASSERT_TRUE(EngineMoves(1)) << h.engines->Process(kBlack).Log();
    const std::string& log = h.engines->Process(kBlack).Log();
    // Black's clock runs from White's move on, so the go line may find a millisecond or two gone
    // on a slow machine; White's stands still at what the move left it.
    const std::size_t go = log.find("go wtime ");
    ASSERT_NE(go, std::string::npos) << log;
    long long wtime = -1, btime = -1, winc = -1, binc = -1;
    ASSERT_EQ(std::sscanf(log.c_str() + go, "go wtime %lld btime %lld winc %lld binc %lld", &wtime, &btime, &winc, &binc), 4)
        << log.substr(go, 80);
    EXPECT_EQ(wtime, white);
    EXPECT_LE(btime, 60000);
    EXPECT_GT(btime, 59000);
    EXPECT_EQ(winc, 1000);
    EXPECT_EQ(binc, 1000);
    EXPECT_EQ(log.find("go btime 300000"), std::string::npos) << "not the fixed times";
    // White's clock runs again from stockfish's answer on, for the moments since.
    EXPECT_GT(h.clock.RemainingMs(kWhite), white - 500) << "White's clock stood while stockfish thought";
    EXPECT_LE(h.clock.RemainingMs(kBlack), 61000);
    EXPECT_GT(h.clock.RemainingMs(kBlack), 30000);
}

TEST_F(RealEngines, HumanAgainstFairymaxOverXboard2) {
    SKIP_WITHOUT("fairymax");
    Start(kBlack, "fairymax");
    HumanAgainst(h, "fairymax");
    ExpectColoursAlternate();
    ExpectNoIllegalMove();
}

TEST_F(RealEngines, EngineAgainstEngineOnOneBoardUntilTheGameEnds) {
    SKIP_WITHOUT("fairymax");
    Start(kWhite, "fairymax");
    Start(kBlack, "fairymax");
    // Black to move; White mates next.
    LoadPosition("6k1/5ppp/8/8/8/8/p4PPP/R5K1 b - - 0 1");
    h.engines->Menus().MoveNowCommand(kBlack);
    ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("1-0") + h.MessagesStartingWith("0-1") +
                                           h.MessagesStartingWith("1/2-1/2") > 0; }, 60000))
        << "no result after " << h.game.HistoryIndex() + 1 << " half-moves";
    EXPECT_TRUE(h.clock.IsPaused());
    EXPECT_GE(h.game.HistoryIndex(), 1);
    for (int i = 0; i <= h.game.HistoryIndex(); ++i)
        EXPECT_EQ(h.game.Record(i).moved.color, i % 2 == 0 ? kBlack : kWhite) << i;
    ExpectNoIllegalMove();
}

struct Pairing {
    const char* white;
    const char* black;
};
void PrintTo(const Pairing& p, std::ostream* os) { *os << p.white << " - " << p.black; }

class DebianEnginesPlay : public RealEngines, public testing::WithParamInterface<Pairing> {};

TEST_P(DebianEnginesPlay, TwelveHalfMovesWithoutAnIllegalMoveOrAMoveForTheWrongSide) {
    SKIP_WITHOUT(GetParam().white);
    SKIP_WITHOUT(GetParam().black);
    Start(kWhite, GetParam().white);
    Start(kBlack, GetParam().black);
    h.engines->Menus().MoveNowCommand(kWhite);
    ASSERT_TRUE(h.WaitForIndex(11, 120000)) << "stopped after " << h.game.HistoryIndex() + 1 << " half-moves: "
                                            << h.engines->Process(kWhite).Log().substr(0, 3000);
    h.engines->Menus().CloseCommand(kWhite);
    h.engines->Menus().CloseCommand(kBlack);
    ExpectColoursAlternate();
    ExpectNoIllegalMove();
}

// Every engine plays both colours once.
INSTANTIATE_TEST_SUITE_P(EachAgainstAnother, DebianEnginesPlay,
                         testing::Values(Pairing{"stockfish", "fairymax"}, Pairing{"fairymax", "gnuchess"},
                                         Pairing{"gnuchess", "phalanx"}, Pairing{"phalanx", "hoichess"},
                                         Pairing{"hoichess", "sjeng"}, Pairing{"sjeng", "stockfish"}));

void UndoDoesNotLetTheEnginePlayForTheHuman(EnginesHarness& h) {
    // Undo at once: the engine's answer to 1. e4 may already be on its way.
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    h.game.UndoCommand();
    Spin(1500);
    EXPECT_EQ(h.game.HistoryIndex(), -1);
    EXPECT_EQ(h.game.TurnColor(), kWhite);
    ASSERT_EQ(h.Move("d2", "d4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 30000));
    // Taken back to the engine's turn: it is asked again, and only its new answer is played.
    ASSERT_EQ(h.Move("g1", "f3"), 0);
    h.game.UndoCommand();
    h.game.UndoCommand();
    ASSERT_TRUE(h.WaitForIndex(1, 30000));
    Spin(1500);
    EXPECT_EQ(h.game.HistoryIndex(), 1);
    EXPECT_EQ(h.game.TurnColor(), kWhite);
    EXPECT_EQ(h.Moves().front(), "d2d4");
    for (int i = 0; i <= h.game.HistoryIndex(); ++i)
        EXPECT_EQ(h.game.Record(i).moved.color, i % 2 == 0 ? kWhite : kBlack) << i;
}

TEST_F(RealEngines, UndoDuringAGameWithStockfish) {
    SKIP_WITHOUT("stockfish");
    Start(kBlack, "stockfish");
    UndoDoesNotLetTheEnginePlayForTheHuman(h);
    ExpectNoIllegalMove();
}

TEST_F(RealEngines, UndoDuringAGameWithFairymax) {
    SKIP_WITHOUT("fairymax");
    Start(kBlack, "fairymax");
    UndoDoesNotLetTheEnginePlayForTheHuman(h);
    ExpectNoIllegalMove();
}

TEST_F(RealEngines, AnEngineKilledMidGameIsReportedAndCanBeLoadedAgain) {
    SKIP_WITHOUT("stockfish");
    Start(kBlack, "stockfish");
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 30000));
    ::kill(static_cast<pid_t>(h.engines->Process(kBlack).ProcessId()), SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("Black engine ") == 1; }));
    EXPECT_EQ(h.prompts.messages.back(), "Black engine Stockfish 15.1 ended (crashed)");
    EXPECT_EQ(h.game.HistoryIndex(), 1);
    EXPECT_FALSE(h.engines->Port().IsEngineSide(kBlack));
    ASSERT_EQ(h.Move("g1", "f3"), 0);
    Start(kBlack, "stockfish");
    h.engines->Menus().SetBoardCommand(kBlack);  // Black to move: it is asked at once
    ASSERT_TRUE(h.WaitForIndex(3, 30000));
    ExpectColoursAlternate();
}

// Programs that are no engines: each ends at once, whether or not it was started yet. The user
// is told once, and Black is the human's.
TEST(NoEngine, AFileThatEndsAtOnceLeavesItsColourToTheHuman) {
    struct Case {
        const char* file;
        bool startAtOnce;
    };
    for (const Case& c : {Case{"/bin/true", false}, Case{"/bin/ls", false}, Case{"/bin/true", true}}) {
        SCOPED_TRACE(std::string(c.file) + (c.startAtOnce ? ", started at once" : ""));
        if (!IsEngineFile(c.file)) GTEST_SKIP() << c.file << " is not there";
        EnginesHarness h;
        h.engines->Menus().AsEngineCommand(kBlack);
        h.dialogs.files.push_back(c.file);
        h.engines->Menus().LoadCommand(kBlack);
        if (c.startAtOnce) {
            h.dialogs.protocols.push_back(kWinBoard2);
            h.engines->Menus().StartCommand(kBlack);
        }
        ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("Black engine ") == 1; }));
        EXPECT_EQ(h.prompts.messages.back(), "Black engine " + std::string(c.file) + " ended (exit status 0)");
        EXPECT_FALSE(h.engines->Port().IsEngineSide(kBlack));
        EXPECT_FALSE(h.engines->Menus().IsLoaded(kBlack));
        EXPECT_FALSE(h.engines->Menus().LoadEnabled(kBlack));
        ASSERT_EQ(h.Move("e2", "e4"), 0);
        ASSERT_EQ(h.Move("e7", "e5"), 0);
        Spin(300);
        EXPECT_EQ(h.Moves(), (Lines{"e2e4", "e7e5"}));
        EXPECT_EQ(h.MessagesStartingWith("Black engine "), 1);
    }
}

TEST(NoEngine, AFileTheSystemCannotRunIsNotSaidToHaveStarted) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quendric_broken_engine_" + std::to_string(::getpid()))).string();
    std::ofstream(path) << "#!/no/such/interpreter\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EnginesHarness h;
    EXPECT_FALSE(h.StartEngine(kBlack, path, kWinBoard2));
    std::filesystem::remove(path);
    EXPECT_EQ(h.MessagesStartingWith("Could not start the engine " + path + ": "), 1);
    EXPECT_EQ(h.MessagesStartingWith("Engine started"), 0);
    EXPECT_EQ(h.prompts.messages.back(), "Default engine " + path + " failed to load");
}

}  // namespace
}  // namespace quendric::test
