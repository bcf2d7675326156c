// The White Engine and Black Engine menus, Levels and Time Control, through the menu logic.
#include "tests/engine/EngineFakes.h"

#include "net/PeerRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace quendric::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Runs the commands of the engine menus on an EngineTestGame, whose engines, dialogs and prompts
// are fakes, and reads what each command did. A test first queues the dialogs' answers (files,
// listed, protocols), then runs a command by its menu name or straight through t.menus, and then
// looks at the lines written to an engine, the messages shown and the state of the menu items.
// Take() returns the lines written so far and empties them, so each check sees just what came
// since the one before. The fixture also makes real files in a folder of its own, because Load
// looks at the file it is given.
class EngineMenusTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quendric_menus_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The blank in the name matters: the loaded command line must be this path whole, not a
        // program and an argument.
        engineFile = MakeFile("my engine", true);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string MakeFile(const std::string& name, bool executable) {
        const fs::path path = dir / name;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before its permissions change.
        std::ofstream(path) << "#!/bin/sh\n";
        // Without the execute bit the file still exists and can be read, which is the case that
        // Load has to refuse.
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return path.string();
    }

    // Builds the command table anew on each call and returns a copy of one entry. The callback
    // given to it notes in consoles the side whose console was asked for. An unknown name fails
    // the test through ADD_FAILURE, as an ASSERT cannot be used in a function that returns a
    // value, and the test goes on with an empty command.
    EngineMenuCommand Command(const std::string& name) {
        for (EngineMenuCommand& c : t.menus.Commands([this](int color) { consoles.push_back(color); }))
            if (c.name == name) return c;
        ADD_FAILURE() << "no command " << name;
        return {};
    }
    // A command without an enabled test counts as enabled, so an item that can be used at any time
    // need not carry one.
    bool Enabled(const std::string& name) {
        const EngineMenuCommand c = Command(name);
        return !c.enabled || c.enabled();
    }
    // The other way round from Enabled: a command without a checked test counts as unchecked.
    bool Checked(const std::string& name) {
        const EngineMenuCommand c = Command(name);
        return c.checked && c.checked();
    }
    // The enabled items of a side's menu, in menu order.
    std::string EnabledItems(const std::string& side) {
        // The names are joined by single blanks without the side, so a White engine side with
        // nothing loaded reads "AsEngine Default Load Console".
        std::string out;
        for (const char* item : {"AsEngine", "Default", "Load", "Reload", "Start", "MoveNow", "Ponder", "Analyze", "Close",
                                 "SetBoard", "OnlyAnalyze", "Console"})
            if (Enabled(side + item)) out += std::string(out.empty() ? "" : " ") + item;
        return out;
    }

    EngineTestGame t;
    fs::path dir;
    std::string engineFile;
    std::vector<int> consoles;
};

TEST_F(EngineMenusTest, EveryCommandOfTheMenuTableIsOffered) {
    const std::vector<EngineMenuCommand> commands = t.menus.Commands({});
    // Twelve items for White at 0 to 11, twelve for Black at 12 to 23, then Levels and Time
    // Control: 26. It is an ASSERT because the lines below index up to 25.
    ASSERT_EQ(commands.size(), 26u);
    EXPECT_EQ(commands.front().name, "WhiteAsEngine");
    EXPECT_EQ(commands[11].name, "WhiteConsole");
    EXPECT_EQ(commands[12].name, "BlackAsEngine");
    EXPECT_EQ(commands[24].name, "Levels");
    EXPECT_EQ(commands[25].name, "TimeControl");
}

