// Engines that misbehave while a human plays against them: a flood of output with no line end,
// a flood of lines, an engine that never answers and will not quit, and one that dies mid-game.
// Throughout, the event loop keeps running (a 5 ms timer is never held up for a second, three
// under the sanitizer), memory stays bounded whatever the engine writes, and the game on the
// board is kept.
#include "engine/CEngineConsoleDialog.h"
#include "tests/engine/EnginesHarness.h"
#include "tests/engine/QtWait.h"
#include "tests/support/ProcessProbe.h"
#include "tests/support/StallMeter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <csignal>

namespace quendric::test {
namespace {

using Lines = std::vector<std::string>;

const long long kHundredMegabytes = FloodBytes(100LL * 1000 * 1000);
// Far above anything the program keeps of an engine's output, far below what was written.
constexpr long kMemoryBoundKb = 48 * 1024;

bool ProcessGone(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0; }

class HostileEngine : public testing::Test {
protected:
    // Black is the test engine with options, over UCI; the human has White.
    void StartBlack(const std::string& options) {
        ASSERT_TRUE(h.StartEngine(kBlack, std::string(QUENDRIC_TEST_ENGINE) + " --uci " + options, kUci1));
        ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("Black UCI engine is ready") == 1; }));
        baselineKb = ResidentKb();
        meter.Reset();
    }
    void ExpectLoopKeptRunningAndMemoryBounded(const char* what) {
        std::printf("%s: longest stall of a 5 ms timer %lld ms, resident memory %ld kB before, %ld kB at most\n",
                    what, static_cast<long long>(meter.LongestGapMs()), baselineKb, meter.PeakResidentKb());
        EXPECT_LT(meter.LongestGapMs(), kStallBoundMs);
        if (kResidentMemoryIsMeaningful) {
            EXPECT_LT(meter.PeakResidentKb() - baselineKb, kMemoryBoundKb);
        }
    }

    // Status lines saying an engine has been silent while its move was awaited.
    int SilenceNotices() const {
        int n = 0;
        for (const StatusLine& line : h.prompts.statuses)
            n += line.pane == 0 && line.text.rfind("Engine has sent nothing for ", 0) == 0;
        return n;
    }

    EnginesHarness h;
    StallMeter meter;
    long baselineKb = 0;
};

TEST_F(HostileEngine, AHundredMegabytesWithoutALineEndAreCutAndTheAnswerAfterThemIsPlayed) {
    StartBlack("--moves e7e5 --flood-bytes " + std::to_string(kHundredMegabytes));
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 15000)) << "the answer after the flood was not played";
    EXPECT_EQ(h.Moves(), (Lines{"e2e4", "e7e5"}));
    ExpectLoopKeptRunningAndMemoryBounded("100 MB without a line end");
    const std::string& log = h.engines->Process(kBlack).Log();
    EXPECT_NE(log.find(std::string(CEngineProcess::kMaxLineBytes, 'x') + "\r\nbestmove e7e5"), std::string::npos);
    EXPECT_LE(log.size(), CEngineProcess::kMaxLogBytes + CEngineProcess::kMaxLogBytes / 4);
}

// The user is told once per engine start that its output was cut, not at every cut line.
TEST_F(HostileEngine, ACutLineIsReportedOnceInTheStatusLine) {
    StartBlack("--moves e7e5,d7d5 --flood-bytes " + std::to_string(3 * CEngineProcess::kMaxLineBytes));
    h.engines->SetSilenceNoticeMs(2000);
    const auto cutNotices = [this] {
        int n = 0;
        for (const StatusLine& line : h.prompts.statuses)
            n += line.pane == 0 && line.text.rfind("Engine output line too long, cut at 64 KB: ", 0) == 0;
        return n;
    };
    EXPECT_EQ(cutNotices(), 0);
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 15000));
    EXPECT_EQ(cutNotices(), 1);
    ASSERT_EQ(h.Move("g1", "f3"), 0);
    ASSERT_TRUE(h.WaitForIndex(3, 15000));
    EXPECT_EQ(h.Moves(), (Lines{"e2e4", "e7e5", "g1f3", "d7d5"}));
    EXPECT_EQ(cutNotices(), 1);
    EXPECT_EQ(SilenceNotices(), 0) << "it answered at once";
}

