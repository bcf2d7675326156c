// A chess engine in the running window, set up through the Black Engine menu as a user does:
// Black as engine, Load with the file dialog, Start with the protocol dialog; the user's moves
// on the board get the engine's answers, the mouse is refused for the engine's side, and
// closing the window ends the engine.
#include "app/GameSession.h"
#include "engine/CEngines.h"
#include "engine/EngineCommandLine.h"
#include "tests/app/WindowDriver.h"
#include "tests/engine/EngineFakes.h"
#include "tests/engine/EnginesHarness.h"
#include "view/CQuendricView.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quendric::test {
namespace {

TEST(EngineWindow, AHumanPlaysFairymaxThroughTheBlackEngineMenu) {
    if (!HaveDebianEngine("fairymax")) GTEST_SKIP() << "fairymax is not installed (scripts/install-deps.sh installs it)";
    Window w;
    CEngines& engines = w.frame.Session().Engines();
    ScriptedEngineDialogs dialogs;
    engines.SetDialogs(&dialogs);
    dialogs.files.push_back(DebianEngine("fairymax"));
    dialogs.protocols.push_back(kWinBoard2);

    EXPECT_FALSE(w.Enabled("BlackStart")) << "nothing loaded yet";
    w.Run("BlackAsEngine");
    EXPECT_TRUE(w.Checked("BlackAsEngine"));
    w.Run("BlackLoad");
    ASSERT_TRUE(w.Enabled("BlackStart"));
    w.Run("BlackStart");
    ASSERT_TRUE(WaitUntil([&] { return engines.Process(kBlack).Log().find("feature") != std::string::npos; }));
    Settle(200);
    engines.Process(kBlack).WriteLine("sd 1");  // answers at once

    for (int moveIndex = 0; moveIndex < 4; moveIndex += 2) {
        w.Drag(moveIndex == 0 ? "g1" : "b1", moveIndex == 0 ? "f3" : "c3");
        ASSERT_EQ(w.Game().HistoryIndex(), moveIndex);
        ASSERT_TRUE(WaitUntil([&] { return w.Game().HistoryIndex() == moveIndex + 1; }, 30000))
            << engines.Process(kBlack).Log();
        EXPECT_EQ(w.Game().Record(moveIndex + 1).moved.color, kBlack);
    }
    // A Black piece cannot be moved by hand while the engine plays Black.
    w.Game().SetTurnColor(kBlack);
    w.prompts.messages.clear();
    const int before = w.Game().HistoryIndex();
    w.Drag("a7", "a6");
    EXPECT_EQ(w.Game().HistoryIndex(), before);
    EXPECT_EQ(w.prompts.LastStatus(0), "Engine is playing");
    w.Game().SetTurnColor(kWhite);

    const qint64 pid = engines.Process(kBlack).ProcessId();
    ASSERT_GT(pid, 0);
    w.frame.close();
    ASSERT_TRUE(WaitUntil([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }, 3000))
        << "closing the window ends the engine";
}

// A program that is no engine, loaded as Black's: it ends at once, the user is told, the Black
// Engine menu shows no engine (without waiting for another redraw), and the human moves Black.
TEST(EngineWindow, AFileThatEndsAtOnceGivesBlackBackToTheHuman) {
    if (!IsEngineFile("/bin/true")) GTEST_SKIP() << "/bin/true is not there";
    Window w;
    CEngines& engines = w.frame.Session().Engines();
    ScriptedEngineDialogs dialogs;
    engines.SetDialogs(&dialogs);
    dialogs.files.push_back("/bin/true");
    w.Run("BlackAsEngine");
    w.Run("BlackLoad");
    ASSERT_TRUE(WaitUntil([&] { return w.HasMessage("Black engine /bin/true ended (exit status 0)"); }));
    Settle(100);
    for (const char* item : {"BlackStart", "BlackReload", "BlackClose", "BlackMoveNow", "BlackLoad"})
        EXPECT_FALSE(w.frame.Action(item)->isEnabled()) << item;
    EXPECT_FALSE(w.frame.Action("BlackAsEngine")->isChecked());
    w.Drag("e2", "e4");
    ASSERT_EQ(w.Game().HistoryIndex(), 0);
    w.Drag("e7", "e5");
    EXPECT_EQ(w.Game().HistoryIndex(), 1);
    EXPECT_EQ(w.LetterAt("e5"), 'p');
    int told = 0;
    for (const std::string& m : w.prompts.messages) told += m.rfind("Black engine ", 0) == 0;
    EXPECT_EQ(told, 1);
}

// An engine started through a wrapper script: Close ends what the script started too, not
// only the script (which obeys "quit" here and leaves its helper behind).
TEST(EngineWindow, ClosingAnEngineEndsWhatItsWrapperScriptStarted) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quendric_wrapper_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "wrapped-engine";
    std::ofstream(script) << "#!/bin/sh\nsleep 600 &\necho $! > '" << (dir / "helper").string() << "'\n"
                          << "while read l; do case \"$l\" in uci) echo uciok;; isready) echo readyok;; quit) exit 0;; esac; done\n";
    fs::permissions(script, fs::perms::owner_all);
    Window w;
    CEngines& engines = w.frame.Session().Engines();
    ScriptedEngineDialogs dialogs;
    engines.SetDialogs(&dialogs);
    dialogs.files.push_back(script.string());
    dialogs.protocols.push_back(kUci2);
    w.Run("BlackAsEngine");
    w.Run("BlackLoad");
    w.Run("BlackStart");
    ASSERT_TRUE(WaitUntil([&] { return engines.Process(kBlack).Log().find("uciok") != std::string::npos; }))
        << engines.Process(kBlack).Log();
    pid_t helper = 0;
    std::ifstream(dir / "helper") >> helper;
    ASSERT_GT(helper, 0);
    w.Run("BlackClose");
    EXPECT_TRUE(WaitUntil([helper] { return ::kill(helper, 0) != 0; }, 5000)) << "the helper outlived its engine";
    if (::kill(helper, 0) == 0) ::kill(helper, SIGKILL);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quendric::test