// Takes White through its states in turn: human side, engine side with nothing loaded, loaded,
// started, closed. Each step starts from the state the one before left, so the steps cannot be
// reordered.
TEST_F(EngineMenusTest, ItemsFollowTheSidesState) {
    EXPECT_EQ(EnabledItems("White"), "AsEngine");
    Command("WhiteAsEngine").run();
    EXPECT_TRUE(Checked("WhiteAsEngine"));
    EXPECT_TRUE(t.view.IsEngineSide(kWhite));
    EXPECT_EQ(EnabledItems("White"), "AsEngine Default Load Console");
    // The file dialog's answer has to be queued before the command runs; with none queued the
    // dialog counts as cancelled.
    t.dialogs.files.push_back(engineFile);
    Command("WhiteLoad").run();
    EXPECT_TRUE(Checked("WhiteLoad"));
    EXPECT_EQ(t.white.commandLine, engineFile);
    // Loading swaps Default and Load for Reload, Start and Close. MoveNow, Ponder and Analyze wait
    // until the engine is started.
    EXPECT_EQ(EnabledItems("White"), "AsEngine Reload Start Close SetBoard OnlyAnalyze Console");
    t.dialogs.protocols.push_back(kWinBoard2);
    Command("WhiteStart").run();
    EXPECT_EQ(EnabledItems("White"), "AsEngine Reload Start MoveNow Ponder Analyze Close SetBoard OnlyAnalyze Console");
    Command("WhiteClose").run();
    // Just the last line is compared, as the startup lines have not been taken yet and come before
    // it.
    EXPECT_EQ(t.white.Take().back(), "quit");
    EXPECT_TRUE(t.gameClock.IsPaused());
    // Close also leaves a pause event, with 1 as its byte, as the newest record, besides pausing
    // the local clock.
    EXPECT_EQ(t.records.back(), MakeByteEvent(EventPause, 1));
    // The same items as before Load: Close unloads the engine but leaves the side an engine side,
    // so another can be loaded at once.
    EXPECT_EQ(EnabledItems("White"), "AsEngine Default Load Console");
    EXPECT_TRUE(Checked("WhiteAsEngine"));
    Command("WhiteConsole").run();
    EXPECT_EQ(consoles, std::vector<int>{kWhite});
    // Black's menu has stayed as it was at the start, whatever was done with White's.
    EXPECT_EQ(EnabledItems("Black"), "AsEngine");
}

TEST_F(EngineMenusTest, StartSendsTheStartupAfterEngineStartedAndWaitsAfterXboard) {
    t.view.SetEngineSide(kBlack, true);
    t.dialogs.files.push_back(engineFile);
    t.menus.LoadCommand(kBlack);
    t.dialogs.protocols.push_back(kWinBoard2);
    t.menus.StartCommand(kBlack);
    EXPECT_EQ(t.prompts.messages.back(), "Engine started");
    // The level is part of the startup. With nothing chosen in the Levels dialog it is 40 moves, 5
    // minutes and no increment.
    EXPECT_EQ(t.black.written, (Lines{"xboard", "protover 2", "level 40 5 0"}));
    // One hold for the whole startup: "protover 2" and the level are both written after it and so
    // wait together.
    ASSERT_EQ(t.black.holds.size(), 1u);
    EXPECT_EQ(t.black.holds[0].first, 1u);  // right after "xboard"
    EXPECT_EQ(t.engines.Side(kBlack).State().m_nSide, kBlack);
    t.menus.StartCommand(kBlack);
    // A second Start is answered with a message that puts the path of the loaded engine before its
    // text.
    EXPECT_EQ(t.prompts.messages.back(), engineFile + " Engine aready started");
}

TEST_F(EngineMenusTest, ProtocolDialogCancelLeavesTheEngineLoadedAndKeepsTheClick) {
    t.view.SetEngineSide(kWhite, true);
    t.dialogs.files.push_back(engineFile);
    t.menus.LoadCommand(kWhite);
    t.dialogs.protocols.push_back(kUci2);
    // protocolOk is the button that closes the dialog; the queued protocol is the click made
    // before it. The two are separate, so a click can be followed by Cancel.
    t.dialogs.protocolOk = false;
    t.menus.StartCommand(kWhite);
    EXPECT_TRUE(t.white.loaded);
    EXPECT_FALSE(t.white.reading);
    // The click is stored although the dialog was cancelled, while the engine is loaded but not
    // read from.
    EXPECT_EQ(t.engines.Side(kWhite).State().m_nProtocol, kUci2);
    t.dialogs.protocolOk = true;
    t.menus.StartCommand(kWhite);
    // A kept click does not spare the user the dialog: both Starts opened it. The second had no
    // click queued, so the "uci" below comes from the first one.
    EXPECT_EQ(t.dialogs.protocolDialogs, 2);
    EXPECT_EQ(t.white.written, Lines{"uci"});
}