TEST_F(HostileEngine, AHundredMegabytesOfAnalysisLinesKeepTheLoopRunningAndTheGame) {
    // About 58 bytes a line.
    StartBlack("--moves e7e5 --flood " + std::to_string(kHundredMegabytes / 58));
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 18000)) << "the answer after the flood was not played";
    EXPECT_EQ(h.Moves(), (Lines{"e2e4", "e7e5"}));
    ExpectLoopKeptRunningAndMemoryBounded("100 MB of analysis lines");
}

TEST_F(HostileEngine, AFloodOfLinesWithTheEngineLogWindowOpen) {
    StartBlack("--moves e7e5 --flood " + std::to_string(kHundredMegabytes / 58 / 4));
    h.engines->OpenConsole(kBlack);
    meter.Reset();
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 18000)) << "the answer after the flood was not played";
    EXPECT_EQ(h.Moves(), (Lines{"e2e4", "e7e5"}));
    // The window shows the full transcript at its next refresh.
    Spin(CEngineConsoleDialog::kRefreshMs + 500);
    ExpectLoopKeptRunningAndMemoryBounded("25 MB of analysis lines, the Engine Log open");
}

TEST_F(HostileEngine, AnEngineThatNeverAnswersNorQuitsIsReportedAndClosedWithoutHoldingTheWindow) {
    StartBlack("--silent --ignore-quit");
    h.engines->SetSilenceNoticeMs(400);
    const qint64 pid = h.engines->Process(kBlack).ProcessId();
    EXPECT_EQ(SilenceNotices(), 0) << "not while it is not to move";
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    Spin(2500);
    EXPECT_EQ(h.Moves(), Lines{"e2e4"});
    EXPECT_EQ(h.game.TurnColor(), kBlack);
    // Told once, not at every check.
    EXPECT_EQ(SilenceNotices(), 1);
    // The user gives up on it and closes it: it is ended after its grace time.
    h.engines->Menus().CloseCommand(kBlack);
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(pid); }, 5000));
    EXPECT_TRUE(h.engines->Menus().LoadEnabled(kBlack));
    EXPECT_EQ(h.Moves(), Lines{"e2e4"});
    ExpectLoopKeptRunningAndMemoryBounded("an engine that hangs");
}

TEST_F(HostileEngine, AnEngineClosedInTheMiddleOfAnEndlessFloodIsEndedAndItsOutputNotKept) {
    // It ignores "quit" and floods on through its grace time.
    StartBlack("--moves e7e5 --ignore-quit --flood-bytes 1000000000000");
    const qint64 pid = h.engines->Process(kBlack).ProcessId();
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    Spin(300);
    h.engines->Menus().CloseCommand(kBlack);
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(pid); }, 5000));
    Spin(100);
    EXPECT_EQ(h.Moves(), Lines{"e2e4"});
    ExpectLoopKeptRunningAndMemoryBounded("an engine closed while it floods");
}

TEST_F(HostileEngine, AnEngineDyingMidGameIsReportedAndTheGameGoesOn) {
    StartBlack("--moves e7e5,b8c6 --exit-after 1");
    ASSERT_EQ(h.Move("e2", "e4"), 0);
    ASSERT_TRUE(h.WaitForIndex(1, 10000));
    ASSERT_TRUE(WaitUntil([&] { return h.MessagesStartingWith("Black engine ") == 1; }));
    EXPECT_EQ(h.Moves(), (Lines{"e2e4", "e7e5"}));
    EXPECT_FALSE(h.engines->Port().IsEngineSide(kBlack));
    // The human plays on, both colours; nothing is sent to the dead engine and nothing breaks.
    ASSERT_EQ(h.Move("g1", "f3"), 0);
    ASSERT_EQ(h.Move("b8", "c6"), 0);
    Spin(300);
    EXPECT_EQ(h.Moves(), (Lines{"e2e4", "e7e5", "g1f3", "b8c6"}));
    EXPECT_EQ(h.MessagesStartingWith("Black engine "), 1);
    EXPECT_TRUE(ChildProcesses().empty());
    ExpectLoopKeptRunningAndMemoryBounded("an engine that dies");
}

}  // namespace
}  // namespace quendric::test