TEST_F(EngineMenusTest, LoadTakesOnlyExecutableRegularFiles) {
    t.view.SetEngineSide(kWhite, true);
    // Two files without the execute bit, a folder and a path where nothing is. An .exe ending, in
    // either spelling, does not make up for the missing bit.
    for (const std::string& bad : {MakeFile("engine.Exe", false), MakeFile("engine.exe", false), dir.string(),
                                   (dir / "missing").string()}) {
        t.dialogs.files.push_back(bad);
        t.menus.LoadCommand(kWhite);
        EXPECT_EQ(t.prompts.messages.back(), "Invalid Engine") << bad;
        EXPECT_FALSE(t.white.loaded);
    }
    // From here the file itself passes the checks and the start fails, so the message gives the
    // system's reason instead of "Invalid Engine".
    t.white.failLoad = true;
    t.dialogs.files.push_back(engineFile);
    t.menus.LoadCommand(kWhite);
    EXPECT_EQ(t.prompts.messages.back(), "Could not start the engine " + engineFile + ": No such file or directory");
    EXPECT_FALSE(t.white.loaded);
    // A cancelled dialog must be silent. The count is compared because the last message would look
    // the same if it were shown again.
    const std::size_t shown = t.prompts.messages.size();
    t.menus.LoadCommand(kWhite);  // the file dialog cancelled
    EXPECT_EQ(t.prompts.messages.size(), shown);
}

// Load offers the engine list before its file dialog: a listed engine is loaded with its
// arguments and Start's protocol dialog opens on the protocol the list knows; "Other file..."
// goes on to the file dialog, and Cancel loads nothing.
TEST_F(EngineMenusTest, LoadOffersTheEngineListFirst) {
    using Choice = EngineDialogsPort::ListChoice;
    t.view.SetEngineSide(kWhite, true);
    // An answer queued here is what the engine list returns. The tests that queue none end up at
    // the file dialog.
    t.dialogs.listed.push_back({Choice::Cancelled, "", 0});
    t.menus.LoadCommand(kWhite);
    EXPECT_FALSE(t.white.loaded);

    t.dialogs.listed.push_back({Choice::Listed, "/usr/games/gnuchess --uci", kUci2});
    t.menus.LoadCommand(kWhite);
    EXPECT_TRUE(t.white.loaded);
    EXPECT_EQ(t.white.commandLine, "/usr/games/gnuchess --uci") << "a command with arguments is no file, and is taken";
    t.dialogs.protocols.push_back(0);  // OK on what is preselected
    t.menus.StartCommand(kWhite);
    // The fake notes the protocol each dialog opened with. The ASSERT keeps the index below in
    // range and shows that Start asked once.
    ASSERT_EQ(t.dialogs.protocolsPreselected.size(), 1u);
    EXPECT_EQ(t.dialogs.protocolsPreselected[0], kUci2);
    EXPECT_EQ(t.white.written, Lines{"uci"});

    t.view.SetEngineSide(kBlack, true);
    // "Other file..." needs a second answer, the one of the file dialog, so a file is queued as
    // well.
    t.dialogs.listed.push_back({Choice::OtherFile, "", 0});
    t.dialogs.files.push_back(engineFile);
    t.menus.LoadCommand(kBlack);
    EXPECT_TRUE(t.black.loaded);
    EXPECT_EQ(t.black.commandLine, engineFile);
}

TEST_F(EngineMenusTest, LoadWhileReadingIsRefusedDifferentlyPerSide) {
    t.StartEngine(kWhite, kWinBoard1);
    t.StartEngine(kBlack, kWinBoard1);
    t.menus.LoadCommand(kWhite);
    // White's refusal goes to status field 0 and is marked for the log, while Black's below is a
    // message. A change that treats both sides alike breaks one of the two checks.
    EXPECT_EQ(t.prompts.LastStatus(0), " Engine aready loaded");
    EXPECT_TRUE(t.prompts.statuses.back().log);
    t.menus.LoadCommand(kBlack);
    EXPECT_EQ(t.prompts.messages.back(), " Engine aready loaded");
}

TEST_F(EngineMenusTest, DefaultSaysWhetherTheLoadWorked) {
    t.view.SetEngineSide(kBlack, true);
    // No default path has been set for Black yet, so there is nothing to start and the message
    // points to the settings.
    t.menus.DefaultCommand(kBlack);
    EXPECT_EQ(t.prompts.messages.back(), "Wrong default engine settings, check in Edit->Preferences");
    t.menus.SetDefaultEnginePath(kBlack, "/no/such/engine");
    t.black.failLoad = true;
    t.menus.DefaultCommand(kBlack);
    const std::size_t n = t.prompts.messages.size();
    // n is unsigned: with fewer than two messages n - 2 would wrap round to a huge index, so the
    // test has to stop here.
    ASSERT_GE(n, 2u);
    // Two messages in this order: first why the start failed, then that the default engine is not
    // loaded.
    EXPECT_EQ(t.prompts.messages[n - 2], "Could not start the engine /no/such/engine: No such file or directory");
    EXPECT_EQ(t.prompts.messages[n - 1], "Default engine /no/such/engine failed to load");
    // A failed load leaves the item unchecked and still enabled, so the user can correct the path
    // and choose it again, as the next lines do.
    EXPECT_FALSE(Checked("BlackDefault"));
    EXPECT_TRUE(Enabled("BlackDefault"));
    t.black.failLoad = false;
    t.menus.SetDefaultEnginePath(kBlack, engineFile);
    t.menus.DefaultCommand(kBlack);
    EXPECT_EQ(t.prompts.messages.back(), "Default engine " + engineFile + " Loaded");
    EXPECT_TRUE(Checked("BlackDefault"));
    // The default engine takes the side's one place, so Load is closed until that engine is gone.
    EXPECT_FALSE(Enabled("BlackLoad"));
    EXPECT_EQ(t.menus.EnginePath(kBlack), "");  // the path text is Load's
}

TEST_F(EngineMenusTest, ReloadRestartsWithTheChosenProtocolWithoutAsking) {
    t.StartEngine(kBlack, kUci1);
    t.EngineSays(kBlack, "option name Hash type spin default 16 min 1 max 1024");
    // Kept to compare with afterwards: the fake counts each protocol dialog, and an unchanged
    // count shows that Reload did not ask.
    const int dialogsBefore = t.dialogs.protocolDialogs;
    t.menus.ReloadCommand(kBlack);
    EXPECT_EQ(t.dialogs.protocolDialogs, dialogsBefore);
    // The old engine is told to quit before the new one gets its first line. The startup lines of
    // the first start are not in the list, as StartEngine leaves none behind.
    EXPECT_EQ(t.black.written, (Lines{"quit", "uci"}));
    EXPECT_EQ(t.black.loads, 2);
    EXPECT_EQ(t.prompts.messages.back(), "/usr/games/black-engine Engine reloaded");
    // The options belonged to the engine that has quit. The new one reports its own, which must
    // not be added to the old list.
    EXPECT_TRUE(t.engines.Side(kBlack).State().m_options.empty());
    // Still Black's: its ready message names Black.
    t.black.Take();
    // The new engine goes through the whole exchange again: its options, "uciok", then "readyok",
    // after which the ready message is there.
    t.EngineSays(kBlack, "option name Hash type spin default 16 min 1 max 1024");
    t.EngineSays(kBlack, "uciok");
    t.EngineSays(kBlack, "readyok");
    EXPECT_EQ(t.prompts.messages.back(), "Black UCI engine is ready to play the game");
}

TEST_F(EngineMenusTest, AsEngineWithAPeerAndWithAChessServer) {
    t.hooks.peerConnected = true;
    t.game.SetTurnColor(kWhite);  // the local player is White
    // Black belongs to the peer here, so its item can be neither used nor checked on this side.
    EXPECT_FALSE(Enabled("BlackAsEngine"));
    EXPECT_FALSE(Checked("BlackAsEngine"));
    // Called past the disabled item on purpose: the command itself must refuse too, not just the
    // menu.
    t.menus.AsEngineCommand(kBlack);
    EXPECT_FALSE(t.view.IsEngineSide(kBlack));
    t.menus.AsEngineCommand(kWhite);
    EXPECT_TRUE(t.view.IsEngineSide(kWhite));

    t.hooks.peerConnected = false;
    // White is an engine side by now. With a chess server connected the other colour is the
    // server's, so a second engine side is refused with a message.
    t.view.SetIcsConnected([] { return true; });
    t.menus.AsEngineCommand(kBlack);
    EXPECT_EQ(t.prompts.messages.back(), "ICS and White engine are playing");
    EXPECT_FALSE(t.view.IsEngineSide(kBlack));
    // While a game is only observed even White's item is disabled, although White is an engine
    // side.
    t.view.SetObserving([] { return true; });
    EXPECT_FALSE(Enabled("WhiteAsEngine"));
}

TEST_F(EngineMenusTest, PonderAnalyzeAndOnlyAnalyze) {
    t.StartEngine(kWhite, kWinBoard2);
    t.StartEngine(kBlack, kUci1);
    t.menus.PonderCommand(kWhite);
    t.menus.PonderCommand(kWhite);
    EXPECT_EQ(t.white.Take(), (Lines{"hard", "post", "nopost", "easy"}));
    t.menus.AnalyzeCommand(kBlack);
    EXPECT_TRUE(Checked("BlackAnalyze"));
    t.menus.AnalyzeCommand(kBlack);
    // No move is made between the two clicks, so switching analysis on and off sends the same
    // position: White to move, no halfmoves counted, move 1.
    const std::string start = "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // On: an endless search of the board; off: stopped, and the engine back to playing.
    EXPECT_EQ(t.black.Take(), (Lines{start, "go infinite", "stop", start}));
    EXPECT_FALSE(Checked("BlackAnalyze"));
    t.menus.AnalyzeCommand(kWhite);
    // Kept in a variable because Take() empties the list: a second call for back() would find
    // nothing.
    const Lines white = t.white.Take();
    ASSERT_FALSE(white.empty());
    EXPECT_EQ(white.front(), "post") << "the engine shows its thinking";
    EXPECT_EQ(white.back(), "analyze");
    t.menus.OnlyAnalyzeCommand(kWhite);
    EXPECT_TRUE(t.view.IsAnalyzeOnly(kWhite));
    EXPECT_TRUE(Checked("WhiteOnlyAnalyze"));
}

TEST_F(EngineMenusTest, LevelsGoToWinBoardEngineSidesBlackFirst) {
    t.StartEngine(kWhite, kWinBoard1);
    t.StartEngine(kBlack, kWinBoard2);
    // In the order of the command: moves, minutes, increment, which gives "level 60 15 5".
    t.dialogs.level = EngineLevel{60, 15, 5};
    t.menus.LevelsCommand();
    EXPECT_EQ(t.black.Take(), (Lines{"level 60 15 5"}));
    EXPECT_EQ(t.white.Take(), (Lines{"level 60 15 5"}));
    EXPECT_EQ(t.engines.Level().moves, 60);
    // After Cancel the dialog's 1, 1, 1 must go nowhere: neither to an engine nor into the stored
    // level, which keeps its 60 moves.
    t.dialogs.levelOk = false;
    t.dialogs.level = EngineLevel{1, 1, 1};
    t.menus.LevelsCommand();
    EXPECT_TRUE(t.black.Take().empty());
    EXPECT_EQ(t.engines.Level().moves, 60);
    // New engines start with the new level.
    t.menus.CloseCommand(kBlack);
    // StartEngine leaves no startup lines to look at, so the Reload below writes them once more,
    // and the last of them is the stored level instead of the first 40 5 0.
    t.StartEngine(kBlack, kWinBoard1);
    t.menus.ReloadCommand(kBlack);
    EXPECT_EQ(t.black.Take().back(), "level 60 15 5");
}

TEST_F(EngineMenusTest, TimeControlClickCountsEvenOnCancelAndOkSendsEachSidesCommand) {
    t.StartEngine(kWhite, kUci1);
    t.StartEngine(kBlack, kWinBoard2);
    // The click on a mode works at once. Even after Cancel it has reached both the chess clock and
    // the engine settings, but no engine has been told.
    t.dialogs.timeControlClick = TimeControlValues::kIncremental;
    t.dialogs.timeControlOk = false;
    t.menus.TimeControlCommand();
    EXPECT_EQ(t.clock.modes, std::vector<int>{TimeControlValues::kIncremental});
    EXPECT_EQ(t.engines.TimeControl().mode, TimeControlValues::kIncremental);
    EXPECT_TRUE(t.white.Take().empty());

    // 0 means that no mode was clicked this time, so the incremental mode from the cancelled
    // dialog is the one OK sends.
    t.dialogs.timeControlClick = 0;
    t.dialogs.timeControlOk = true;
    t.dialogs.timeControl.exactSeconds = 1;
    t.dialogs.timeControl.minutes = 7;
    t.menus.TimeControlCommand();  // the incremental mode stays chosen
    // The 0 stands for the whole game instead of a number of moves. The 7 minutes set above are
    // not in the line: they go to the chess clock, checked below.
    EXPECT_EQ(t.black.Take(), (Lines{"level 0 2 12"}));
    // UCI has no such command: its next search says the time control.
    EXPECT_TRUE(t.white.Take().empty());
    EXPECT_EQ(t.clock.minutes, 7);

    t.dialogs.timeControlClick = TimeControlValues::kExactSeconds;
    // With infinite set as well, the WinBoard engine is still sent its exact seconds, 1 from
    // above. The flag shows in the searches of a UCI engine, tested next.
    t.dialogs.timeControl.infinite = true;
    t.menus.TimeControlCommand();
    EXPECT_EQ(t.black.Take(), (Lines{"st 1"}));
    EXPECT_TRUE(t.white.Take().empty());
}

// What the dialog says reaches the UCI engine's next search, as one line it reads, whichever
// mode was chosen; with the chess clock off.
TEST_F(EngineMenusTest, TheTimeControlReachesAUciEnginesSearches) {
    struct Case {
        int mode;
        bool infinite;
        const char* go;
    };
    // The dialog's values are in seconds and UCI wants milliseconds: 90 becomes 90000, 2 becomes
    // 2000 and 5 becomes 5000. The conventional and the incremental mode give the same line, and
    // infinite outweighs the times of the mode it is set with.
    const Case cases[] = {
        {TimeControlValues::kConventional, false, "go wtime 90000 btime 45000 winc 2000 binc 3000"},
        {TimeControlValues::kIncremental, false, "go wtime 90000 btime 45000 winc 2000 binc 3000"},
        {TimeControlValues::kExactSeconds, false, "go movetime 5000"},
        {TimeControlValues::kIncremental, true, "go infinite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.go);
        // A fresh game for each case, as a clicked mode stays chosen and would carry over to the
        // next.
        EngineTestGame game;
        game.StartEngine(kBlack, kUci2);
        game.dialogs.timeControlClick = c.mode;
        game.dialogs.timeControl.wtime = 90;
        game.dialogs.timeControl.btime = 45;
        game.dialogs.timeControl.winc = 2;
        game.dialogs.timeControl.binc = 3;
        game.dialogs.timeControl.movetime = 5;
        game.dialogs.timeControl.infinite = c.infinite;
        game.menus.TimeControlCommand();
        // Drops whatever was written before the move, so that the count below covers the search
        // alone.
        game.black.Take();
        // White's move gives the turn to the Black engine, and that starts its search.
        ASSERT_EQ(game.Move("e2", "e4"), 0);
        const Lines sent = game.black.Take();
        // Two lines for one search, with the "go" line second. The ASSERT protects the index.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1], c.go);
    }
}

// Every item of a side's menu, enabled and checked, in menu order.
std::string MenuState(EngineMenus& menus, const std::string& side) {
    std::string out;
    for (const EngineMenuCommand& c : menus.Commands({})) {
        // rfind from position 0 can match at the very start only, so this is a test for a prefix.
        // Levels and TimeControl start with neither colour and drop out.
        if (c.name.rfind(side, 0) != 0) continue;
        // An enabled and checked item gives "AsEngine+[x] ", a disabled and unchecked one "Start-
        // ". The whole menu becomes one string, and one comparison shows any difference.
        out += c.name.substr(side.size()) + (c.enabled && !c.enabled() ? "-" : "+") +
               (c.checked && c.checked() ? "[x] " : " ");
    }
    return out;
}

TEST_F(EngineMenusTest, AnEngineThatEndsMidGameGivesItsColourBackToTheHuman) {
    // The menus as the user leaves them by Close and unchecking As Engine.
    EngineTestGame closed;
    // The model for the comparison below: an engine closed by hand, and then its side given back
    // by a second click on As Engine.
    closed.StartEngine(kBlack, kUci1);
    closed.menus.CloseCommand(kBlack);
    closed.menus.AsEngineCommand(kBlack);
    const std::string afterClose = MenuState(closed.menus, "Black");

    struct Case {
        const char* what;
        const char* idName;  // said by the engine before it ended, or none
        // Holds whether the engine crashed and its exit status. For a crash the message leaves the
        // status out.
        EngineEnd end;
        std::string message;
    };
    const Case cases[] = {
        {"named, exit 0", "Stockfish 15.1", {false, 0}, "Black engine Stockfish 15.1 ended (exit status 0)"},
        {"unnamed, exit 3", nullptr, {false, 3}, "Black engine ENGINE ended (exit status 3)"},
        {"crashed", nullptr, {true, 0}, "Black engine ENGINE ended (crashed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineTestGame g;
        // Goes through the menus instead of StartEngine, so that the engine runs under engineFile,
        // the path an engine that gave no name is called by.
        g.view.SetEngineSide(kBlack, true);
        g.dialogs.files.push_back(engineFile);
        g.menus.LoadCommand(kBlack);
        g.dialogs.protocols.push_back(kUci1);
        g.menus.StartCommand(kBlack);
        if (c.idName != nullptr) g.EngineSays(kBlack, std::string("id name ") + c.idName);
        ASSERT_EQ(g.Move("e2", "e4"), 0);
        g.black.Take();
        const std::size_t shown = g.prompts.messages.size();
        // The fake has to look dead before the menus hear of it, as a real engine is no longer
        // loaded or reading once its end is reported.
        g.black.loaded = g.black.reading = false;  // the process died
        g.menus.OnEngineEnded(kBlack, c.end);

        // ENGINE gives way to the path made for this run; 6 is the length of the word. The named
        // case does not contain it and is compared as written.
        std::string message = c.message;
        const std::size_t at = message.find("ENGINE");
        if (at != std::string::npos) message.replace(at, 6, engineFile);
        // Exactly one message for one end, however the engine ended.
        ASSERT_EQ(g.prompts.messages.size(), shown + 1);
        EXPECT_EQ(g.prompts.messages.back(), message);
        EXPECT_FALSE(g.view.IsEngineSide(kBlack));
        EXPECT_FALSE(g.engines.IsEngineSide(kBlack));
        EXPECT_EQ(MenuState(g.menus, "Black"), afterClose);
        // Unlike Close, the end of an engine does not pause the clock: the game goes on with a
        // human in its place.
        EXPECT_FALSE(g.gameClock.IsPaused());
        g.EngineSays(kBlack, "bestmove e7e5");  // a line still on its way is not played
        // The index counts from 0: it is 0 after e2e4 and becomes 1 with Black's reply below.
        EXPECT_EQ(g.game.HistoryIndex(), 0);
        // The human plays Black, and nothing goes to the dead engine.
        EXPECT_EQ(g.Move("e7", "e5"), 0);
        EXPECT_EQ(g.game.HistoryIndex(), 1);
        // After this move it is Black's turn again, the moment at which a live engine would be
        // sent its search.
        EXPECT_EQ(g.Move("g1", "f3"), 0);
        EXPECT_TRUE(g.black.Take().empty());
        EXPECT_EQ(g.prompts.messages.size(), shown + 1);
    }
}

TEST_F(EngineMenusTest, StartAndReloadThatCannotStartTheEngineSaySoAndReleaseTheSide) {
    struct Case {
        const char* what;
        // The step that must fail. It runs after the common setup and gets the case's own game.
        std::function<void(EngineTestGame&)> run;
        std::string message;
    };
    const Case cases[] = {
        {"reload of a file that no longer starts",
         [](EngineTestGame& g) {
             g.black.failLoad = true;
             g.menus.ReloadCommand(kBlack);
         },
         "Could not start the engine /usr/games/black-engine: No such file or directory"},
        {"start of an engine that ended while loaded",
         [](EngineTestGame& g) {
             // Changes the fake alone, so the menus still take the engine for loaded when Start is
             // chosen.
             g.black.loaded = false;  // its end not yet seen by the menus
             g.menus.StartCommand(kBlack);
         },
         "Could not start the engine /usr/games/black-engine: it is not running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineTestGame g;
        g.view.SetEngineSide(kBlack, true);
        // Loaded straight into the fake, as Load in the menus turns away a path with no executable
        // file behind it.
        g.black.Load("/usr/games/black-engine");
        // Just the reload case needs a started engine first. It is told by the first word of its
        // description, so rewording that text changes the setup.
        if (std::string(c.what).rfind("reload", 0) == 0) {
            g.dialogs.protocols.push_back(kWinBoard2);
            g.menus.StartCommand(kBlack);
        }
        // Drops "Engine started" from the setup, so that the whole list can be compared with the
        // one message expected.
        g.prompts.messages.clear();
        const int dialogs = g.dialogs.protocolDialogs;
        c.run(g);
        EXPECT_EQ(g.prompts.messages, Lines{c.message});
        EXPECT_EQ(g.dialogs.protocolDialogs, dialogs);
        EXPECT_FALSE(g.black.reading);
        EXPECT_FALSE(g.view.IsEngineSide(kBlack));
        // Both colours can be moved by hand again, which shows that the side was really released.
        ASSERT_EQ(g.Move("e2", "e4"), 0);
        EXPECT_EQ(g.Move("e7", "e5"), 0);
    }
}

TEST_F(EngineMenusTest, ProtocolDialogOpensWithTheProtocolLastUsedForThatEngineFile) {
    const std::string other = MakeFile("other engine", true);
    t.view.SetEngineSide(kBlack, true);
    // Loads a file and starts it with the given click. A click of 0 is OK on whatever the dialog
    // opened with, so a start then depends on the remembered protocol.
    auto startFile = [&](const std::string& file, int click) {
        t.dialogs.files.push_back(file);
        t.menus.LoadCommand(kBlack);
        t.dialogs.protocols.push_back(click);
        t.menus.StartCommand(kBlack);
    };
    // OK with nothing chosen (the real dialog refuses it) starts nothing.
    startFile(engineFile, 0);
    EXPECT_TRUE(t.black.loaded);
    EXPECT_FALSE(t.black.reading);
    EXPECT_TRUE(t.black.written.empty());
    EXPECT_TRUE(t.prompts.messages.empty());
    // The engine is still loaded from the failed start, so Start alone is enough and the file is
    // not asked for again.
    t.dialogs.protocols.push_back(kWinBoard2);
    t.menus.StartCommand(kBlack);
    EXPECT_EQ(t.prompts.messages.back(), "Engine started");
    t.menus.CloseCommand(kBlack);
    startFile(other, kUci1);
    t.menus.CloseCommand(kBlack);
    // Empties the lines of the runs so far, so that front() below is the first line of the new
    // start.
    t.black.Take();
    startFile(engineFile, 0);
    EXPECT_TRUE(t.black.reading);
    EXPECT_EQ(t.black.Take().front(), "xboard");
    t.menus.CloseCommand(kBlack);
    t.black.Take();
    startFile(other, 0);
    EXPECT_EQ(t.black.Take(), Lines{"uci"});
    // One entry for each of the five dialogs: engineFile twice before a protocol was chosen for
    // it, the other file for the first time, then each file with its own last choice. Starting one
    // file in between does not disturb what is remembered for the other.
    EXPECT_EQ(t.dialogs.protocolsPreselected,
              (std::vector<int>{kProtocolNotChosen, kProtocolNotChosen, kProtocolNotChosen, kWinBoard2, kUci1}));
}

TEST_F(EngineMenusTest, QuitAllEndsBothEnginesBlackFirst) {
    t.StartEngine(kWhite, kWinBoard2);
    t.StartEngine(kBlack, kUci1);
    t.menus.QuitAll();
    // "quit" is the only line for either protocol, and both engines are unloaded when QuitAll
    // returns.
    EXPECT_EQ(t.white.Take(), Lines{"quit"});
    EXPECT_EQ(t.black.Take(), Lines{"quit"});
    EXPECT_FALSE(t.white.loaded || t.black.loaded);
}

}  // namespace
}  // namespace quendric::test
